#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The kit's file-system calls below Qt: entries read and changed without following links,
// modes and times kept, renames in one step, data streamed by descriptor. posixfiles_unix.cpp
// implements them (the build picks it); every call that fails leaves its reason in errno.
namespace PosixFiles
{

enum class Kind { Missing, File, Folder, Link, Other };

struct Status {
    Kind kind = Kind::Missing;
    uint mode = 0; // permission, set-id and sticky bits (07777)
    qint64 size = 0;
    qint64 atimeSec = 0;
    qint64 atimeNsec = 0;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    qint64 ctimeSec = 0; // the last change of data or metadata; not settable
    qint64 ctimeNsec = 0;
    quint64 device = 0; // with inode: the same entry under two names
    quint64 inode = 0;
};

// The entry itself; a link is not followed. Kind Missing when it cannot be read.
Status linkStatus(const QString &path);
// What path leads to, links followed.
Status status(const QString &path);
// The target text of a link, however long; empty when path is no link.
QString readLink(const QString &path);
[[nodiscard]] bool makeLink(const QString &target, const QString &path);
// rename(2): replaces an existing file or link at to in one step.
[[nodiscard]] bool renameEntry(const QString &from, const QString &to);
[[nodiscard]] bool removeFile(const QString &path);
[[nodiscard]] bool makeFolder(const QString &path, uint mode);
[[nodiscard]] bool removeFolder(const QString &path);
[[nodiscard]] bool setMode(const QString &path, uint mode);
// The 0777 bits (not for a link) and the times of st onto path; best effort, as `cp -a` on a
// file system that cannot hold them.
void applyStatus(const QString &path, const Status &st, bool isLink);
// Makes a new folder from a template ending in "XXXXXX"; its path, or empty.
QString makeTempFolder(const QString &pathTemplate);
// Names in folder (without "." and ".."), in the order the system gives them.
QStringList entryNames(const QString &folder);

// Copies the rest of descriptor in into descriptor out.
[[nodiscard]] bool copyDescriptor(int in, int out);
// The same in the kernel without passing the bytes through this process (copy_file_range,
// else sendfile, else reads and writes); *copied is the number of bytes written.
[[nodiscard]] bool copyDescriptorData(int in, int out, qint64 *copied);
// The same, handing every piece that is written to take, in order, so that a digest of the
// copy needs no second read of either file. For a file of more than one block take runs on a
// thread of its own while the copy goes on; it has returned for every piece when this does.
[[nodiscard]] bool copyDescriptor(int in, int out,
                                  const std::function<void(const char *, qint64)> &take);
// Creates dst, which must not exist yet, with src's bytes, the 0777 bits of st and its times.
// For a folder that is renamed into place whole: no temporary name per file. A failed copy
// removes what it made; failedStep then tells which part failed.
enum class CopyStep { OpenSource, CreateTarget, CopyData };
[[nodiscard]] bool copyToNewFile(const QString &src, const QString &dst, const Status &st,
                                 CopyStep *failedStep = nullptr);

// The process's umask, read without changing it; 0777 when the system does not tell.
uint creationMask();
// Id of the user this process runs as.
uint userId();
// True when no process with that id exists (any more).
[[nodiscard]] bool processGone(qint64 pid);
// Flushes the data of the file at path to the disk.
[[nodiscard]] bool syncToDisk(const QString &path);

// Why the last failed call failed, as far as callers tell reasons apart (ErrorText::lastFailure
// gives the text users read).
enum class Failure { Other, Missing, AccessDenied };
Failure lastFailure();

// Read-only descriptor (close on exec), or -1.
int openReadOnly(const QString &path);
// The same, refusing a link at path itself (ELOOP).
int openReadNoFollow(const QString &path);
// The 0777 bits and the times of st onto the open file fd; best effort, as applyStatus.
void applyToDescriptor(int fd, const Status &st);
// Only the times of st onto the open file fd (futimens); best effort.
void applyTimesToDescriptor(int fd, const Status &st);
void closeDescriptor(int fd);
// Up to max bytes from the start of the file; false on a read error.
[[nodiscard]] bool readStart(int fd, QByteArray *content, int max);
// An exclusive advisory lock (flock) without waiting; it ends with the descriptor.
[[nodiscard]] bool tryLockExclusive(int fd);

// Writes all of data; false on a failed or short write.
[[nodiscard]] bool writeDescriptor(int fd, const QByteArray &data);
// Hands the whole file behind fd, from its start, to take in chunks; false on a read error.
[[nodiscard]] bool readDescriptor(int fd, const std::function<void(const char *, qint64)> &take);
[[nodiscard]] bool syncDescriptor(int fd);
// close(2) of a descriptor written to; false (errno set) when the last data could not be kept.
[[nodiscard]] bool closeWritten(int fd);
Status descriptorStatus(int fd);

// A folder held open by descriptor. Everything below it is named relative to it, and a child
// folder is opened only when the entry itself is a folder: a name swapped for a link while a
// walk runs is refused, never followed, and what is removed or created stays in this folder.
class Folder
{
public:
    Folder() = default;
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // The folder path leads to; links in path are followed (the place the caller named).
    static Folder open(const QString &path);
    [[nodiscard]] bool isValid() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }

    // The child folder name; invalid (errno ELOOP or ENOTDIR) when name is a link or no folder.
    Folder child(const QString &name) const;
    // The folder reached by parts ("lib", "deep"), each step refusing a link.
    Folder below(const QStringList &parts) const;
    Status entryStatus(const QString &name) const; // the entry itself, not followed
    QStringList entryNames() const;
    [[nodiscard]] bool makeFolder(const QString &name, uint mode) const;
    // unlinkat: a link is removed itself, never what it names; a folder is never removed.
    [[nodiscard]] bool removeFile(const QString &name) const;
    // An empty folder only.
    [[nodiscard]] bool removeFolder(const QString &name) const;
    // renameat within this folder: an entry at to (a link too) is replaced, never followed.
    [[nodiscard]] bool rename(const QString &from, const QString &to) const;
    [[nodiscard]] bool makeLink(const QString &target, const QString &name) const;
    QString readLink(const QString &name) const;
    // A new file, created exclusively and never through a link, open for reading and
    // writing; descriptor or -1. The process's umask applies to mode.
    int createFile(const QString &name, uint mode) const;
    // The same, with the 0777 bits of mode exactly: set at creation, and set again only when
    // mode has bits of takenAway (bitsTakenAtCreation, known for a whole copy).
    int createFileWithMode(const QString &name, uint mode, uint takenAway) const;
    // The bits creation takes away from a new file's mode here: those of umaskBits (see
    // creationMask), or all when the folder has a default ACL or cannot tell.
    uint bitsTakenAtCreation(uint umaskBits) const;
    // A file opened for reading, or for appending, without following a link at name.
    int openRead(const QString &name) const;
    int openAppend(const QString &name) const;
    void setTimes(const QString &name, const Status &st) const;
    // The folder itself: its status, and its 07777 bits.
    Status status() const;
    [[nodiscard]] bool setMode(uint mode) const;

private:
    explicit Folder(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace PosixFiles
