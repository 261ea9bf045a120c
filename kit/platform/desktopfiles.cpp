#include "desktopfiles.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextCodec>

namespace DesktopFiles
{

QString quoteExecArg(const QString &arg)
{
    static const QRegularExpression reserved(QStringLiteral("[\\s\"'\\\\><~|&;$*?#()`%=]"));
    QString escaped = arg;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!arg.contains(reserved) && !arg.isEmpty())
        return escaped;
    QString out;
    for (const QChar c : escaped) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    // Exec is a string value: its escapes apply on top of the quoting, so the backslash is
    // escaped once more and a line break or tab cannot end the line or the key.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString escapeValue(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    if (out.startsWith(QLatin1Char(' ')))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

static QString listValue(const QStringList &items)
{
    QString out;
    for (const QString &item : items)
        out += escapeValue(item).replace(QLatin1Char(';'), QStringLiteral("\\;")) + ';';
    return out;
}

QString desktopEntry(const Entry &entry)
{
    QString exec = quoteExecArg(entry.exec);
    for (const QString &arg : entry.args)
        exec += ' ' + quoteExecArg(arg);
    if (!entry.fieldCode.isEmpty())
        exec += ' ' + entry.fieldCode;
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += "Name=" + escapeValue(entry.name) + "\n";
    if (!entry.comment.isEmpty())
        text += "Comment=" + escapeValue(entry.comment) + "\n";
    text += "Exec=" + exec + "\n";
    if (!entry.icon.isEmpty())
        text += "Icon=" + escapeValue(entry.icon) + "\n";
    if (!entry.path.isEmpty())
        text += "Path=" + escapeValue(entry.path) + "\n";
    text += QStringLiteral("Terminal=false\n");
    if (!entry.mimeTypes.isEmpty())
        text += "MimeType=" + listValue(entry.mimeTypes) + "\n";
    if (!entry.categories.isEmpty())
        text += "Categories=" + listValue(entry.categories) + "\n";
    if (entry.noDisplay)
        text += QStringLiteral("NoDisplay=true\n");
    return text;
}

QString mimeTypeForSuffix(const QString &suffix)
{
    QString s = suffix;
    if (s.startsWith('.'))
        s.remove(0, 1);
    return QStringLiteral("text/x-") + s.toLower();
}

QString mimePackage(const QList<QPair<QString, QString>> &types)
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const auto &t : types) {
        QString suffix = t.second;
        if (suffix.startsWith('.'))
            suffix.remove(0, 1);
        text += QStringLiteral("  <mime-type type=\"%1\">\n").arg(t.first.toHtmlEscaped());
        text += QStringLiteral("    <sub-class-of type=\"text/plain\"/>\n");
        text += QStringLiteral("    <comment>%1 file</comment>\n").arg(suffix.toHtmlEscaped());
        text += QStringLiteral("    <glob pattern=\"*.%1\"/>\n").arg(suffix.toHtmlEscaped());
        text += QStringLiteral("  </mime-type>\n");
    }
    text += QStringLiteral("</mime-info>\n");
    return text;
}

namespace
{

// One line of a byte text: [start, end) without its line break ("\n" or "\r\n"), next is
// where the following line starts (the text's size after the last line).
struct Line {
    int start;
    int end;
    int next;
};

QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    int pos = 0;
    while (pos < bytes.size()) {
        const int nl = bytes.indexOf('\n', pos);
        const int next = nl < 0 ? bytes.size() : nl + 1;
        int end = nl < 0 ? bytes.size() : nl;
        if (nl >= 0 && end > pos && bytes.at(end - 1) == '\r')
            --end;
        lines.append({pos, end, next});
        pos = next;
    }
    return lines;
}

// Text of a line as the group and key rules read it: a byte-order mark before the first line
// is not part of it.
QByteArray lineText(const QByteArray &bytes, const Line &line)
{
    QByteArray text = bytes.mid(line.start, line.end - line.start);
    if (line.start == 0 && text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    return text;
}

bool isGroupHeader(const QByteArray &text)
{
    return text.trimmed().startsWith('[');
}

// Key of a "key=value" line, empty for any other line.
QByteArray keyOf(const QByteArray &text)
{
    const int eq = text.indexOf('=');
    if (eq < 0 || isGroupHeader(text) || text.trimmed().startsWith('#'))
        return QByteArray();
    return text.left(eq).trimmed();
}

bool valueLists(const QByteArray &text, const QByteArray &id)
{
    const QList<QByteArray> ids = text.mid(text.indexOf('=') + 1).split(';');
    for (const QByteArray &each : ids) {
        if (each.trimmed() == id)
            return true;
    }
    return false;
}

// Line break of the file: that of its first line, "\n" when it has none.
QByteArray lineEnding(const QByteArray &bytes)
{
    const int nl = bytes.indexOf('\n');
    return nl > 0 && bytes.at(nl - 1) == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

// 1-based number of the first line that is not valid UTF-8, 0 when all are. A NUL is valid;
// an invalid sequence never spans a line break, which is ASCII.
int firstInvalidLine(const QByteArray &bytes, const QList<Line> &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        QTextCodec::codecForMib(106)->toUnicode(bytes.constData() + lines.at(i).start,
                                                lines.at(i).next - lines.at(i).start, &state);
        if (state.invalidChars > 0 || state.remainingChars > 0)
            return i + 1;
    }
    return 0;
}

} // namespace

bool listsAssociation(const QByteArray &mimeAppsList, const QString &group, const QString &mimeType,
                      const QString &desktopId)
{
    const QByteArray header = '[' + group.toUtf8() + ']';
    const QByteArray key = mimeType.toUtf8();
    const QByteArray id = desktopId.toUtf8();
    bool inGroup = false;
    for (const Line &line : splitLines(mimeAppsList)) {
        const QByteArray text = lineText(mimeAppsList, line);
        if (isGroupHeader(text)) {
            inGroup = text.trimmed() == header;
            continue;
        }
        if (inGroup && keyOf(text) == key && valueLists(text, id))
            return true;
    }
    return false;
}

bool addAssociation(const QByteArray &mimeAppsList, const QString &mimeType,
                    const QString &desktopId, QByteArray *out, QString *why)
{
    const QList<Line> lines = splitLines(mimeAppsList);
    if (const int bad = firstInvalidLine(mimeAppsList, lines)) {
        if (why)
            *why = QCoreApplication::translate("DesktopFiles",
                                               "第 %1 行不是有效的 UTF-8 文本，文件未修改")
                       .arg(bad);
        return false;
    }
    // A carriage return that ends no line: readers split such a file differently, and a new
    // line after it would turn it into a line break.
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        if (mimeAppsList.mid(line.start, line.end - line.start).contains('\r')) {
            if (why)
                *why = QCoreApplication::translate("DesktopFiles",
                                                   "第 %1 行含有单独的回车符，文件未修改")
                           .arg(i + 1);
            return false;
        }
    }
    *out = mimeAppsList;
    if (listsAssociation(mimeAppsList, QStringLiteral("Removed Associations"), mimeType,
                         desktopId) ||
        listsAssociation(mimeAppsList, QStringLiteral("Added Associations"), mimeType, desktopId))
        return true;
    const QByteArray header = QByteArrayLiteral("[Added Associations]");
    const QByteArray key = mimeType.toUtf8();
    const QByteArray id = desktopId.toUtf8();
    const QByteArray eol = lineEnding(mimeAppsList);
    const QByteArray entry = key + '=' + id + ';';

    int groupLine = -1;
    for (int i = 0; i < lines.size() && groupLine < 0; ++i) {
        if (lineText(mimeAppsList, lines.at(i)).trimmed() == header)
            groupLine = i;
    }
    if (groupLine < 0) {
        QByteArray tail;
        if (!mimeAppsList.isEmpty() && !mimeAppsList.endsWith('\n'))
            tail += eol;
        if (!lines.isEmpty() && !lineText(mimeAppsList, lines.last()).trimmed().isEmpty())
            tail += eol;
        out->append(tail + header + eol + entry + eol);
        return true;
    }
    // After the group's last entry: blank lines and comments before the next group stay there.
    int last = groupLine;
    for (int i = groupLine + 1; i < lines.size(); ++i) {
        const QByteArray text = lineText(mimeAppsList, lines.at(i));
        if (isGroupHeader(text))
            break;
        if (!keyOf(text).isEmpty())
            last = i;
        if (keyOf(text) != key)
            continue;
        // The type has a line already: the id goes at its end, before trailing blanks.
        const Line &line = lines.at(i);
        const int valueStart = mimeAppsList.indexOf('=', line.start) + 1;
        int at = line.end;
        while (at > valueStart &&
               (mimeAppsList.at(at - 1) == ' ' || mimeAppsList.at(at - 1) == '\t'))
            --at;
        const bool separated = at == valueStart || mimeAppsList.at(at - 1) == ';';
        out->insert(at, (separated ? QByteArray() : QByteArrayLiteral(";")) + id + ';');
        return true;
    }
    const Line &after = lines.at(last);
    if (after.next == after.end) // the file's last line, without a line break
        out->insert(after.next, eol + entry);
    else
        out->insert(after.next, entry + eol);
    return true;
}

QString execProgram(const QString &desktopEntryText)
{
    bool inEntry = false;
    for (const QString &raw : desktopEntryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec")))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != QLatin1String("Exec"))
            continue;
        // Undo the string-value escapes first, then the Exec quoting of the first argument.
        const QString value = line.mid(eq + 1).trimmed();
        QString unescaped;
        for (int i = 0; i < value.size(); ++i) {
            const QChar c = value.at(i);
            if (c != QLatin1Char('\\') || i + 1 == value.size()) {
                unescaped += c;
                continue;
            }
            switch (value.at(++i).unicode()) {
            case 's':
                unescaped += QLatin1Char(' ');
                break;
            case 'n':
                unescaped += QLatin1Char('\n');
                break;
            case 't':
                unescaped += QLatin1Char('\t');
                break;
            case 'r':
                unescaped += QLatin1Char('\r');
                break;
            case '\\':
                unescaped += QLatin1Char('\\');
                break;
            default:
                unescaped += c;
                unescaped += value.at(i);
            }
        }
        QString program;
        if (unescaped.startsWith(QLatin1Char('"'))) {
            for (int i = 1; i < unescaped.size(); ++i) {
                const QChar c = unescaped.at(i);
                if (c == QLatin1Char('\\') && i + 1 < unescaped.size()) {
                    program += unescaped.at(++i);
                } else if (c == QLatin1Char('"')) {
                    break;
                } else {
                    program += c;
                }
            }
        } else {
            program = unescaped.section(QLatin1Char(' '), 0, 0);
        }
        return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    return QString();
}

bool packageDeclares(const QString &mimePackageText, const QString &mimeType)
{
    static const QRegularExpression type(
        QStringLiteral("<mime-type\\s+type\\s*=\\s*[\"']([^\"']+)[\"']"));
    auto it = type.globalMatch(mimePackageText);
    while (it.hasNext()) {
        if (it.next().captured(1) == mimeType)
            return true;
    }
    return false;
}

} // namespace DesktopFiles
