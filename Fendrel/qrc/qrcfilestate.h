// Reading the collection file for the tab: whether it can be used, why not, and what the tab
// says about it. No widgets; the tab is read-only for anything but Ok.
#pragma once
#include "qrcfile.h"

#include <QString>

namespace QrcFileState
{
// Conflicted and Damaged files are shown as far as they could be read, but never written.
enum State { Ok, Missing, Unreadable, Unrecognised, Conflicted, Damaged };

struct Reading {
    State state = Ok;
    QrcDocument document; // what the file holds, for Ok; what could be read of it otherwise
    QByteArray bytes;     // the file's bytes, for Ok, Conflicted and Damaged
    QString detail;       // why it cannot be read, for Unreadable; the lines concerned otherwise
};

// Reads path. An empty file is an empty collection; bytes that hold no collection at all
// (another file under this name) are Unrecognised, so they are never written over. A file
// with merge-conflict markers is Conflicted; one the XML reader refuses is Damaged unless
// the line rules read an entry from every line that looks like one.
Reading read(const QString &path);
// The same for bytes already read.
Reading readBytes(const QByteArray &data);
// Whether a state still shows the file's entries (Ok, Conflicted, Damaged).
[[nodiscard]] inline bool showsEntries(State state)
{
    return state == Ok || state == Conflicted || state == Damaged;
}
// What the tab shows about a file it cannot use; empty for Ok.
QString text(State state, const QString &path, const QString &detail);
} // namespace QrcFileState
