#pragma once
#include "qrcfile.h"

#include <QHash>
#include <QPair>
#include <QSet>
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

// The files below a collection's "resource" folder as check() counts them: for each folder the
// walk reaches (it does not follow links to folders, hidden folders included), the files right
// in it, hidden ones too. Keys and files are absolute, cleaned paths.
using Listing = QHash<QString, QStringList>;

// The check of one collection kept up to date while folders of its resource folder change:
// a changed folder is listed again and only the entries whose file lies in it are looked at
// again, so a change costs a walk of that folder instead of the whole tree and a look at
// every entry. Its report is always the one check() would give for the same disk.
class Tracker
{
public:
    // Checks doc; resource is the listing of <qrcDir>/resource, or null to walk the folder.
    void reset(const QrcDocument &doc, const QString &qrcDir, const Listing *resource = nullptr);
    // The same collection read again: the entries are checked, the listing is kept.
    void recheck(const QrcDocument &doc);
    // Folders whose content changed (their files, or their subfolders) are listed again; a
    // folder that is gone takes its subfolders with it.
    void foldersChanged(const QStringList &folders);
    Report report() const;
    const Listing &listing() const { return m_files; }

private:
    struct Name {
        QString resourcePath;
        QString file;
        int entry; // the entry whose existence decides whether rcc compiles it; -1: always
    };
    void checkEntries();
    void listTree(const QString &folder);
    void dropTree(const QString &folder);

    QrcDocument m_doc;
    QString m_root;
    QVector<Entry> m_entries;
    QVector<bool> m_missing; // per entry of m_entries
    // Entries naming a file (or nothing yet), by the folder that file is in.
    QHash<QString, QVector<int>> m_byFolder;
    QStringList m_folderEntries; // entries naming a folder: the folders
    QSet<QString> m_named;
    QVector<Name> m_names;
    QVector<Duplicate> m_duplicates;
    QVector<Entry> m_outside;
    Listing m_files;
};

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
