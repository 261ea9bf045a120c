#pragma once
#include "qrcfile.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Health of a resource collection as a build script needs it, with names expanded as rcc
// expands them (a folder entry stands for the files inside it): entries whose file is gone,
// resource paths given twice, and files of the collection's "resource" folder that nothing
// names. Entries outside the collection's folder are reported too, but rcc compiles them, so
// they do not make it unhealthy. Reads the disk, never writes.
namespace QrcCheck
{

struct Entry {
    QString prefix;
    QString lang;
    QString path; // as written in the collection
    QString alias;
    QString folder; // for a file reached through a folder entry: that entry's path
};

struct Duplicate {
    QString resourcePath; // ":/prefix/name"
    QString lang;
    // Every entry that gives that path, in document order; a file reached through a folder
    // entry has the folder's path followed by the file's path inside it.
    QVector<Entry> entries;
};

struct Report {
    QVector<Entry> missing;
    QVector<Duplicate> duplicates;
    QVector<Entry> outside; // a finding of its own: rcc compiles these
    QStringList notAdded;   // paths relative to the collection's folder, sorted
    // What rcc compiles: resource path and absolute file, in the order rcc meets them.
    QVector<QPair<QString, QString>> compiled;
    [[nodiscard]] bool healthy() const
    {
        return missing.isEmpty() && duplicates.isEmpty() && notAdded.isEmpty();
    }
    int problems() const { return missing.size() + duplicates.size() + notAdded.size(); }
};

// qrcDir is the folder holding the collection; entry paths are relative to it unless absolute.
Report check(const QrcDocument &doc, const QString &qrcDir);

// The collection without the entries whose file is missing; removed receives them.
QrcDocument withoutMissing(const QrcDocument &doc, const QString &qrcDir,
                           QVector<Entry> *removed = nullptr);

// Absolute, cleaned path of an entry's file.
QString entryFile(const QString &qrcDir, const QString &path);

// The resource path rcc gives a name (alias, else path) under a prefix: the prefix with one
// slash on each side, the name cleaned and without its leading "../", empty segments dropped.
QString resourcePathOf(const QString &prefix, const QString &name);

// The files rcc compiles for a folder entry, relative to it, sorted: every file below it,
// links followed, hidden ones left out. rcc names each by its file name alone.
QStringList folderFiles(const QString &folder);

} // namespace QrcCheck
