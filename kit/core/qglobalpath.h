#pragma once
#include <QCoreApplication>
#include <QString>

class QTemporaryFile;

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Paths and folder operations shared by the three programs.
class QGlobalPath
{
    Q_DECLARE_TR_FUNCTIONS(QGlobalPath)
public:
    // Folder that holds the kit's settings files; the same for every program of the kit.
    static QString ConfigDir();
    // Whether ConfigDir() is a usable folder; error receives the message that names it and why
    // it cannot be used (a file in its way, or it cannot be made), for the programs to show.
    [[nodiscard]] static bool ConfigDirUsable(QString *error = nullptr);
    // Full path of a settings file in ConfigDir().
    static QString ConfigFile(const QString &name);
    // Folder for the kit's data records (uninstall registration and the like).
    static QString DataDir();

    // Creates the folder and its parents; true when it exists afterwards (error: which folder
    // and why not).
    [[nodiscard]] static bool MakePath(const QString &path, QString *error = nullptr);
    // Copies one file, creating the target folder; an existing target is replaced only when
    // overwrite is set. Permissions are kept; the target appears whole or not at all.
    [[nodiscard]] static bool CopyOneFile(const QString &src, const QString &dst,
                                          bool overwrite = true, QString *error = nullptr);
    // The implementation of CopyOneFile: the data is streamed by the kernel into a temporary
    // file beside dst that is then renamed, with no flush to disk per file (as cp does).
    [[nodiscard]] static bool CopyOneFileNoSync(const QString &src, const QString &dst,
                                                bool overwrite = true, QString *error = nullptr);
    // Replacing a file safely, in two steps that every replacement of the kit goes through:
    // StageFile opens a temporary file beside target for the new content; ReplaceFile then
    // moves the finished file over target with one POSIX rename, so target is at every moment
    // the whole old file or the whole new one and is never removed first. A folder at target
    // is refused; on any failure target stays as it was. The staged file must lie in target's
    // folder (a rename never crosses file systems).
    [[nodiscard]] static bool StageFile(QTemporaryFile *staged, const QString &target,
                                        QString *error = nullptr);
    [[nodiscard]] static bool ReplaceFile(const QString &staged, const QString &target,
                                          QString *error = nullptr);
    // Copies a folder tree into dst (created as needed) as FolderTree::copyTree does with
    // KeepOutwardLinks: links stay links; existing files in dst are always replaced.
    [[nodiscard]] static bool CopyDir(const QString &src, const QString &dst, bool overwrite = true,
                                      QString *error = nullptr);
    // Removes a folder with everything in it, as FolderTree::removeTree does (links are not
    // followed, protected folders refused); true when it is gone afterwards.
    [[nodiscard]] static bool RemoveQDir(const QString &path);
    // Creates (if needed) a folder of this name on the user's desktop; path receives it.
    [[nodiscard]] static bool CreateDesktopFolder(const QString &name, QString *path,
                                                  QString *error = nullptr);
};
