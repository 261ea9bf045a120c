#pragma once
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPair>
#include <QString>

namespace Xml
{

// A parsed XML file and attribute lookups on its elements.
class XmlHandle
{
public:
    using AttList = QList<QPair<QString, QString>>;

    // Parses the file; false (errorString() set) when it cannot be read or is not XML.
    [[nodiscard]] bool readToDoc(const QString &path);
    [[nodiscard]] bool readFromData(const QByteArray &data);
    QDomDocument document() const { return m_doc; }
    QDomElement getRootEle() const { return m_doc.documentElement(); }
    // Sets the value of every pair from the attribute of that name; a missing attribute gives
    // an empty value, so nothing carries over from an earlier element.
    static void getEleAttValue(const QDomElement &element, AttList &list);
    QString errorString() const { return m_error; }

private:
    QDomDocument m_doc;
    QString m_error;
};

} // namespace Xml
