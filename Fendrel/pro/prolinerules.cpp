// Line rules over a qmake project, and the two write routes built on them.
#include "prolinerules.h"
#include "filehelper.h"

bool ProLineRules::belongsToItem(const QString &line, const QString &key)
{
    if (line.startsWith(key))
        return true;
    if (!line.startsWith(QLatin1Char('#')))
        return false;
    // "#KEY" or "# KEY", compared in place without building new strings.
    const int n = line.size();
    if (n >= 1 + key.size() && QStringView(line).mid(1, key.size()) == key)
        return true;
    return n >= 2 + key.size() && line.at(1) == QLatin1Char(' ') &&
           QStringView(line).mid(2, key.size()) == key;
}

QStringList ProLineRules::setProItem(const QString &key, const QStringList &lines,
                                     const ItemOptions &options)
{
    const QString v = options.quoted ? QStringLiteral("\"%1\"").arg(options.value) : options.value;
    QStringList out;
    out.reserve(lines.size() + 1);
    bool matched = false;
    for (const QString &line : lines) {
        if (!belongsToItem(line, key)) {
            out << line;
            continue;
        }
        if (matched)
            continue; // the item ends up on one line
        matched = true;
        if (!options.hasValue) {
            out << (line.startsWith(QLatin1Char('#')) ? line : QLatin1Char('#') + line);
            continue;
        }
        QString newLine = key + v;
        if (options.appendIfMissing) {
            const QString trimmed = line.trimmed();
            newLine = trimmed.contains(v) ? trimmed : trimmed + QLatin1Char(' ') + v;
        }
        if (options.valueOnly)
            newLine = v;
        out << newLine;
    }
    if (!matched) {
        QString newLine = options.valueOnly ? v : key + v;
        if (!options.hasValue && !newLine.startsWith(QLatin1Char('#')))
            newLine.prepend(QLatin1Char('#'));
        out << newLine;
    }
    return out;
}

// "KEY += value" with all blanks removed, split at "="; the value when exactly two parts.
static bool assignmentValue(const QString &line, QString *value)
{
    QString s = line;
    s.remove(QLatin1Char(' '));
    s = s.trimmed();
    if (!s.contains(QLatin1Char('=')))
        return false;
    const QStringList parts = s.split(QLatin1Char('='));
    if (parts.size() != 2)
        return false;
    *value = parts.at(1);
    return true;
}

QString ProLineRules::readProValue(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines) {
        QString value;
        if (line.contains(key) && assignmentValue(line, &value))
            return value;
    }
    return QString();
}

QString ProLineRules::targetFileName(const QStringList &lines)
{
    QString target;
    QString templ;
    auto decided = [&]() -> QString {
        if (templ == QLatin1String("app"))
            return target + QStringLiteral(".exe");
        if (templ == QLatin1String("lib"))
            return target + QStringLiteral(".dll");
        return QString();
    };
    for (const QString &line : lines) {
        QString value;
        if (line.contains(QLatin1String("TARGET"))) {
            if (assignmentValue(line, &value)) {
                target = value;
                if (!templ.isEmpty()) {
                    const QString r = decided();
                    if (!r.isEmpty())
                        return r;
                }
            }
        } else if (line.contains(QLatin1String("TEMPLATE"))) {
            if (assignmentValue(line, &value)) {
                templ = value;
                if (!target.isEmpty()) {
                    const QString r = decided();
                    if (!r.isEmpty())
                        return r;
                }
            }
        }
    }
    return QString();
}

QStringList ProLineRules::projectInfoHeader(const QDateTime &when)
{
    const QString dashes = QStringLiteral("#-------------------------------------------------");
    return {dashes, QStringLiteral("#"),
            QStringLiteral("# Project Info created by vesk %1")
                .arg(when.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))),
            QStringLiteral("#"), dashes};
}

QStringList ProLineRules::insertProjectInfoHeader(const QString &key, const QStringList &lines,
                                                  const QDateTime &when)
{
    const QString marker = bannerMarker();
    int anchor = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(marker))
            return lines;
        if (anchor < 0 && belongsToItem(lines.at(i), key))
            anchor = i;
    }
    if (anchor < 0)
        return lines;
    QStringList out = lines.mid(0, anchor);
    out << projectInfoHeader(when);
    out << lines.mid(anchor);
    return out;
}

QStringList ProLineRules::withVersionVariables(const QStringList &lines, const ProVersionInfo &info,
                                               const QDateTime &when)
{
    QStringList out = setProItem("VERSION = ", lines, ItemOptions::make(info.version));
    out = setProItem("RC_ICONS = ", out, ItemOptions::make(info.icon, true));
    out = setProItem("QMAKE_TARGET_PRODUCT = ", out, ItemOptions::make(info.product, true));
    out = setProItem("QMAKE_TARGET_COMPANY = ", out, ItemOptions::make(info.company, true));
    out = setProItem("QMAKE_TARGET_DESCRIPTION = ", out, ItemOptions::make(info.description, true));
    out = setProItem("QMAKE_TARGET_COPYRIGHT = ", out, ItemOptions::make(info.copyRight, true));
    out = setProItem("RC_LANG = ", out, ItemOptions::make(info.language));
    out = setProItem("RC_FILE = ", out, ItemOptions::make(QString(), true));
    return insertProjectInfoHeader("VERSION = ", out, when);
}

QStringList ProLineRules::withResourceScript(const QStringList &lines, const QString &scriptName)
{
    ItemOptions rcFile = ItemOptions::make(scriptName, true);
    rcFile.hasValue = true;
    QStringList out = setProItem("RC_FILE = ", lines, rcFile);
    out = setProItem("VERSION = ", out, ItemOptions());
    out = setProItem("RC_ICONS = ", out, ItemOptions::make(QString(), true));
    out = setProItem("QMAKE_TARGET_PRODUCT = ", out, ItemOptions::make(QString(), true));
    out = setProItem("QMAKE_TARGET_COMPANY = ", out, ItemOptions::make(QString(), true));
    out = setProItem("QMAKE_TARGET_DESCRIPTION = ", out, ItemOptions::make(QString(), true));
    out = setProItem("QMAKE_TARGET_COPYRIGHT = ", out, ItemOptions::make(QString(), true));
    return setProItem("RC_LANG = ", out, ItemOptions());
}

QStringList ProLineRules::insertLineNear(const QString &line, const QString &anchor1,
                                         const QString &anchor2, const QStringList &lines)
{
    int at = -1;
    for (int i = 0; i < lines.size() && at < 0; ++i) {
        if (lines.at(i).contains(anchor1))
            at = i;
    }
    for (int i = 0; i < lines.size() && at < 0; ++i) {
        if (lines.at(i).contains(anchor2))
            at = i;
    }
    QStringList out = lines;
    if (at < 0)
        out << line;
    else
        out.insert(at, line);
    return out;
}

QString ProLineRules::chopTerminator(const QString &line)
{
    if (line.endsWith(QLatin1String("\r\n")))
        return line.left(line.size() - 2);
    if (line.endsWith(QLatin1Char('\n')))
        return line.left(line.size() - 1);
    return line;
}

QString ProLineRules::joinForWrite(const QStringList &lines)
{
    QString text;
    int size = 0;
    for (const QString &l : lines)
        size += l.size() + 1;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        if (!l.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    return text;
}

QStringList ProLineRules::displayLines(const QStringList &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines) {
        if (line.indexOf(QLatin1Char('\n')) < 0 ||
            line.indexOf(QLatin1Char('\n')) == line.size() - 1) {
            out << chopTerminator(line);
            continue;
        }
        for (const QString &part : FileHelper::splitLinesKeepEnds(line))
            out << chopTerminator(part);
    }
    return out;
}
