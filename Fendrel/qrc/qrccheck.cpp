// Health check of a resource collection as a build script needs it.
#include "qrccheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace QrcCheck
{

QString entryFile(const QString &qrcDir, const QString &path)
{
    if (QFileInfo(path).isAbsolute())
        return QDir::cleanPath(path);
    return QDir::cleanPath(qrcDir + QLatin1Char('/') + path);
}

QString resourcePathOf(const QString &prefix, const QString &name)
{
    QString n = QDir::cleanPath(name);
    while (n.startsWith(QLatin1String("../")))
        n.remove(0, 3);
    const QString joined = QLatin1Char('/') + prefix + QLatin1Char('/') + n;
    return QLatin1String(":/") +
           joined.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QStringList folderFiles(const QString &folder)
{
    // QDir's own filter, as rcc iterates a QDir: no hidden entries, none of the system's.
    const QDir dir(folder);
    QStringList files;
    QDirIterator it(dir, QDirIterator::FollowSymlinks | QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isDir())
            files << dir.relativeFilePath(it.filePath());
    }
    std::sort(files.begin(), files.end());
    return files;
}

namespace
{

// rcc tells languages apart by QLocale's language and country, where a two-letter lang means
// any country: "de" and "de_DE" are two, "de_DE" and "de-DE" one.
QString languageKey(const QString &lang)
{
    if (lang.isEmpty())
        return QString();
    const QLocale locale(lang);
    const int country = lang.size() == 2 ? int(QLocale::AnyCountry) : int(locale.country());
    return QStringLiteral("%1_%2").arg(int(locale.language())).arg(country);
}

template <typename F> void forEachEntry(const QrcDocument &doc, F f)
{
    for (const QrcPrefixEntry &section : doc.prefixes)
        for (const QrcFileEntry &file : section.files)
            f(Entry{section.prefix, section.lang, file.path, file.alias, QString()});
}

} // namespace

Report check(const QrcDocument &doc, const QString &qrcDir)
{
    Tracker tracker;
    tracker.reset(doc, qrcDir);
    return tracker.report();
}

namespace
{
QString parentOf(const QString &path)
{
    return path.left(qMax(0, path.lastIndexOf(QLatin1Char('/'))));
}

bool isAtOrBelow(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

void Tracker::reset(const QrcDocument &doc, const QString &qrcDir, const Listing *resource)
{
    m_doc = doc;
    m_root = QDir::cleanPath(qrcDir);
    m_files.clear();
    if (resource)
        m_files = *resource;
    else
        listTree(m_root + QStringLiteral("/resource"));
    checkEntries();
}

void Tracker::recheck(const QrcDocument &doc)
{
    m_doc = doc;
    checkEntries();
}

void Tracker::listTree(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    m_files.insert(folder, QStringList());
    // As rcc's own walk: hidden entries too, links to folders listed but not entered.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        const QFileInfo &info = it.fileInfo();
        if (info.isDir()) {
            if (!info.isSymLink() && !m_files.contains(path))
                m_files.insert(path, QStringList());
        } else {
            m_files[parentOf(path)] << path;
        }
    }
}

void Tracker::dropTree(const QString &folder)
{
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (isAtOrBelow(it.key(), folder))
            it = m_files.erase(it);
        else
            ++it;
    }
}

void Tracker::foldersChanged(const QStringList &folders)
{
    const QString resourceDir = m_root + QStringLiteral("/resource");
    bool entriesAgain = false;
    for (const QString &changed : folders) {
        const QString folder = QDir::cleanPath(changed);
        if (!isAtOrBelow(folder, resourceDir))
            continue;
        // Entries naming a folder stand for everything below it: they are expanded again.
        for (const QString &dir : qAsConst(m_folderEntries))
            entriesAgain = entriesAgain || isAtOrBelow(folder, dir) || isAtOrBelow(dir, folder);
        const auto named = m_byFolder.constFind(folder);
        if (named != m_byFolder.constEnd()) {
            for (int i : named.value()) {
                const QFileInfo info(entryFile(m_root, m_entries.at(i).path));
                entriesAgain = entriesAgain || info.isDir();
                m_missing[i] = !info.exists();
            }
        }
        const QFileInfo info(folder);
        const bool reached = m_files.contains(folder) || (folder == resourceDir && info.isDir()) ||
                             (m_files.contains(parentOf(folder)) && !info.isSymLink());
        if (!reached)
            continue;
        if (!info.isDir() || (info.isSymLink() && folder != resourceDir)) {
            dropTree(folder);
            continue;
        }
        QStringList files;
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
        QSet<QString> subs;
        for (const QFileInfo &entry : entries) {
            const QString path = folder + QLatin1Char('/') + entry.fileName();
            if (!entry.isDir()) {
                files << path;
            } else if (!entry.isSymLink()) {
                subs.insert(path);
                // A folder that came with its files raised no event of its own here.
                if (!m_files.contains(path))
                    listTree(path);
            }
        }
        m_files.insert(folder, files);
        // Subfolders that are gone, with everything below them.
        QStringList gone;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
            if (parentOf(it.key()) == folder && !subs.contains(it.key()))
                gone << it.key();
        }
        for (const QString &sub : qAsConst(gone))
            dropTree(sub);
    }
    if (entriesAgain)
        checkEntries();
}

void Tracker::checkEntries()
{
    m_entries.clear();
    m_missing.clear();
    m_byFolder.clear();
    m_folderEntries.clear();
    m_named.clear();
    m_names.clear();
    m_duplicates.clear();
    m_outside.clear();
    QHash<QString, int> duplicateIndex;
    QHash<QString, Entry> firstByKey;

    const auto addName = [&](const Entry &e, const QString &name, const QString &file, int entry) {
        const QString rp = resourcePathOf(e.prefix, name);
        m_names << Name{rp, file, entry};
        const QString key = languageKey(e.lang) + QLatin1Char('\n') + rp;
        const auto first = firstByKey.constFind(key);
        if (first == firstByKey.constEnd()) {
            firstByKey.insert(key, e);
            return;
        }
        auto at = duplicateIndex.constFind(key);
        if (at == duplicateIndex.constEnd()) {
            at = duplicateIndex.insert(key, m_duplicates.size());
            m_duplicates << Duplicate{rp, first.value().lang, {first.value()}};
        }
        m_duplicates[at.value()].entries << e;
    };

    forEachEntry(m_doc, [&](const Entry &e) {
        const QString file = entryFile(m_root, e.path);
        const QFileInfo info(file);
        if (!file.startsWith(m_root + QLatin1Char('/')))
            m_outside << e;
        const QString name = e.alias.isEmpty() ? e.path : e.alias;
        const int index = m_entries.size();
        m_entries << e;
        m_missing << !info.exists();
        if (info.isDir()) {
            m_folderEntries << file;
            // rcc names each file below the folder by its file name alone, right under the
            // folder's name: "icons/sub/b.png" becomes "icons/b.png".
            for (const QString &rel : folderFiles(file)) {
                const QString inside = QDir::cleanPath(file + QLatin1Char('/') + rel);
                m_named.insert(inside);
                const QString leaf = rel.section(QLatin1Char('/'), -1);
                Entry child = e;
                child.folder = e.path;
                child.path = e.path + QLatin1Char('/') + rel;
                if (!child.alias.isEmpty())
                    child.alias = e.alias + QLatin1Char('/') + leaf;
                addName(child, name + QLatin1Char('/') + leaf, inside, -1);
            }
        } else {
            // A missing file counts as named too: it is not listed while it is missing, and
            // once it is back it is this entry's.
            m_named.insert(file);
            m_byFolder[parentOf(file)] << index;
            addName(e, name, file, index);
        }
    });
}

Report Tracker::report() const
{
    Report report;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_missing.at(i))
            report.missing << m_entries.at(i);
    }
    report.duplicates = m_duplicates;
    report.outside = m_outside;
    for (const Name &n : m_names) {
        if (n.entry < 0 || !m_missing.at(n.entry))
            report.compiled << qMakePair(n.resourcePath, n.file);
    }
    const int skip = m_root.size() + 1;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        for (const QString &file : it.value()) {
            if (!m_named.contains(file))
                report.notAdded << file.mid(skip);
        }
    }
    report.notAdded.sort();
    return report;
}

QrcDocument withoutMissing(const QrcDocument &doc, const QString &qrcDir, QVector<Entry> *removed)
{
    QrcDocument out = doc;
    for (QrcPrefixEntry &section : out.prefixes) {
        QList<QrcFileEntry> kept;
        for (const QrcFileEntry &file : qAsConst(section.files)) {
            if (QFileInfo::exists(entryFile(qrcDir, file.path)))
                kept << file;
            else if (removed)
                *removed << Entry{section.prefix, section.lang, file.path, file.alias, QString()};
        }
        section.files = kept;
    }
    return out;
}

} // namespace QrcCheck
