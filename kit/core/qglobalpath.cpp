#include "qglobalpath.h"
#include "errortext.h"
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
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

QString QGlobalPath::ConfigDirProblem()
{
    const QString folder = ConfigDir();
    if (QFileInfo(folder).isDir())
        return QString();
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
    return tr("无法使用设置文件夹 %1：%2\n请检查主文件夹和 XDG_CONFIG_HOME。")
        .arg(QDir::toNativeSeparators(folder), why);
}

QString QGlobalPath::ConfigFile(const QString &name)
{
    return ConfigDir() + "/" + name;
}

QString QGlobalPath::DataDir()
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/VeskLib";
    QDir().mkpath(dir);
    return dir;
}

bool QGlobalPath::MakePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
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

QString QGlobalPath::CreateDesktopFolder(const QString &name)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        return QString();
    const QString dir = desktop + "/" + name;
    return MakePath(dir) ? dir : QString();
}

bool QGlobalPath::StageFile(QTemporaryFile *staged, const QString &target, QString *error)
{
    const QFileInfo info(target);
    // A dot name beside the target, short enough for the folder to take even when the
    // target's own name is near the length limit.
    QString name = info.fileName();
    while (QFile::encodeName(name).size() > 200)
        name.chop(1);
    staged->setFileTemplate(info.absolutePath() + QStringLiteral("/.") + name +
                            QStringLiteral(".XXXXXX"));
    staged->setAutoRemove(true);
    errno = 0;
    if (staged->open())
        return true;
    if (error)
        *error =
            tr("无法在 %1 中写入新文件（%2）")
                .arg(QDir::toNativeSeparators(info.absolutePath()), ErrorText::fromErrno(errno));
    return false;
}

bool QGlobalPath::ReplaceFile(const QString &staged, const QString &target, QString *error)
{
    auto fail = [&](int err) {
        if (error)
            *error = tr("无法替换文件：%1（%2）")
                         .arg(QDir::toNativeSeparators(target), ErrorText::fromErrno(err));
        return false;
    };
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir() && !targetInfo.isSymLink())
        return fail(EISDIR);
    if (!QFileInfo(staged).isFile())
        return fail(ENOENT);
    // rename(2) swaps the name over to the new file in one step; the old file is never
    // missing, and a failed rename leaves it untouched.
    if (!PosixFiles::renameEntry(staged, target))
        return fail(errno);
    return true;
}

bool QGlobalPath::CopyOneFileNoSync(const QString &src, const QString &dst, bool overwrite,
                                    QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo srcInfo(src);
    if (!srcInfo.exists())
        return fail(tr("源文件不存在：%1").arg(QDir::toNativeSeparators(src)));
    if (!srcInfo.isFile())
        return fail(tr("源不是一个文件：%1").arg(QDir::toNativeSeparators(src)));
    const QFileInfo dstInfo(dst);
    if (!MakePath(dstInfo.absolutePath()))
        return fail(tr("无法创建文件夹：%1").arg(QDir::toNativeSeparators(dstInfo.absolutePath())));
    if (dstInfo.exists() || dstInfo.isSymLink()) {
        if (!overwrite)
            return fail(tr("目标已存在：%1").arg(QDir::toNativeSeparators(dst)));
        if (dstInfo.isDir() && !dstInfo.isSymLink())
            return fail(tr("目标是一个文件夹：%1").arg(QDir::toNativeSeparators(dst)));
    }
    QFile in(src);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(tr("无法读取文件：%1（%2）")
                        .arg(QDir::toNativeSeparators(src), ErrorText::fromErrno(errno)));
    QTemporaryFile out;
    if (!StageFile(&out, dst, error))
        return false;
    if (!PosixFiles::copyDescriptor(in.handle(), out.handle()))
        return fail(tr("复制文件失败：%1（%2）")
                        .arg(QDir::toNativeSeparators(dst), ErrorText::fromErrno(errno)));
    out.setPermissions(srcInfo.permissions());
    if (!ReplaceFile(out.fileName(), dst, error))
        return false;
    out.setAutoRemove(false);
    return true;
}
