#pragma once
#include <QString>

// Paths and folder operations shared by the three programs.
class QGlobalPath
{
public:
    // Folder that holds the kit's settings files; the same for every program of the kit.
    static QString ConfigDir();
    // Full path of a settings file in ConfigDir().
    static QString ConfigFile(const QString &name);
    // Folder for the kit's data records (uninstall registration and the like).
    static QString DataDir();

    // Creates the folder and its parents; true when it exists afterwards.
    static bool MakePath(const QString &path);
    // Copies one file, creating the target folder; an existing target is replaced only when
    // overwrite is set. Permissions are kept; the target appears whole or not at all.
    static bool CopyOneFile(const QString &src, const QString &dst, bool overwrite = true,
                            QString *error = nullptr);
    // The implementation of CopyOneFile: the data is streamed by the kernel into a temporary
    // file beside dst that is then renamed, with no flush to disk per file (as cp does).
    static bool CopyOneFileNoSync(const QString &src, const QString &dst, bool overwrite = true,
                                  QString *error = nullptr);
    // Copies a folder tree into dst (created as needed) as FolderTree::copyTree does with
    // KeepOutwardLinks: links stay links; existing files in dst are always replaced.
    static bool CopyDir(const QString &src, const QString &dst, bool overwrite = true,
                        QString *error = nullptr);
    // Removes a folder with everything in it; true when it is gone afterwards.
    static bool RemoveQDir(const QString &path);
    // Creates (if needed) a folder of this name on the user's desktop and returns its path,
    // or an empty string when it cannot be created.
    static QString CreateDesktopFolder(const QString &name);
};
