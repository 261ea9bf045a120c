#include "procheck.h"

#include "prodocument.h"
#include "prolinerules.h"
#include "proproject.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace ProCheck
{

QString projectSettingsPath(const QString &proPath)
{
    const QFileInfo info(proPath);
    QString name = info.fileName();
    if (name.endsWith(QLatin1String(".pro")))
        name.chop(4);
    return QStringLiteral("%1/%2.ini").arg(info.path(), name);
}

QStringList formKeys()
{
    return {QStringLiteral("version"),  QStringLiteral("icon"),        QStringLiteral("product"),
            QStringLiteral("company"),  QStringLiteral("description"), QStringLiteral("copyRight"),
            QStringLiteral("language"), QStringLiteral("isUseRcFile")};
}

QStringList versionVariables()
{
    return {QStringLiteral("VERSION"),
            QStringLiteral("RC_ICONS"),
            QStringLiteral("QMAKE_TARGET_PRODUCT"),
            QStringLiteral("QMAKE_TARGET_COMPANY"),
            QStringLiteral("QMAKE_TARGET_DESCRIPTION"),
            QStringLiteral("QMAKE_TARGET_COPYRIGHT"),
            QStringLiteral("RC_LANG")};
}

// A comment starts at a "#" outside double quotes.
static QString withoutComment(const QString &line)
{
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('#') && !quoted)
            return line.left(i);
    }
    return line;
}

QString activeValue(const QStringList &lines, const QString &variable, bool *ok)
{
    // "VAR = v", "win32:VAR += v", "win32 { VAR = v }" on one line.
    const QRegularExpression re(QStringLiteral("(?:^|[\\s:{])%1\\s*([+*~]?=)(.*)$")
                                    .arg(QRegularExpression::escape(variable)));
    QString value;
    bool found = false;
    for (const QString &raw : lines) {
        const QString line = ProLineRules::chopTerminator(withoutComment(raw));
        const QRegularExpressionMatch m = re.match(line);
        if (!m.hasMatch())
            continue;
        QString v = m.captured(2).trimmed();
        if (v.endsWith(QLatin1Char('}')))
            v = v.left(v.size() - 1).trimmed();
        if (m.captured(1) == QLatin1String("+=") && found && !v.isEmpty())
            value += QLatin1Char(' ') + v;
        else
            value = v;
        found = true;
    }
    if (ok)
        *ok = found;
    return value;
}

bool check(const QString &proPath, Report *report)
{
    ProDocument doc;
    if (!QFileInfo(proPath).isFile() || !doc.read(proPath))
        return false;
    *report = Report();

    const QString ini = projectSettingsPath(proPath);
    report->hasSettings = QFileInfo(ini).isFile();
    if (report->hasSettings) {
        QSettings settings(ini, QSettings::IniFormat);
        for (const QString &key : formKeys())
            if (settings.contains(key))
                report->form.insert(key, settings.value(key).toString());
    }

    ProProject project;
    if (project.read(proPath)) {
        const ProVersionInfo v = project.values();
        const QStringList values = {v.version,     v.icon,      v.product, v.company,
                                    v.description, v.copyRight, v.language};
        const QStringList keys = formKeys();
        for (int i = 0; i < values.size(); ++i)
            report->shown.insert(keys.at(i), values.at(i));
        report->shown.insert(QStringLiteral("isUseRcFile"), project.usesScript()
                                                                ? QStringLiteral("true")
                                                                : QStringLiteral("false"));
    }

    for (const QString &variable : versionVariables()) {
        bool ok = false;
        const QString value = activeValue(doc.lines(), variable, &ok);
        if (ok)
            report->variables.insert(variable, value);
    }
    QString rc = activeValue(doc.lines(), QStringLiteral("RC_FILE"));
    if (rc.size() >= 2 && rc.startsWith(QLatin1Char('"')) && rc.endsWith(QLatin1Char('"')))
        rc = rc.mid(1, rc.size() - 2);
    report->rcFile = rc;
    if (!rc.isEmpty()) {
        QString file = rc;
        file.replace(QLatin1String("$$PWD"), QFileInfo(proPath).absolutePath());
        file.replace(QLatin1String("$${PWD}"), QFileInfo(proPath).absolutePath());
        if (QFileInfo(file).isRelative())
            file = QFileInfo(proPath).absolutePath() + QLatin1Char('/') + file;
        report->rcFileExists = QFileInfo(file).isFile();
    }
    return true;
}

} // namespace ProCheck
