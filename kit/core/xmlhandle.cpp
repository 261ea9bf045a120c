#include "xmlhandle.h"

#include <QFile>

namespace Xml
{

bool XmlHandle::readToDoc(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_doc.clear();
        m_error = file.errorString();
        return false;
    }
    return readFromData(file.readAll());
}

bool XmlHandle::readFromData(const QByteArray &data)
{
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument doc;
    if (!doc.setContent(data, false, &message, &line, &column)) {
        m_doc.clear();
        m_error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        return false;
    }
    m_doc = doc;
    m_error.clear();
    return true;
}

void XmlHandle::getEleAttValue(const QDomElement &element, AttList &list)
{
    for (auto &pair : list)
        pair.second = element.attribute(pair.first);
}

} // namespace Xml
