#pragma once
#include "qrcfile.h"

#include <QByteArray>

// Writes an edited collection over the bytes of the file it was read from, so that only the
// lines of the elements that changed change: an entry kept as it was keeps its line byte for
// byte, a removed entry takes its line with it, a new one gets a line of its own in its
// prefix's indentation, and everything else (declaration, DOCTYPE, comments, blank lines,
// line ending) stays as it is.
//
// Entries are matched to the file by their line (QrcFileEntry::line, QrcPrefixEntry::line),
// as read from original; an entry without one is new. Comment lines go with the entry that
// follows them when it moves, and stay in place when it is removed.
namespace QrcLineWriter
{
// Whether the collection read from original has each <qresource>, </qresource> and <file>
// element on a line of its own, so that it can be edited line by line.
bool canEditLines(const QByteArray &original);

// doc written over original. A new (empty) file, or one whose layout cannot be edited line
// by line, is written in QrcFile::write's layout.
QByteArray write(const QByteArray &original, const QrcDocument &doc);
} // namespace QrcLineWriter
