#include "updatefolders.h"
#include "foldertree.h"

#include "posixfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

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
    if (!packaged) {
        // Entry by entry at the top, so the downloads are never copied only to be removed.
        const PosixFiles::Status top = PosixFiles::linkStatus(appDir);
        if (top.kind != PosixFiles::Kind::Folder) {
            if (error)
                *error =
                    QCoreApplication::translate("UpdateFolders", "程序目录不存在：%1").arg(appDir);
            return false;
        }
        if (!QFileInfo(dst).isDir() && !PosixFiles::makeFolder(dst, 0700)) {
            if (error)
                *error =
                    QCoreApplication::translate("UpdateFolders", "无法创建文件夹：%1").arg(dst);
            return false;
        }
        for (const QString &name : PosixFiles::entryNames(appDir)) {
            if (name == QLatin1String("UpdatePackage"))
                continue;
            const QString src = appDir + QLatin1Char('/') + name;
            const QString to = dst + QLatin1Char('/') + name;
            const PosixFiles::Kind kind = PosixFiles::linkStatus(src).kind;
            const bool ok =
                kind == PosixFiles::Kind::Folder
                    ? FolderTree::copyIntoNewFolder(src, to, FolderTree::KeepOutwardLinks, error)
                : kind == PosixFiles::Kind::File || kind == PosixFiles::Kind::Link
                    ? FolderTree::copyNewEntry(src, to, error)
                    : true; // sockets, pipes and devices are no part of an application
            if (!ok)
                return false;
        }
        PosixFiles::applyStatus(dst, top, false);
        return true;
    }
    for (const QString &name : programs) {
        const QString src = QDir(appDir).filePath(name);
        if (!QFileInfo(src).isFile())
            continue;
        if (!FolderTree::copyEntry(src, QDir(dst).filePath(name), error))
            return false;
    }
    return true;
}

qint64 treeSize(const QString &root, const QStringList &exclude)
{
    qint64 total = 0;
    QStringList skip;
    for (const QString &e : exclude)
        skip << QDir::cleanPath(QFileInfo(e).absoluteFilePath());
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        bool skipped = false;
        for (const QString &e : qAsConst(skip))
            skipped = skipped || path == e || path.startsWith(e + QLatin1Char('/'));
        if (skipped)
            continue;
        const PosixFiles::Status st = PosixFiles::linkStatus(path);
        if (st.kind == PosixFiles::Kind::File || st.kind == PosixFiles::Kind::Link)
            total += st.size;
    }
    return total;
}

bool checkSpace(const QList<SpaceNeed> &needs, const FreeSpace &freeSpace, QString *error)
{
    // Needs are added up per file system (the device of the nearest existing folder).
    QHash<quint64, qint64> perDevice;
    QHash<quint64, QString> folderOf;
    for (const SpaceNeed &need : needs) {
        QString probe = QDir::cleanPath(QFileInfo(need.path).absoluteFilePath());
        while (PosixFiles::status(probe).kind == PosixFiles::Kind::Missing) {
            const QString parent = QFileInfo(probe).absolutePath();
            if (parent == probe)
                break;
            probe = parent;
        }
        const quint64 device = PosixFiles::status(probe).device;
        perDevice[device] += need.bytes;
        if (!folderOf.contains(device))
            folderOf.insert(device, need.path);
    }
    for (auto it = perDevice.cbegin(); it != perDevice.cend(); ++it) {
        const QString folder = folderOf.value(it.key());
        const qint64 free = freeSpace(folder);
        if (free < it.value()) {
            if (error)
                *error = QCoreApplication::translate(
                             "UpdateFolders", "磁盘空间不足：%1 需要 %2 字节，只有 %3 字节可用")
                             .arg(folder)
                             .arg(it.value())
                             .arg(free);
            return false;
        }
    }
    return true;
}

} // namespace UpdateFolders
