#pragma once
#include "platformprograms.h"
#include <QString>
#include <QStringList>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// The kit's one interface to the desktop. platform_linux.cpp implements it with freedesktop
// files written into QStandardPaths locations (so tests can redirect them).
namespace Platform
{

struct OpenWithInfo {
    QString suffix;      // with its dot, ".qrc"
    QString appName;     // "Fendrel"
    QString actionText;  // text of the open-with entry
    QString exePath;     // full path of the program
    QString description; // what the program is, the entry's comment (actionText when empty)
};

// Suffixes (".qrc") the program opens. Once set, registerOpenWith refuses any other suffix,
// and the per-user entry offers exactly their types.
void setHandledSuffixes(const QStringList &suffixes);

// Registers the program as an open-with handler for the suffix, never as the default one.
// A copy installed with its own desktop entry and MIME package (in the XDG data folders) gets
// nothing in the user's files: its entry offers it already. Otherwise the per-user entry
// (with the program's window icon) is written and mimeapps.list gains the association, its
// other bytes kept; a file that is not clean UTF-8 is left alone (false, reason in error). An
// association the user removed stays removed. Windows program suffixes (.exe) are refused:
// nothing here can open them.
[[nodiscard]] bool registerOpenWith(const OpenWithInfo &info, QString *error = nullptr);

// Shows the file selected in the file manager (or its folder). false when no file manager
// could be reached. An empty path does nothing and returns false.
[[nodiscard]] bool showInFileManager(const QString &path);

struct ShortcutInfo {
    QString name;       // shown name of the launcher
    QString exePath;    // program to start
    QString iconPath;   // icon file, may be empty
    QString workingDir; // may be empty
    QString comment;
};
// Launcher on the user's desktop; file receives the path written.
[[nodiscard]] bool createDesktopShortcut(const ShortcutInfo &info, QString *file,
                                         QString *error = nullptr);
// Entry in the user's applications menu; file receives the path written.
[[nodiscard]] bool createStartMenuEntry(const ShortcutInfo &info, QString *file,
                                        QString *error = nullptr);
// Taskbar pin: freedesktop has no standard place for it, so this reports failure.
[[nodiscard]] bool createTaskbarShortcut(const ShortcutInfo &info, QString *error = nullptr);
// Whether createTaskbarShortcut can succeed here at all (false on freedesktop systems).
[[nodiscard]] bool hasTaskbarShortcut();

// Bytes the user may write on the volume holding the nearest existing folder of path (as df's
// "Avail", without the blocks reserved for root); -1 when it cannot be told.
qint64 freeSpace(const QString &path);

} // namespace Platform
