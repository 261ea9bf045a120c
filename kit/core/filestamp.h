#pragma once
#include <QString>
#include <QtGlobal>

// What a file looked like when it was read: size, modification time and identity (device and
// inode, so a file replaced by a rename counts as changed even with the same size and time).
// Editors compare it before an edit to notice a change made elsewhere.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    quint64 device = 0;
    quint64 inode = 0;

    // The file path leads to (a link the user opened is followed, as reading it does).
    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && size == o.size && mtimeSec == o.mtimeSec &&
               mtimeNsec == o.mtimeNsec && device == o.device && inode == o.inode;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};
