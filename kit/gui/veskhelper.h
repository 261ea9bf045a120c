#pragma once
#include <QPair>
#include <QString>
#include <QStringList>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Assorted helpers the programs call by name.
class VeskHelper
{
public:
    // Shows the file in the file manager; an empty path does nothing. false when no file
    // manager could be reached.
    [[nodiscard]] static bool OpenFileInEx(const QString &path);
    // Pause that keeps the event loop (and so painting) running.
    static void Sleep(int msecs);

    // The file questions of kit/core (filequery.h), under the names the programs call.
    static QStringList GetDirAllFiles(const QString &folder, const QStringList &suffixes,
                                      bool onlyTopLevel = false,
                                      const QString &skipText = QString());
    [[nodiscard]] static bool GetFileMd5(const QString &path, QString *md5,
                                         QString *error = nullptr);
    static QString FileSizeToText(qint64 bytes, int precision = 2, bool binary = true);
    // File path on the clipboard (text or URL) when it names an existing file with this suffix.
    static QString CheckClipboardIsTheFileSuffix(const QString &suffix);

    // Shortcuts: true when it was made; file receives the full path of what was created and
    // error the platform's reason for a failure.
    [[nodiscard]] static bool CreateShortCut(const QString &name, const QString &target,
                                             QString *file, bool withIcon = true,
                                             QString *error = nullptr);
    [[nodiscard]] static bool CreateStartMenuPath(const QString &name, const QString &target,
                                                  QString *file, bool withIcon = true,
                                                  QString *error = nullptr);
    // Whether this system has taskbar shortcuts at all (none on a freedesktop system).
    [[nodiscard]] static bool CanCreateTaskBarShortCut();
    [[nodiscard]] static bool CreateTaskBarShortCut(const QString &name, const QString &target,
                                                    QString *file, bool withIcon = true,
                                                    QString *error = nullptr);
};

class Util
{
public:
    static void Sleep(int msecs) { VeskHelper::Sleep(msecs); }
};
