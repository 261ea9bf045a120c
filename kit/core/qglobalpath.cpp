#include "qglobalpath.h"
#include "errortext.h"
#include "filecopy.h"
#include "foldertree.h"
#include "posixfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>

QString QGlobalPath::ConfigDir()
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/VeskLib";
    // A folder that cannot be made is told by ConfigDirUsable() and by each write under it.
    // The store's file is made user-only itself, so a folder whose mode cannot be narrowed
    // (one that is not ours) exposes no value.
    (void)QDir().mkpath(dir);
    (void)QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

bool QGlobalPath::ConfigDirUsable(QString *error)
{
    const QString folder = ConfigDir();
    if (QFileInfo(folder).isDir())
        return true;
    if (!error)
        return false;
    QString why = tr("无法创建该文件夹。");
    for (QString f = QDir::cleanPath(folder); !f.isEmpty(); f = QFileInfo(f).path()) {
        const QFileInfo info(f);
        if (info.exists() && !info.isDir()) {
            why = tr("%1 是一个文件，不是文件夹。").arg(QDir::toNativeSeparators(f));
            break;
        }
        if (info.isDir() || info.path() == f)
            break;
    }
    *error = tr("无法使用设置文件夹 %1：%2\n请检查主文件夹和 XDG_CONFIG_HOME。")
                 .arg(QDir::toNativeSeparators(folder), why);
    return false;
}

QString QGlobalPath::ConfigFile(const QString &name)
{
    return ConfigDir() + "/" + name;
}

QString QGlobalPath::DataDir()
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/VeskLib";
    // A folder that cannot be made fails the write of each record under it, which says so.
    (void)QDir().mkpath(dir);
    return dir;
}

bool QGlobalPath::MakePath(const QString &path, QString *error)
{
    return FileCopy::makePath(path, error);
}

bool QGlobalPath::CopyOneFile(const QString &src, const QString &dst, bool overwrite,
                              QString *error)
{
    // One copy routine for the kit: it writes a temporary file beside the target and renames
    // it into place, so a failed copy never leaves a half-written target behind.
    return CopyOneFileNoSync(src, dst, overwrite, error);
}

bool QGlobalPath::CopyDir(const QString &src, const QString &dst, bool overwrite, QString *error)
{
    Q_UNUSED(overwrite)
    return FolderTree::copyTree(src, dst, FolderTree::KeepOutwardLinks, error);
}

bool QGlobalPath::RemoveQDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Never through a link (a link named path is only unlinked) and never the home folder,
    // a folder holding it or "/".
    return FolderTree::removeTree(path);
}

bool QGlobalPath::CreateDesktopFolder(const QString &name, QString *path, QString *error)
{
    path->clear();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty()) {
        if (error)
            *error = tr("找不到桌面文件夹");
        return false;
    }
    const QString dir = desktop + "/" + name;
    if (!MakePath(dir, error))
        return false;
    *path = dir;
    return true;
}

bool QGlobalPath::StageFile(QTemporaryFile *staged, const QString &target, QString *error)
{
    return FileCopy::stageFile(staged, target, error);
}

bool QGlobalPath::ReplaceFile(const QString &staged, const QString &target, QString *error)
{
    return FileCopy::replaceFile(staged, target, error);
}

bool QGlobalPath::CopyOneFileNoSync(const QString &src, const QString &dst, bool overwrite,
                                    QString *error)
{
    return FileCopy::copyFile(src, dst, overwrite, error);
}
