// The .qrc format: reading (as XML, or by line rules for a damaged file) and writing.
#include "qrcfile.h"
#include "filehelper.h"

#include <QXmlStreamReader>

namespace QrcFile
{

namespace
{

// The lines of a text split at '\n' (a last empty one after a final '\n'), as views into it.
QVector<QStringView> lineViews(const QString &text)
{
    QVector<QStringView> lines;
    int start = 0;
    for (;;) {
        const int end = text.indexOf(QLatin1Char('\n'), start);
        lines << QStringView(text).mid(start, (end < 0 ? text.size() : end) - start);
        if (end < 0)
            return lines;
        start = end + 1;
    }
}

} // namespace

QrcDocument read(const QByteArray &data)
{
    QString text = FileHelper::decodeText(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1); // a byte-order mark is not part of the XML text
    QrcDocument doc;
    if (!readXml(text, &doc))
        doc = readLines(text);
    doc.conflictLines = conflictMarkerLines(text);
    return doc;
}

QrcParseError rccParseError(const QByteArray &data)
{
    enum Level { Rcc, Resource, File };
    QXmlStreamReader reader(data);
    QVector<Level> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            if (name == QLatin1String("RCC")) {
                if (!open.isEmpty())
                    reader.raiseError(QStringLiteral("expected <RCC> tag"));
                else
                    open << Rcc;
            } else if (name == QLatin1String("qresource")) {
                if (open.isEmpty() || open.last() != Rcc)
                    reader.raiseError(QStringLiteral("unexpected <RESOURCE> tag"));
                else
                    open << Resource;
            } else if (name == QLatin1String("file")) {
                if (open.isEmpty() || open.last() != Resource)
                    reader.raiseError(QStringLiteral("unexpected <FILE> tag"));
                else
                    open << File;
            } else {
                reader.raiseError(QStringLiteral("unexpected tag: %1").arg(name));
            }
        } else if (reader.isEndElement()) {
            if (!open.isEmpty())
                open.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            if (open.isEmpty() || open.last() != File)
                reader.raiseError(QStringLiteral("unexpected text"));
        }
    }
    QrcParseError error;
    if (reader.hasError()) {
        error.reason = reader.errorString();
        error.line = int(reader.lineNumber());
        error.column = int(reader.columnNumber());
    }
    return error;
}

QList<int> conflictMarkerLines(const QString &text)
{
    QList<int> found;
    const QVector<QStringView> lines = lineViews(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        for (const char *marker : {"<<<<<<<", "|||||||", "=======", ">>>>>>>"}) {
            if (!line.startsWith(QLatin1String(marker)))
                continue;
            // The marker alone or followed by a blank and a label, as git writes it.
            const QStringView rest = line.mid(7);
            if (rest.isEmpty() || rest.at(0).isSpace()) {
                found << i;
                break;
            }
        }
    }
    return found;
}

namespace
{

// XML 1.0 allows tab, line feed, carriage return, and from U+0020 on all but U+FFFE, U+FFFF
// and unpaired surrogates. Such a character sends a file to the line rules, whatever the
// XML parser would make of it, so the same text is always read the same way.
bool hasXmlForbiddenChar(const QString &text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return true;
        } else if (c == 0xFFFE || c == 0xFFFF) {
            return true;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return true;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return true;
        }
    }
    return false;
}

// Character references the writer may produce, decoded by the line rules.
QString decodeCharRef(QStringView body, bool *ok)
{
    char32_t code = 0;
    if (body.startsWith(QLatin1String("#x")))
        code = body.mid(2).toUInt(ok, 16);
    else
        code = body.mid(1).toUInt(ok, 10);
    if (*ok && (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
        *ok = false;
    return *ok ? QString::fromUcs4(&code, 1) : QString();
}

} // namespace

QString unescape(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        const int semi = ch == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        // Entities are short; a lone "&" far from any ";" stays as it is.
        if (semi < 0 || semi - i > 10) {
            out += ch;
            continue;
        }
        const QStringView body = QStringView(text).mid(i + 1, semi - i - 1);
        QString decoded;
        if (body == QLatin1String("amp"))
            decoded = QStringLiteral("&");
        else if (body == QLatin1String("lt"))
            decoded = QStringLiteral("<");
        else if (body == QLatin1String("gt"))
            decoded = QStringLiteral(">");
        else if (body == QLatin1String("quot"))
            decoded = QStringLiteral("\"");
        else if (body == QLatin1String("apos"))
            decoded = QStringLiteral("'");
        else if (body.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            decoded = decodeCharRef(body, &ok);
        }
        if (decoded.isEmpty()) {
            out += ch;
            continue;
        }
        out += decoded;
        i = semi;
    }
    return out;
}

bool readXml(const QString &text, QrcDocument *doc)
{
    if (hasXmlForbiddenChar(text))
        return false;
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
                const int startLine = int(reader.lineNumber()) - 1;
                const QXmlStreamAttributes attrs = reader.attributes();
                for (const QXmlStreamAttribute &a : attrs) {
                    if (a.qualifiedName() == QLatin1String("alias"))
                        entry.alias = a.value().toString();
                    else
                        entry.extra.append({a.qualifiedName().toString(), a.value().toString()});
                }
                // As written, like rcc reads it: blanks around a path belong to the name.
                entry.path = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                if (reader.hasError())
                    break;
                // Only an element on one line has a line of its own to be edited.
                if (int(reader.lineNumber()) - 1 == startLine)
                    entry.line = startLine;
                current->files.append(entry);
            } else if (!current && reader.name() == QLatin1String("qresource")) {
                QrcPrefixEntry section;
                const QXmlStreamAttributes attrs = reader.attributes();
                section.lang = attrs.value(QLatin1String("lang")).toString();
                section.prefix = attrs.value(QLatin1String("prefix")).toString();
                section.line = int(reader.lineNumber()) - 1;
                result.prefixes.append(section);
                current = &result.prefixes.last();
                depthInSection = 0;
            } else if (current) {
                ++depthInSection;
            }
        } else if (reader.isEndElement()) {
            if (current) {
                if (depthInSection == 0) {
                    current->endLine = int(reader.lineNumber()) - 1;
                    current = nullptr;
                } else {
                    --depthInSection;
                }
            } else if (reader.name() == QLatin1String("RCC")) {
                result.rccEndLine = int(reader.lineNumber()) - 1;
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

namespace
{
// How many start tags of <qresource> and <file> a line holds.
int entryTagCount(const QString &line)
{
    int count = line.count(QLatin1String("<qresource"));
    for (int at = line.indexOf(QLatin1String("<file")); at >= 0;
         at = line.indexOf(QLatin1String("<file"), at + 1)) {
        const QChar next = line.size() > at + 5 ? line.at(at + 5) : QChar();
        if (next == QLatin1Char('>') || next == QLatin1Char('/') || next.isSpace())
            ++count;
    }
    return count;
}
} // namespace

QrcDocument readLines(const QString &text)
{
    QrcDocument doc;
    const QVector<QStringView> lines = lineViews(text);
    for (int index = 0; index < lines.size(); ++index) {
        QStringView ref = lines.at(index);
        const int zero = ref.indexOf(QChar(0));
        if (zero >= 0)
            ref = ref.left(zero);
        const QString line = ref.trimmed().toString();
        // A line read by the rules below gives exactly one entry; any other tag of an entry
        // is a part of the file this reading leaves out.
        const int tags = entryTagCount(line);
        if (tags > 1 || (tags == 1 && !line.startsWith(QLatin1String("<qresource")) &&
                         !(line.startsWith(QLatin1String("<file")) && !doc.prefixes.isEmpty())))
            doc.unreadLines << index;
        if (line.startsWith(QLatin1String("<qresource"))) {
            QrcPrefixEntry section;
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &part : parts) {
                if (part.startsWith(QLatin1String("lang")))
                    section.lang = unescape(quotedValue(part));
                else if (part.startsWith(QLatin1String("prefix")))
                    section.prefix = unescape(quotedValue(part));
            }
            section.line = index;
            doc.prefixes.append(section);
        } else if (line.startsWith(QLatin1String("<file"))) {
            QrcFileEntry entry;
            if (!line.contains(QLatin1String("alias=\""))) {
                QString rest = line;
                rest.remove(QLatin1String("<file>"));
                rest.remove(QLatin1String("</file>"));
                entry.path = unescape(rest);
            } else {
                QString rest = line;
                rest.remove(QLatin1String("</file>"));
                const QStringList parts = rest.split(QLatin1Char('>'), Qt::SkipEmptyParts);
                for (const QString &part : parts) {
                    if (part.startsWith(QLatin1String("<file")))
                        entry.alias = unescape(quotedValue(part));
                    else
                        entry.path = unescape(part);
                }
            }
            entry.line = index;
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
        case '\r':
            // A parser turns a raw CR into LF; only the reference keeps it.
            out += QLatin1String("&#13;");
            break;
        case '\n':
            // Keeps one element per line for the line rules.
            out += QLatin1String("&#10;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QString escapeAttribute(const QString &text)
{
    // Attribute values are normalised: a raw tab would come back as a space.
    return escape(text).replace(QLatin1Char('\t'), QLatin1String("&#9;"));
}

QString prefixStartTag(const QrcPrefixEntry &p)
{
    if (!p.lang.isEmpty())
        return QStringLiteral("<qresource lang=\"%1\" prefix=\"%2\">")
            .arg(escapeAttribute(p.lang), escapeAttribute(p.prefix));
    return QStringLiteral("<qresource prefix=\"%1\">").arg(escapeAttribute(p.prefix));
}

QString fileElement(const QrcFileEntry &f)
{
    QString attrs;
    if (!f.alias.isEmpty())
        attrs += QStringLiteral(" alias=\"%1\"").arg(escapeAttribute(f.alias));
    for (const auto &a : f.extra)
        attrs += QStringLiteral(" %1=\"%2\"").arg(a.first, escapeAttribute(a.second));
    return QStringLiteral("<file%1>%2</file>").arg(attrs, escape(f.path));
}

QByteArray write(const QrcDocument &doc)
{
    static const QLatin1String eol("\r\n");
    QString out;
    out += QLatin1String("<RCC>") + eol;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        out += QLatin1Char('\t') + prefixStartTag(p) + eol;
        for (const QrcFileEntry &f : p.files)
            out += QLatin1String("\t\t") + fileElement(f) + eol;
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
