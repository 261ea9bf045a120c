#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// What a project file says about its program's version information, read the way the project
// tab reads it, for the command line. Reads the disk, never writes.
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
    QMap<QString, QString> variables; // versionVariables() present in the project -> value
    QString rcFile;                   // value of an active RC_FILE assignment, "" when none
    bool rcFileExists = false;
    // qmake writes no resource script of its own when RC_FILE is set, so the version
    // variables then never reach the program.
    bool rcFileDisablesQmakeScript() const { return !rcFile.isEmpty(); }
};

// Value of the last active (not commented) assignment of variable in lines; a value after
// "=", "+=", "*=" or "~=", trimmed, with a trailing comment removed. ok is false when none.
QString activeValue(const QStringList &lines, const QString &variable, bool *ok = nullptr);

// false when the file cannot be read.
bool check(const QString &proPath, Report *report);

} // namespace ProCheck
