#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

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
    quint64 device = 0; // with inode: the same entry under two names
    quint64 inode = 0;
};

// The entry itself; a link is not followed. Kind Missing when it cannot be read.
Status linkStatus(const QString &path);
// What path leads to, links followed.
Status status(const QString &path);
// The target text of a link, however long; empty when path is no link.
QString readLink(const QString &path);
bool makeLink(const QString &target, const QString &path);
// rename(2): replaces an existing file or link at to in one step.
bool renameEntry(const QString &from, const QString &to);
bool removeFile(const QString &path);
bool makeFolder(const QString &path, uint mode);
bool removeFolder(const QString &path);
bool setMode(const QString &path, uint mode);
// The 0777 bits (not for a link) and the times of st onto path; best effort, as `cp -a` on a
// file system that cannot hold them.
void applyStatus(const QString &path, const Status &st, bool isLink);
// Makes a new folder from a template ending in "XXXXXX"; its path, or empty.
QString makeTempFolder(const QString &pathTemplate);
// Names in folder (without "." and ".."), in the order the system gives them.
QStringList entryNames(const QString &folder);

// Copies the rest of descriptor in into descriptor out.
bool copyDescriptor(int in, int out);
// Creates dst, which must not exist yet, with src's bytes, the 0777 bits of st and its times.
// For a folder that is renamed into place whole: no temporary name per file. A failed copy
// removes what it made; failedStep then tells which part failed.
enum class CopyStep { OpenSource, CreateTarget, CopyData };
bool copyToNewFile(const QString &src, const QString &dst, const Status &st,
                   CopyStep *failedStep = nullptr);

// Id of the user this process runs as.
uint userId();
// True when no process with that id exists (any more).
bool processGone(qint64 pid);
// Flushes the data of the file at path to the disk.
bool syncToDisk(const QString &path);

// Why the last failed call failed, as far as callers tell reasons apart (ErrorText::lastFailure
// gives the text users read).
enum class Failure { Other, Missing, AccessDenied };
Failure lastFailure();

// Read-only descriptor (close on exec), or -1.
int openReadOnly(const QString &path);
void closeDescriptor(int fd);
// Up to max bytes from the start of the file; false on a read error.
bool readStart(int fd, QByteArray *content, int max);
// An exclusive advisory lock (flock) without waiting; it ends with the descriptor.
bool tryLockExclusive(int fd);

} // namespace PosixFiles
