#include "qsystemdata.h"
#include "posixfiles.h"
#include "qglobalpath.h"
#include "veskqtcompat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QObject>
#include <QSettings>
#include <QThread>

namespace
{

// How long one call waits for the writer lock, all attempts together.
constexpr int kLockWaitMs = 10000;
constexpr int kAttempts = 3;
// A lock file is created empty and filled right after its creator took its flock: only an
// empty file older than this can be one whose creator died before writing its id.
constexpr qint64 kEmptyLockGraceMs = 500;

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The owner's process id from QLockFile's content ("pid\napp\nhost\n..."), 0 when none.
qint64 lockOwner(const QByteArray &content)
{
    bool ok = false;
    const qint64 pid = content.left(content.indexOf('\n')).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool takeLock(QLockFile &lock, const QString &path, QElapsedTimer &clock)
{
    for (;;) {
        // A stale lock that cannot go makes tryLock fail below, which is reported.
        (void)QSystemData::removeStaleLock(path);
        if (lock.tryLock(0))
            return true;
        if (clock.elapsed() >= kLockWaitMs)
            return false;
        QThread::msleep(5);
    }
}

QString lockError(const QLockFile &lock, const QString &path)
{
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QObject::tr("设置文件正被其他程序写入，等待超时：%1").arg(path);
    case QLockFile::PermissionError:
        return QObject::tr("无法在设置文件夹中创建锁文件：%1").arg(path);
    default:
        return QObject::tr("无法锁定设置文件：%1").arg(path);
    }
}

// Copies left by writers that died before renaming theirs into place.
void removeLeftovers(const QString &file)
{
    const QFileInfo info(file);
    QDir dir = info.absoluteDir();
    const QString stem = info.fileName() + QLatin1Char('.');
    const QStringList patterns = {stem + QStringLiteral("*.new"),
                                  stem + QStringLiteral("*.new.lock")};
    for (const QString &name : dir.entryList(patterns, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const qint64 pid = name.mid(stem.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // A leftover that cannot go now is tried again by the next write.
        if (ok && pid > 0 && PosixFiles::processGone(pid))
            (void)dir.remove(name);
    }
}

bool allStored(const QSettings &settings, const QSystemData::Params &values)
{
    for (const auto &kv : values) {
        if (!settings.contains(kv.first) || settings.value(kv.first) != kv.second)
            return false;
    }
    return true;
}

} // namespace

QSystemData *QSystemData::instance()
{
    static QSystemData data;
    return &data;
}

QString QSystemData::storeFile() const
{
    return QGlobalPath::ConfigFile(QStringLiteral("sysdata.ini"));
}

bool QSystemData::removeStaleLock(const QString &lockPath)
{
    const int fd = PosixFiles::openReadOnly(lockPath);
    if (fd < 0) {
        const PosixFiles::Failure failure = PosixFiles::lastFailure();
        if (failure == PosixFiles::Failure::Missing)
            return true;
        // A lock we may not even read names no owner we could ever wait for.
        return failure == PosixFiles::Failure::AccessDenied && PosixFiles::removeFile(lockPath);
    }
    const auto readContent = [fd](QByteArray *content) {
        return PosixFiles::readStart(fd, content, 4096);
    };
    // Judged from the content first, so a live owner's lock is never even touched.
    QByteArray content;
    bool stale = !readContent(&content);
    if (!stale) {
        const qint64 pid = lockOwner(content);
        if (content.isEmpty()) {
            const QDateTime modified = QFileInfo(lockPath).lastModified();
            stale = qAbs(modified.msecsTo(QDateTime::currentDateTime())) > kEmptyLockGraceMs;
        } else {
            // No id at all: its owner died while writing it; else the owner must be gone.
            stale = pid == 0 || PosixFiles::processGone(pid);
        }
    }
    // A live QLockFile owner holds an flock on its file from just after creating it until
    // it removes it; while we hold that flock, nobody else can take the file over.
    if (stale && PosixFiles::tryLockExclusive(fd)) {
        QByteArray again;
        stale = (!readContent(&again) || again == content) &&
                (PosixFiles::removeFile(lockPath) ||
                 PosixFiles::lastFailure() == PosixFiles::Failure::Missing);
    } else {
        stale = false;
    }
    PosixFiles::closeDescriptor(fd);
    return stale;
}

bool QSystemData::setSysParam(const QString &key, const QVariant &value, bool persist,
                              QString *error)
{
    return setSysParams({{key, value}}, persist, error);
}

bool QSystemData::setSysParams(const Params &values, bool persist, QString *error)
{
    {
        // Nothing to do when every value is stored already: no lock, no write, no sync.
        QSettings settings(storeFile(), QSettings::IniFormat);
        VeskQtCompat::setIniUtf8(settings);
        if (settings.status() == QSettings::NoError && allStored(settings, values))
            return true;
    }
    QElapsedTimer clock;
    clock.start();
    QString why;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(20 * attempt);
        if (writeOnce(values, persist, clock, &why))
            return true;
    }
    return fail(error, why);
}

bool QSystemData::writeOnce(const Params &values, bool persist, QElapsedTimer &clock,
                            QString *error)
{
    const QString file = storeFile();
    const QString writerLock = file + QStringLiteral(".writer-lock");
    QLockFile lock(writerLock);
    // Only a dead owner makes it stale, never its age: a slow disk must not let two in.
    lock.setStaleLockTime(0);
    if (!takeLock(lock, writerLock, clock))
        return fail(error, lockError(lock, writerLock));
    // A QSettings writer of the file itself (not ours) may have left Qt's lock behind.
    // Qt's own lock left behind: best effort, our writer lock already keeps others out.
    (void)removeStaleLock(file + QStringLiteral(".lock"));
    removeLeftovers(file);

    // The new content is made in a copy under a name of its own and renamed over the file.
    // QSettings keeps the unsaved changes of a failed sync in a cache shared by every
    // QSettings of that path, and reads it with the wrong codec from then on; a copy's
    // name is never used again, so the store's own entry stays clean.
    static int serial = 0;
    const QString temp = QStringLiteral("%1.%2-%3.new")
                             .arg(file)
                             .arg(QCoreApplication::applicationPid())
                             .arg(++serial);
    QFile current(file);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return fail(error, QObject::tr("无法读取设置文件：%1").arg(file));
        const QByteArray bytes = current.readAll();
        // A plain write: QSettings replaces the copy through its own save file, which syncs.
        QFile copy(temp);
        if (current.error() != QFileDevice::NoError || !copy.open(QIODevice::WriteOnly) ||
            copy.write(bytes) != bytes.size() || !copy.flush()) {
            (void)copy.remove(); // our own copy; a leftover is swept once this process is gone
            return fail(error, QObject::tr("无法写入设置文件：%1").arg(file));
        }
    }
    bool ok = false;
    bool changed = false;
    {
        QSettings settings(temp, QSettings::IniFormat);
        VeskQtCompat::setIniUtf8(settings);
        for (const auto &kv : values) {
            if (settings.contains(kv.first) && settings.value(kv.first) == kv.second)
                continue;
            settings.setValue(kv.first, kv.second);
            changed = true;
        }
        if (changed) {
            settings.sync();
            ok = settings.status() == QSettings::NoError;
        }
    }
    if (!changed) {
        (void)QFile::remove(temp); // our own copy; a leftover is swept once this process is gone
        return true;
    }
    // The store is user-only: a copy whose mode cannot be narrowed never replaces it.
    if (!ok || !QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner) ||
        !PosixFiles::renameEntry(temp, file)) {
        (void)QFile::remove(temp);
        return fail(error, QObject::tr("无法写入设置文件：%1").arg(file));
    }
    if (persist) {
        if (!PosixFiles::syncToDisk(file))
            return fail(error, QObject::tr("无法把设置文件写入磁盘：%1").arg(file));
    }
    return true;
}

QVariant QSystemData::getSysParam(const QString &key, const QVariant &defaultValue) const
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    VeskQtCompat::setIniUtf8(settings);
    return settings.value(key, defaultValue);
}
