#include "filecopy.h"
#include "errortext.h"
#include "posixfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

namespace FileCopy
{

// The texts stay those of QGlobalPath, whose functions these were and still are.
bool makePath(const QString &path, QString *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("QGlobalPath", "没有给出文件夹");
        return false;
    }
    // What counts is a folder there afterwards: another process may have made it meanwhile.
    errno = 0;
    (void)QDir().mkpath(path);
    const int err = errno;
    if (QFileInfo(path).isDir())
        return true;
    if (!error)
        return false;
    // The nearest part of the path that is there tells what stands in the way.
    QString there = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(there).exists() && !QFileInfo(there).isSymLink() &&
           QFileInfo(there).path() != there)
        there = QFileInfo(there).path();
    const QFileInfo blocker(there);
    const QString reason = (blocker.exists() || blocker.isSymLink()) && !blocker.isDir()
                               ? QCoreApplication::translate("QGlobalPath", "%1 不是文件夹")
                                     .arg(QDir::toNativeSeparators(there))
                               : ErrorText::fromErrno(err ? err : EIO);
    *error = QCoreApplication::translate("QGlobalPath", "无法创建文件夹：%1（%2）")
                 .arg(QDir::toNativeSeparators(path), reason);
    return false;
}

bool stageFile(QTemporaryFile *staged, const QString &target, QString *error)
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
            QCoreApplication::translate("QGlobalPath", "无法在 %1 中写入新文件（%2）")
                .arg(QDir::toNativeSeparators(info.absolutePath()), ErrorText::fromErrno(errno));
    return false;
}

bool replaceFile(const QString &staged, const QString &target, QString *error)
{
    auto fail = [&](int err) {
        if (error)
            *error = QCoreApplication::translate("QGlobalPath", "无法替换文件：%1（%2）")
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

bool copyFile(const QString &src, const QString &dst, bool overwrite, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo srcInfo(src);
    if (!srcInfo.exists())
        return fail(QCoreApplication::translate("QGlobalPath", "源文件不存在：%1")
                        .arg(QDir::toNativeSeparators(src)));
    if (!srcInfo.isFile())
        return fail(QCoreApplication::translate("QGlobalPath", "源不是一个文件：%1")
                        .arg(QDir::toNativeSeparators(src)));
    const QFileInfo dstInfo(dst);
    QString why;
    if (!makePath(dstInfo.absolutePath(), &why))
        return fail(why);
    if (dstInfo.exists() || dstInfo.isSymLink()) {
        if (!overwrite)
            return fail(QCoreApplication::translate("QGlobalPath", "目标已存在：%1")
                            .arg(QDir::toNativeSeparators(dst)));
        if (dstInfo.isDir() && !dstInfo.isSymLink())
            return fail(QCoreApplication::translate("QGlobalPath", "目标是一个文件夹：%1")
                            .arg(QDir::toNativeSeparators(dst)));
    }
    QFile in(src);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(QCoreApplication::translate("QGlobalPath", "无法读取文件：%1（%2）")
                        .arg(QDir::toNativeSeparators(src), ErrorText::fromErrno(errno)));
    QTemporaryFile out;
    if (!stageFile(&out, dst, error))
        return false;
    if (!PosixFiles::copyDescriptor(in.handle(), out.handle()))
        return fail(QCoreApplication::translate("QGlobalPath", "复制文件失败：%1（%2）")
                        .arg(QDir::toNativeSeparators(dst), ErrorText::fromErrno(errno)));
    if (!out.setPermissions(srcInfo.permissions()))
        return fail(QCoreApplication::translate("QGlobalPath", "无法设置文件权限：%1（%2）")
                        .arg(QDir::toNativeSeparators(dst), out.errorString()));
    if (!replaceFile(out.fileName(), dst, error))
        return false;
    out.setAutoRemove(false);
    return true;
}

} // namespace FileCopy
