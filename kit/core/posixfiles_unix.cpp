#include "posixfiles.h"

#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/sendfile.h>
#endif

namespace PosixFiles
{

namespace
{

QByteArray name(const QString &path)
{
    return QFile::encodeName(path);
}

Status fromStat(const struct stat &st)
{
    Status s;
    if (S_ISLNK(st.st_mode))
        s.kind = Kind::Link;
    else if (S_ISDIR(st.st_mode))
        s.kind = Kind::Folder;
    else if (S_ISREG(st.st_mode))
        s.kind = Kind::File;
    else
        s.kind = Kind::Other;
    s.mode = uint(st.st_mode & 07777);
    s.size = qint64(st.st_size);
    s.atimeSec = qint64(st.st_atim.tv_sec);
    s.atimeNsec = qint64(st.st_atim.tv_nsec);
    s.mtimeSec = qint64(st.st_mtim.tv_sec);
    s.mtimeNsec = qint64(st.st_mtim.tv_nsec);
    s.ctimeSec = qint64(st.st_ctim.tv_sec);
    s.ctimeNsec = qint64(st.st_ctim.tv_nsec);
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    return s;
}

void timesOf(const Status &st, struct timespec times[2])
{
    times[0].tv_sec = time_t(st.atimeSec);
    times[0].tv_nsec = long(st.atimeNsec);
    times[1].tv_sec = time_t(st.mtimeSec);
    times[1].tv_nsec = long(st.mtimeNsec);
}

// The names in an open folder stream (without "." and ".."), which it closes; the reason of
// a failed read stays in errno.
QStringList namesIn(DIR *dir)
{
    QStringList names;
    if (!dir)
        return names;
    while (const struct dirent *entry = ::readdir(dir)) {
        const char *n = entry->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        names << QFile::decodeName(n);
    }
    const int err = errno;
    ::closedir(dir);
    errno = err;
    return names;
}

} // namespace

Status linkStatus(const QString &path)
{
    struct stat st;
    if (::lstat(name(path).constData(), &st) != 0)
        return Status();
    return fromStat(st);
}

Status status(const QString &path)
{
    struct stat st;
    if (::stat(name(path).constData(), &st) != 0)
        return Status();
    return fromStat(st);
}

QString readLink(const QString &path)
{
    const QByteArray n = name(path);
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::readlink(n.constData(), buffer.data(), size_t(buffer.size()));
        if (got < 0)
            return QString();
        if (got < buffer.size())
            return QFile::decodeName(buffer.left(int(got)));
        buffer.resize(buffer.size() * 2);
    }
}

bool makeLink(const QString &target, const QString &path)
{
    return ::symlink(name(target).constData(), name(path).constData()) == 0;
}

bool renameEntry(const QString &from, const QString &to)
{
    return ::rename(name(from).constData(), name(to).constData()) == 0;
}

bool removeFile(const QString &path)
{
    return ::unlink(name(path).constData()) == 0;
}

bool makeFolder(const QString &path, uint mode)
{
    return ::mkdir(name(path).constData(), mode_t(mode)) == 0;
}

bool removeFolder(const QString &path)
{
    return ::rmdir(name(path).constData()) == 0;
}

bool setMode(const QString &path, uint mode)
{
    return ::chmod(name(path).constData(), mode_t(mode)) == 0;
}

void applyStatus(const QString &path, const Status &st, bool isLink)
{
    const QByteArray n = name(path);
    if (!isLink)
        ::chmod(n.constData(), mode_t(st.mode & 0777));
    struct timespec times[2];
    timesOf(st, times);
    ::utimensat(AT_FDCWD, n.constData(), times, isLink ? AT_SYMLINK_NOFOLLOW : 0);
}

QString makeTempFolder(const QString &pathTemplate)
{
    QByteArray templ = name(pathTemplate);
    if (!::mkdtemp(templ.data()))
        return QString();
    return QFile::decodeName(templ);
}

QStringList entryNames(const QString &folder)
{
    return namesIn(::opendir(name(folder).constData()));
}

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
        break; // not supported for these files: plain reads and writes below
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

bool copyDescriptorData(int in, int out, qint64 *copied)
{
    *copied = 0;
#ifdef Q_OS_LINUX
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 0x7ffff000, 0);
        if (n > 0) {
            *copied += n;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Not for these files (another file system on older kernels, or one that does not
        // take it): nothing was written yet, so the plain copy starts where this stopped.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        break;
    }
#endif
    const off_t before = ::lseek(out, 0, SEEK_CUR);
    if (!copyDescriptor(in, out))
        return false;
    const off_t after = ::lseek(out, 0, SEEK_CUR);
    if (before >= 0 && after >= before)
        *copied += qint64(after - before);
    return true;
}

namespace
{

const int kCopyBlock = 1 << 20;

bool writeAll(int out, const char *data, ssize_t n)
{
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(out, data + done, size_t(n - done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += w;
    }
    return true;
}

ssize_t readSome(int in, char *data, size_t max)
{
    for (;;) {
        const ssize_t n = ::read(in, data, max);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// The rest of a large file, after its first block: take runs on a thread of its own, in order,
// while the next blocks are read and written, so a file costs the longer of the two instead of
// both. A block is read again only once take is done with it.
bool copyPipelined(int in, int out, const std::function<void(const char *, qint64)> &take,
                   const QByteArray &firstBlock)
{
    const int kBuffers = 3;
    QByteArray buffers[kBuffers];
    qint64 lengths[kBuffers] = {};
    std::mutex mutex;
    std::condition_variable changed;
    qint64 submitted = 0; // blocks read and handed over
    qint64 taken = 0;     // blocks take is done with
    bool finished = false;
    bool abandoned = false;
    std::thread taker([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return abandoned || finished || taken < submitted; });
            if (abandoned || taken == submitted)
                return;
            const int slot = int(taken % kBuffers);
            lock.unlock();
            take(buffers[slot].constData(), lengths[slot]);
            lock.lock();
            ++taken;
            changed.notify_all();
        }
    });
    auto submit = [&](int slot, qint64 n) {
        std::lock_guard<std::mutex> lock(mutex);
        lengths[slot] = n;
        ++submitted;
        changed.notify_all();
    };
    auto end = [&](bool ok) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            (ok ? finished : abandoned) = true;
            changed.notify_all();
        }
        const int err = errno;
        taker.join();
        errno = err;
        return ok;
    };
    buffers[0] = firstBlock;
    submit(0, firstBlock.size());
    if (!writeAll(out, firstBlock.constData(), firstBlock.size()))
        return end(false);
    for (qint64 block = 1;; ++block) {
        const int slot = int(block % kBuffers);
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return block - taken < kBuffers; });
        }
        if (buffers[slot].isEmpty())
            buffers[slot] = QByteArray(kCopyBlock, Qt::Uninitialized);
        const ssize_t n = readSome(in, buffers[slot].data(), size_t(kCopyBlock));
        if (n < 0)
            return end(false);
        if (n == 0)
            return end(true);
        submit(slot, n);
        if (!writeAll(out, buffers[slot].constData(), n))
            return end(false);
    }
}

} // namespace

bool copyDescriptor(int in, int out, const std::function<void(const char *, qint64)> &take)
{
    // One buffer per thread for all files: a small file costs one read to its end, one more
    // that finds the end, and one write.
    static thread_local QByteArray buffer(kCopyBlock, Qt::Uninitialized);
    const ssize_t first = readSome(in, buffer.data(), size_t(kCopyBlock));
    if (first < 0)
        return false;
    if (first == kCopyBlock)
        return copyPipelined(in, out, take, buffer);
    for (ssize_t n = first; n != 0; n = readSome(in, buffer.data(), size_t(kCopyBlock))) {
        if (n < 0)
            return false;
        take(buffer.constData(), qint64(n));
        if (!writeAll(out, buffer.constData(), n))
            return false;
    }
    return true;
}

bool copyToNewFile(const QString &src, const QString &dst, const Status &st, CopyStep *failedStep)
{
    auto step = [failedStep](CopyStep s) {
        if (failedStep)
            *failedStep = s;
    };
    const int in = ::open(name(src).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) {
        step(CopyStep::OpenSource);
        return false;
    }
    const QByteArray out = name(dst);
    const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        ::close(in);
        step(CopyStep::CreateTarget);
        errno = err;
        return false;
    }
    bool ok = copyDescriptor(in, fd);
    int err = errno;
    ::close(in);
    if (ok) {
        ::fchmod(fd, mode_t(st.mode & 0777));
        struct timespec times[2];
        timesOf(st, times);
        ::futimens(fd, times);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(out.constData());
        step(CopyStep::CopyData);
        errno = err;
    }
    return ok;
}

uint userId()
{
    return uint(::getuid());
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

bool syncToDisk(const QString &path)
{
    const int fd = openReadOnly(path);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    closeDescriptor(fd);
    return ok;
}

uint creationMask()
{
    // umask(2) cannot read the mask without changing it, which would race with files other
    // threads create; the kernel reports it here.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return value & 0777;
            }
        }
    }
    return 0777;
}

Failure lastFailure()
{
    switch (errno) {
    case ENOENT:
        return Failure::Missing;
    case EACCES:
        return Failure::AccessDenied;
    default:
        return Failure::Other;
    }
}

int openReadOnly(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

int openReadNoFollow(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

void applyToDescriptor(int fd, const Status &st)
{
    ::fchmod(fd, mode_t(st.mode & 0777));
    struct timespec times[2];
    timesOf(st, times);
    ::futimens(fd, times);
}

void applyTimesToDescriptor(int fd, const Status &st)
{
    struct timespec times[2];
    timesOf(st, times);
    ::futimens(fd, times);
}

void closeDescriptor(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

bool readStart(int fd, QByteArray *content, int max)
{
    content->resize(max);
    const ssize_t n = ::pread(fd, content->data(), size_t(max), 0);
    content->truncate(n > 0 ? int(n) : 0);
    return n >= 0;
}

bool tryLockExclusive(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

bool writeDescriptor(int fd, const QByteArray &data)
{
    for (qint64 done = 0; done < data.size();) {
        const ssize_t w = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        done += w;
    }
    return true;
}

bool readDescriptor(int fd, const std::function<void(const char *, qint64)> &take)
{
    QByteArray buffer(1 << 18, Qt::Uninitialized);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), size_t(buffer.size()), at);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        take(buffer.constData(), qint64(n));
        at += n;
    }
}

bool syncDescriptor(int fd)
{
    return ::fsync(fd) == 0;
}

bool closeWritten(int fd)
{
    return ::close(fd) == 0;
}

Status descriptorStatus(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Status();
    return fromStat(st);
}

Folder::~Folder()
{
    if (m_fd >= 0)
        closeDescriptor(m_fd);
}

Folder::Folder(Folder &&other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            closeDescriptor(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

Folder Folder::open(const QString &path)
{
    return Folder(::open(name(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Folder Folder::child(const QString &entry) const
{
    if (m_fd < 0)
        return Folder();
    return Folder(
        ::openat(m_fd, name(entry).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Folder Folder::below(const QStringList &parts) const
{
    if (m_fd < 0)
        return Folder();
    Folder current(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
    for (const QString &part : parts) {
        if (!current.isValid())
            break;
        current = current.child(part);
    }
    return current;
}

Status Folder::entryStatus(const QString &entry) const
{
    struct stat st;
    if (m_fd < 0 || ::fstatat(m_fd, name(entry).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Status();
    return fromStat(st);
}

QStringList Folder::entryNames() const
{
    if (m_fd < 0)
        return QStringList();
    // fdopendir takes the descriptor over: it gets a copy of its own.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir && fd >= 0)
        closeDescriptor(fd);
    return namesIn(dir);
}

bool Folder::makeFolder(const QString &entry, uint mode) const
{
    return m_fd >= 0 && ::mkdirat(m_fd, name(entry).constData(), mode_t(mode)) == 0;
}

bool Folder::removeFile(const QString &entry) const
{
    return m_fd >= 0 && ::unlinkat(m_fd, name(entry).constData(), 0) == 0;
}

bool Folder::removeFolder(const QString &entry) const
{
    return m_fd >= 0 && ::unlinkat(m_fd, name(entry).constData(), AT_REMOVEDIR) == 0;
}

bool Folder::rename(const QString &from, const QString &to) const
{
    return m_fd >= 0 && ::renameat(m_fd, name(from).constData(), m_fd, name(to).constData()) == 0;
}

bool Folder::makeLink(const QString &target, const QString &entry) const
{
    return m_fd >= 0 && ::symlinkat(name(target).constData(), m_fd, name(entry).constData()) == 0;
}

QString Folder::readLink(const QString &entry) const
{
    if (m_fd < 0)
        return QString();
    const QByteArray n = name(entry);
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::readlinkat(m_fd, n.constData(), buffer.data(), size_t(buffer.size()));
        if (got < 0)
            return QString();
        if (got < buffer.size())
            return QFile::decodeName(buffer.left(int(got)));
        buffer.resize(buffer.size() * 2);
    }
}

int Folder::createFile(const QString &entry, uint mode) const
{
    if (m_fd < 0)
        return -1;
    return ::openat(m_fd, name(entry).constData(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
}

int Folder::createFileWithMode(const QString &entry, uint mode, uint takenAway) const
{
    const mode_t wanted = mode_t(mode & 0777);
    const int fd = createFile(entry, wanted);
    if (fd >= 0 && (wanted & mode_t(takenAway)) != 0)
        ::fchmod(fd, wanted);
    return fd;
}

uint Folder::bitsTakenAtCreation(uint umaskBits) const
{
    // A default ACL replaces the umask for what is created in the folder.
    if (m_fd < 0)
        return 0777;
    if (::fgetxattr(m_fd, "system.posix_acl_default", nullptr, 0) >= 0)
        return 0777;
    return errno == ENODATA || errno == ENOTSUP ? umaskBits & 0777 : 0777;
}

int Folder::openRead(const QString &entry) const
{
    if (m_fd < 0)
        return -1;
    return ::openat(m_fd, name(entry).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

int Folder::openAppend(const QString &entry) const
{
    if (m_fd < 0)
        return -1;
    return ::openat(m_fd, name(entry).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
}

void Folder::setTimes(const QString &entry, const Status &st) const
{
    struct timespec times[2];
    timesOf(st, times);
    ::utimensat(m_fd, name(entry).constData(), times, AT_SYMLINK_NOFOLLOW);
}

Status Folder::status() const
{
    return m_fd >= 0 ? descriptorStatus(m_fd) : Status();
}

bool Folder::setMode(uint mode) const
{
    return m_fd >= 0 && ::fchmod(m_fd, mode_t(mode & 07777)) == 0;
}

} // namespace PosixFiles
