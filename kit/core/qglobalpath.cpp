#include "qglobalpath.h"
#include "foldertree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/sendfile.h>
#endif

QString QGlobalPath::ConfigDir()
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/VeskLib";
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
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
    QDir dir(path);
    if (!dir.exists())
        return true;
    return dir.removeRecursively();
}

QString QGlobalPath::CreateDesktopFolder(const QString &name)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        return QString();
    const QString dir = desktop + "/" + name;
    return MakePath(dir) ? dir : QString();
}

namespace {

// Copies the whole of in into out by file descriptor; false with errno set on failure.
bool copyDescriptor(int in, int out)
{
#ifdef Q_OS_LINUX
    for (;;) {
        const ssize_t n = ::sendfile(out, in, nullptr, 0x7ffff000);
        if (n > 0)
            continue;
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        break;  // not supported for these files: plain reads and writes below
    }
#endif
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += w;
        }
    }
}

} // namespace

bool QGlobalPath::CopyOneFileNoSync(const QString &src, const QString &dst, bool overwrite,
                                    QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo srcInfo(src);
    if (!srcInfo.isFile())
        return fail(QStringLiteral("source missing: %1").arg(src));
    const QFileInfo dstInfo(dst);
    if (!MakePath(dstInfo.absolutePath()))
        return fail(QStringLiteral("cannot create folder: %1").arg(dstInfo.absolutePath()));
    if (dstInfo.exists() || dstInfo.isSymLink()) {
        if (!overwrite)
            return fail(QStringLiteral("target exists: %1").arg(dst));
        if (dstInfo.isDir() && !dstInfo.isSymLink())
            return fail(QStringLiteral("target is a folder: %1").arg(dst));
    }
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("%1: %2").arg(src, in.errorString()));
    QTemporaryFile out(dstInfo.absolutePath() + QStringLiteral("/.") + dstInfo.fileName()
                       + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return fail(QStringLiteral("%1: %2").arg(dst, out.errorString()));
    if (!copyDescriptor(in.handle(), out.handle()))
        return fail(QStringLiteral("%1: %2").arg(dst, QString::fromLocal8Bit(strerror(errno))));
    out.close();
    out.setPermissions(srcInfo.permissions());
    if (QFileInfo::exists(dst) || QFileInfo(dst).isSymLink()) {
        if (!QFile::remove(dst))
            return fail(QStringLiteral("cannot replace: %1").arg(dst));
    }
    if (!out.rename(dst))
        return fail(QStringLiteral("%1: %2").arg(dst, out.errorString()));
    out.setAutoRemove(false);
    return true;
}
