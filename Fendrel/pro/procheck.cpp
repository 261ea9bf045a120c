#include "procheck.h"

#include "prodocument.h"
#include "prolinerules.h"
#include "proproject.h"

#include <QDir>
#include <QFileInfo>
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

    const QString absolute = QFileInfo(proPath).absoluteFilePath();
    const ProEvaluator::Result r =
        ProEvaluator::evaluate(doc.lines().join(QString()), absolute, ProEvaluator::diskLoader());
    report->included = r.included;
    report->unreadIncludes = r.unreadIncludes;
    const QStringList variables = versionVariables();
    for (const QString &variable : variables)
        if (r.values.contains(variable))
            report->variables.insert(variable, r.values.value(variable).join(QLatin1Char(' ')));
    QString rc = r.values.value(QStringLiteral("RC_FILE")).join(QLatin1Char(' '));
    for (const ProEvaluator::Assignment &a : r.scoped) {
        if (a.variable == QLatin1String("RC_FILE")) {
            report->scoped << a;
            if (!r.values.contains(a.variable)) {
                rc = a.values.join(QLatin1Char(' '));
                report->rcFileScope = a.scope;
            }
        } else if (variables.contains(a.variable)) {
            report->scoped << a;
        }
    }
    if (rc.size() >= 2 && rc.startsWith(QLatin1Char('"')) && rc.endsWith(QLatin1Char('"')))
        rc = rc.mid(1, rc.size() - 2);
    report->rcFile = rc;
    if (!rc.isEmpty()) {
        QString file = rc;
        if (QFileInfo(file).isRelative())
            file = QFileInfo(proPath).absolutePath() + QLatin1Char('/') + file;
        report->rcFileExists = QFileInfo(file).isFile();
    }
    return true;
}

} // namespace ProCheck
