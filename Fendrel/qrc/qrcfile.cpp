#include "qrcfile.h"
#include "filehelper.h"

#include <QXmlStreamReader>

namespace QrcFile
{

QrcDocument read(const QByteArray &data)
{
    QString text = FileHelper::decodeText(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1); // a byte-order mark is not part of the XML text
    QrcDocument doc;
    if (readXml(text, &doc))
        return doc;
    return readLines(text);
}

bool readXml(const QString &text, QrcDocument *doc)
{
    QXmlStreamReader reader(text);
    QrcDocument result;
    result.readAsXml = true;
    QrcPrefixEntry *current = nullptr;
    int depthInSection = 0; // element depth below the open <qresource>
    bool sawElement = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            sawElement = true;
            if (current && depthInSection == 0 && reader.name() == QLatin1String("file")) {
                QrcFileEntry entry;
                const QXmlStreamAttributes attrs = reader.attributes();
                for (const QXmlStreamAttribute &a : attrs) {
                    if (a.qualifiedName() == QLatin1String("alias"))
                        entry.alias = a.value().toString();
                    else
                        entry.extra.append({a.qualifiedName().toString(), a.value().toString()});
                }
                entry.path =
                    reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                if (reader.hasError())
                    break;
                current->files.append(entry);
            } else if (!current && reader.name() == QLatin1String("qresource")) {
                QrcPrefixEntry section;
                const QXmlStreamAttributes attrs = reader.attributes();
                section.lang = attrs.value(QLatin1String("lang")).toString();
                section.prefix = attrs.value(QLatin1String("prefix")).toString();
                result.prefixes.append(section);
                current = &result.prefixes.last();
                depthInSection = 0;
            } else if (current) {
                ++depthInSection;
            }
        } else if (reader.isEndElement()) {
            if (current) {
                if (depthInSection == 0)
                    current = nullptr;
                else
                    --depthInSection;
            }
        }
    }
    if (reader.hasError() || !sawElement)
        return false;
    *doc = result;
    return true;
}

QString quotedValue(const QString &token)
{
    const int first = token.indexOf(QLatin1Char('"'));
    if (first < 0)
        return QString();
    const int second = token.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0)
        return token.mid(first + 1);
    return token.mid(first + 1, second - first - 1);
}

QrcDocument readLines(const QString &text)
{
    QrcDocument doc;
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    for (QStringRef ref : lines) {
        const int zero = ref.indexOf(QChar(0));
        if (zero >= 0)
            ref = ref.left(zero);
        const QString line = ref.trimmed().toString();
        if (line.startsWith(QLatin1String("<qresource"))) {
            QrcPrefixEntry section;
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &part : parts) {
                if (part.startsWith(QLatin1String("lang")))
                    section.lang = quotedValue(part);
                else if (part.startsWith(QLatin1String("prefix")))
                    section.prefix = quotedValue(part);
            }
            doc.prefixes.append(section);
        } else if (line.startsWith(QLatin1String("<file"))) {
            QrcFileEntry entry;
            if (!line.contains(QLatin1String("alias=\""))) {
                QString rest = line;
                rest.remove(QLatin1String("<file>"));
                rest.remove(QLatin1String("</file>"));
                entry.path = rest;
            } else {
                QString rest = line;
                rest.remove(QLatin1String("</file>"));
                const QStringList parts = rest.split(QLatin1Char('>'), Qt::SkipEmptyParts);
                for (const QString &part : parts) {
                    if (part.startsWith(QLatin1String("<file")))
                        entry.alias = quotedValue(part);
                    else
                        entry.path = part;
                }
            }
            if (!doc.prefixes.isEmpty())
                doc.prefixes.last().files.append(entry);
        }
    }
    return doc;
}

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QByteArray write(const QrcDocument &doc)
{
    static const QLatin1String eol("\r\n");
    QString out;
    out += QLatin1String("<RCC>") + eol;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        if (!p.lang.isEmpty())
            out += QStringLiteral("\t<qresource lang=\"%1\" prefix=\"%2\">")
                       .arg(escape(p.lang), escape(p.prefix));
        else
            out += QStringLiteral("\t<qresource prefix=\"%1\">").arg(escape(p.prefix));
        out += eol;
        for (const QrcFileEntry &f : p.files) {
            QString attrs;
            if (!f.alias.isEmpty())
                attrs += QStringLiteral(" alias=\"%1\"").arg(escape(f.alias));
            for (const auto &a : f.extra)
                attrs += QStringLiteral(" %1=\"%2\"").arg(a.first, escape(a.second));
            out += QStringLiteral("\t\t<file%1>%2</file>").arg(attrs, escape(f.path)) + eol;
        }
        out += QLatin1String("\t</qresource>") + eol;
    }
    if (doc.prefixes.isEmpty())
        out += QLatin1String("\t<qresource prefix=\"/\">") + eol + QLatin1String("\t</qresource>") +
               eol;
    out += QLatin1String("</RCC>") + eol;
    return out.toUtf8();
}

QString prefixDisplayText(const QString &prefix, const QString &lang)
{
    return lang.isEmpty() ? prefix : QStringLiteral("%1 (%2)").arg(prefix, lang);
}

QString fileDisplayText(const QString &path, const QString &alias)
{
    return alias.isEmpty() ? path : QStringLiteral("%1 (%2)").arg(path, alias);
}

QString normalizedPrefix(const QString &text)
{
    return text.startsWith(QLatin1Char('/')) ? text : QLatin1Char('/') + text;
}

QString resourcePath(const QString &prefix, const QString &alias, const QString &path)
{
    return QStringLiteral(":%1/%2").arg(prefix, alias.isEmpty() ? path : alias);
}

void splitResourcePath(const QString &resourcePath, QString *prefix, QString *file)
{
    const QStringList parts = resourcePath.split(QLatin1Char('/'));
    const QString second = parts.value(1);
    if (prefix)
        *prefix = second.isEmpty() ? QStringLiteral("/") : QLatin1Char('/') + second;
    if (file)
        *file = parts.size() >= 3 ? parts.mid(2).join(QLatin1Char('/')) : QString();
}

} // namespace QrcFile
