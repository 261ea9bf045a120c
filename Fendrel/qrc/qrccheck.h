#pragma once
#include "qrcfile.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Health of a resource collection as a build script needs it: entries whose file is gone,
// resource paths given twice, entries outside the collection's folder, and files of the
// collection's "resource" folder that no entry names. Reads the disk, never writes.
namespace QrcCheck
{

struct Entry {
    QString prefix;
    QString lang;
    QString path; // as written in the collection
    QString alias;
};

struct Duplicate {
    QString resourcePath; // ":/prefix/name"
    QString lang;
    QVector<Entry> entries; // every entry that gives that path, in document order
};

struct Report {
    QVector<Entry> missing;
    QVector<Duplicate> duplicates;
    QVector<Entry> outside;
    QStringList notAdded; // paths relative to the collection's folder, sorted
    bool healthy() const
    {
        return missing.isEmpty() && duplicates.isEmpty() && outside.isEmpty() && notAdded.isEmpty();
    }
};

// qrcDir is the folder holding the collection; entry paths are relative to it unless absolute.
Report check(const QrcDocument &doc, const QString &qrcDir);

// The collection without the entries whose file is missing; removed receives them.
QrcDocument withoutMissing(const QrcDocument &doc, const QString &qrcDir,
                           QVector<Entry> *removed = nullptr);

// Absolute, cleaned path of an entry's file.
QString entryFile(const QString &qrcDir, const QString &path);

} // namespace QrcCheck
