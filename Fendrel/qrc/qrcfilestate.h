// Reading the collection file for the tab: whether it can be used, why not, and what the tab
// says about it. No widgets; the tab is read-only for anything but Ok.
#pragma once
#include "qrcfile.h"

#include <QString>

namespace QrcFileState
{
enum State { Ok, Missing, Unreadable, Unrecognised };

struct Reading {
    State state = Ok;
    QrcDocument document; // what the file holds, for Ok
    QString detail;       // why it cannot be read, for Unreadable
};

// Reads path. An empty file is an empty collection; bytes that hold no collection at all
// (another file under this name) are Unrecognised, so they are never written over.
Reading read(const QString &path);
// What the tab shows about a file it cannot use; empty for Ok.
QString text(State state, const QString &path, const QString &detail);
} // namespace QrcFileState
