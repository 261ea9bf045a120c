#pragma once
#include "proevaluator.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What a project file says about its program's version information, for the command line:
// the form as the project tab reads it, the variables as qmake reads them (included files
// too), values under a scope listed with their condition. Reads the disk, never writes.
namespace ProCheck
{

// The per-project settings file that remembers the tab's form: "<folder>/<name>.ini", one
// name for a .pro and a .pri of the same base name.
QString projectSettingsPath(const QString &proPath);

// Keys of the tab's form as stored in the per-project settings file, in form order.
QStringList formKeys();
// Variables that carry version information into qmake's own resource script.
QStringList versionVariables();

struct Report {
    bool hasSettings = false;
    QMap<QString, QString> form; // formKeys() -> stored text
    // formKeys() -> what the tab's form shows: the project's own values (or those of the
    // script its RC_FILE names), whatever the settings file says
    QMap<QString, QString> shown;
    // versionVariables() set outside any scope -> value, as qmake reads it
    QMap<QString, QString> variables;
    // Assignments of versionVariables() and RC_FILE under a scope, in reading order.
    QVector<ProEvaluator::Assignment> scoped;
    QStringList included;       // files read through include()
    QStringList unreadIncludes; // include() of files that cannot be read
    // RC_FILE outside any scope, else the last one under a scope (rcFileScope names it);
    // "" when none
    QString rcFile;
    QString rcFileScope;
    bool rcFileExists = false;
    // qmake writes no resource script of its own when RC_FILE is set, so the version
    // variables then never reach the program.
    [[nodiscard]] bool rcFileDisablesQmakeScript() const { return !rcFile.isEmpty(); }
};

// false when the file cannot be read.
[[nodiscard]] bool check(const QString &proPath, Report *report);

} // namespace ProCheck
