#include "updatefolders.h"
#include "foldertree.h"

#include <QDir>
#include <QFileInfo>

namespace UpdateFolders
{

bool canCreateIn(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return false;
        path = parent;
    }
    // isWritable asks the system (access), so a read-only mount says no even to root.
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

QString downloadFolder(const QString &appDir, const QString &cacheDir,
                       const WritableCheck &writable)
{
    const QString beside = QDir::cleanPath(appDir) + QStringLiteral("/UpdatePackage");
    if (writable(beside))
        return beside;
    return QDir::cleanPath(cacheDir) + QStringLiteral("/UpdatePackage");
}

Upgrade upgradeFolder(const QString &appDir, const QString &version, const QString &dataDir,
                      const WritableCheck &writable, const QString &name)
{
    const QString app = QDir::cleanPath(appDir);
    const QString folderName =
        (name.isEmpty() ? QFileInfo(app).fileName() : name) + QStringLiteral("_") + version;
    const QString beside = app + QStringLiteral("_") + version;
    // The folder beside is removed and made again, so its parent must take changes.
    if (writable(QFileInfo(beside).absolutePath()) &&
        (!QFileInfo::exists(beside) || writable(beside)))
        return {beside, true};
    return {QDir::cleanPath(dataDir) + QLatin1Char('/') + folderName, false};
}

bool copyApplication(const QString &appDir, const QString &dst, bool packaged,
                     const QStringList &programs, QString *error)
{
    if (!packaged)
        return FolderTree::copyIntoNewFolder(appDir, dst, FolderTree::KeepOutwardLinks, error);
    for (const QString &name : programs) {
        const QString src = QDir(appDir).filePath(name);
        if (!QFileInfo(src).isFile())
            continue;
        if (!FolderTree::copyEntry(src, QDir(dst).filePath(name), error))
            return false;
    }
    return true;
}

} // namespace UpdateFolders
