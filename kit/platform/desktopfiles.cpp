#include "desktopfiles.h"

#include <QRegularExpression>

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
    // Inside a string value the backslash itself must be escaped once more.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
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

bool listsAssociation(const QString &mimeAppsList, const QString &group, const QString &mimeType,
                      const QString &desktopId)
{
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    bool inGroup = false;
    for (const QString &raw : mimeAppsList.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == header;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq < 0 || line.left(eq).trimmed() != mimeType)
            continue;
        const QStringList ids = line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            if (id.trimmed() == desktopId)
                return true;
        }
    }
    return false;
}

QString addAssociation(const QString &mimeAppsList, const QString &mimeType,
                       const QString &desktopId)
{
    if (listsAssociation(mimeAppsList, QStringLiteral("Removed Associations"), mimeType, desktopId))
        return mimeAppsList;
    const QString group = QStringLiteral("[Added Associations]");
    QStringList lines = mimeAppsList.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int groupLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == group) {
            groupLine = i;
            break;
        }
    }
    if (groupLine < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << group << mimeType + "=" + desktopId + ";";
        return lines.join('\n') + '\n';
    }
    int end = lines.size();
    for (int i = groupLine + 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().startsWith('[')) {
            end = i;
            break;
        }
    }
    for (int i = groupLine + 1; i < end; ++i) {
        const QString line = lines.at(i);
        const int eq = line.indexOf('=');
        if (eq < 0 || line.left(eq).trimmed() != mimeType)
            continue;
        QStringList ids = line.mid(eq + 1).split(';', Qt::SkipEmptyParts);
        if (ids.contains(desktopId))
            return lines.join('\n') + '\n';
        ids << desktopId;
        lines[i] = mimeType + "=" + ids.join(';') + ";";
        return lines.join('\n') + '\n';
    }
    int insertAt = end;
    while (insertAt > groupLine + 1 && lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, mimeType + "=" + desktopId + ";");
    return lines.join('\n') + '\n';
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
        // Undo the string-value escape first, then the Exec quoting of the first argument.
        const QString value = line.mid(eq + 1).trimmed();
        QString unescaped;
        for (int i = 0; i < value.size(); ++i) {
            if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size() &&
                value.at(i + 1) == QLatin1Char('\\')) {
                unescaped += QLatin1Char('\\');
                ++i;
            } else {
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
