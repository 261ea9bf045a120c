#include "recordedremoval.h"
#include "errortext.h"
#include "foldertree.h"
#include "posixfiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace
{

using PosixFiles::Folder;
using PosixFiles::Kind;

// Texts of this file, under one context the catalogue tool can see.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RecordedRemoval)
};

QString clean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The spellings of folder under which record entries may appear.
QStringList spellings(const QString &folder, const InstallerInfoData::UninstallData &record)
{
    QStringList names;
    for (const QString &s :
         {clean(folder), QFileInfo(folder).canonicalFilePath(),
          record.installPath.isEmpty() ? QString() : clean(record.installPath)}) {
        if (!s.isEmpty() && !names.contains(s))
            names << s;
    }
    return names;
}

QString relativeTo(const QStringList &bases, const QString &path)
{
    const QString p = clean(path);
    for (const QString &base : bases) {
        const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
        if (p.startsWith(prefix) && p.size() > prefix.size())
            return p.mid(prefix.size());
    }
    return QString();
}

// Entries below root other than folders, as relative paths, walked breadth first in name
// order through descriptors.
QStringList entriesBelow(const Folder &root)
{
    QStringList found;
    QStringList pending{QString()};
    while (!pending.isEmpty()) {
        const QString rel = pending.takeFirst();
        const Folder dir = root.below(rel.isEmpty() ? QStringList() : rel.split(QLatin1Char('/')));
        if (!dir.isValid())
            continue;
        QStringList names = dir.entryNames();
        std::sort(names.begin(), names.end());
        for (const QString &name : qAsConst(names)) {
            const QString path = rel.isEmpty() ? name : rel + QLatin1Char('/') + name;
            const Kind kind = dir.entryStatus(name).kind;
            if (kind == Kind::Missing)
                continue;
            if (kind == Kind::Folder)
                pending << path;
            else
                found << path;
        }
    }
    return found;
}

// Folders opened once per run of entries in the same folder.
class FolderCache
{
public:
    explicit FolderCache(const Folder &root) : m_root(root) {}
    const Folder &at(const QString &dirRel)
    {
        if (!m_valid || dirRel != m_rel) {
            m_rel = dirRel;
            m_dir = m_root.below(dirRel.isEmpty() ? QStringList() : dirRel.split(QLatin1Char('/')));
            m_err = errno;
            m_valid = true;
        }
        errno = m_err;
        return m_dir;
    }

private:
    const Folder &m_root;
    Folder m_dir;
    QString m_rel;
    int m_err = 0;
    bool m_valid = false;
};

QString dirOf(const QString &rel)
{
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : rel.left(slash);
}

QString leafOf(const QString &rel)
{
    return rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
}

// A free "<name>.user-<date>" beside name.
QString asideName(const Folder &dir, const QString &name)
{
    const QString base =
        name + QStringLiteral(".user-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString candidate = base;
    for (int n = 2; dir.entryStatus(candidate).kind != Kind::Missing; ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

// A folder installed read-only (0555, as the package had it) must let its owner remove
// entries; false when it was writable already or cannot be made so.
bool makeWritable(const Folder &dir)
{
    if (errno != EACCES && errno != EPERM)
        return false;
    const int err = errno;
    const PosixFiles::Status st = dir.status();
    if (st.kind != Kind::Folder || (st.mode & 0700) == 0700 || !dir.setMode(st.mode | 0700)) {
        errno = err;
        return false;
    }
    return true;
}

} // namespace

QString RecordedRemoval::refusal(const QString &folder)
{
    const QString f = clean(folder);
    if (folder.isEmpty() || FolderTree::isProtectedFolder(f))
        return Tr::tr("不会删除主目录、根目录或包含主目录的文件夹中的文件：%1").arg(f);
    if (PosixFiles::linkStatus(f).kind != PosixFiles::Kind::Folder)
        return Tr::tr("不是文件夹：%1").arg(f);
    return QString();
}

QString RecordedRemoval::relativeEntry(const QString &folder,
                                       const InstallerInfoData::UninstallData &record,
                                       const QString &path)
{
    return relativeTo(spellings(folder, record), path);
}

QString RecordedRemoval::temporaryName(const QString &name)
{
    return QLatin1Char('.') + name + QStringLiteral(".pavane-new");
}

InstallerInfoData::FileDigest RecordedRemoval::digestOf(int fd)
{
    InstallerInfoData::FileDigest digest;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    if (!PosixFiles::readDescriptor(fd, [&](const char *data, qint64 n) {
            hash.addData(QByteArray::fromRawData(data, int(n)));
            size += n;
        }))
        return digest;
    digest.size = size;
    digest.sha256 = hash.result().toHex();
    return digest;
}

QStringList RecordedRemoval::unlistedEntries(const QString &folder,
                                             const InstallerInfoData::UninstallData &record,
                                             const QString &recordFile)
{
    const QStringList bases = spellings(folder, record);
    QSet<QString> listed;
    auto add = [&](const QString &path) {
        const QString rel = path.isEmpty() ? QString() : relativeTo(bases, path);
        if (rel.isEmpty())
            return;
        listed.insert(rel);
        const QString dir = dirOf(rel);
        const QString temp = temporaryName(leafOf(rel));
        listed.insert(dir.isEmpty() ? temp : dir + QLatin1Char('/') + temp);
    };
    for (const QString &file : record.installedFiles)
        add(file);
    if (!recordFile.isEmpty())
        add(recordFile);
    const Folder root = Folder::open(clean(folder));
    QStringList unlisted;
    if (!root.isValid())
        return unlisted;
    const QString base = clean(folder);
    for (const QString &rel : entriesBelow(root)) {
        if (!listed.contains(rel))
            unlisted << base + QLatin1Char('/') + rel;
    }
    return unlisted;
}

bool RecordedRemoval::removeListed(const QString &folder,
                                   const InstallerInfoData::UninstallData &record,
                                   const QString &recordFile, Outcome *outcome,
                                   const QStringList &lastFiles, ChangedFiles changed)
{
    Outcome local;
    Outcome &out = outcome ? *outcome : local;
    out = Outcome();
    out.error = refusal(folder);
    if (!out.error.isEmpty())
        return false;
    const QString base = clean(folder);
    const Folder root = Folder::open(base);
    if (!root.isValid()) {
        out.error = Tr::tr("无法打开文件夹：%1（%2）").arg(base, ErrorText::lastFailure());
        return false;
    }
    const QStringList bases = spellings(folder, record);
    auto shown = [&](const QString &rel) { return base + QLatin1Char('/') + rel; };

    QStringList firstRels;
    QStringList lastRels;
    QSet<QString> seen;
    QHash<QString, InstallerInfoData::FileDigest> digests;
    for (const QString &path : lastFiles + QStringList{recordFile}) {
        const QString rel = path.isEmpty() ? QString() : relativeTo(bases, path);
        if (!rel.isEmpty() && !seen.contains(rel)) {
            seen.insert(rel);
            lastRels << rel;
        }
    }
    for (const QString &path : record.installedFiles) {
        const QString rel = path.isEmpty() ? QString() : relativeTo(bases, path);
        if (rel.isEmpty() || seen.contains(rel))
            continue; // outside the folder: never touched
        seen.insert(rel);
        firstRels << rel;
        const auto digest = record.digests.constFind(path);
        if (digest != record.digests.constEnd())
            digests.insert(rel, *digest);
    }

    QSet<QString> changedRels;
    // Removes one entry (and its temporary name) through the folder that holds it.
    auto removeEntry = [&](FolderCache &cache, const QString &rel) {
        const QString leaf = leafOf(rel);
        const Folder &dir = cache.at(dirOf(rel));
        if (!dir.isValid()) {
            if (errno == ELOOP || errno == ENOTDIR)
                out.failed << Tr::tr("%1（所在文件夹是指向别处的链接）").arg(shown(rel));
            else if (errno != ENOENT)
                out.failed << Tr::tr("%1（%2）").arg(shown(rel), ErrorText::lastFailure());
            return; // ENOENT: already gone
        }
        // A temporary name of the entry, left by an install that was stopped.
        const QString temp = temporaryName(leaf);
        const QString tempShown = shown(dirOf(rel).isEmpty() ? temp : dirOf(rel) + '/' + temp);
        const Kind tempKind = dir.entryStatus(temp).kind;
        if (tempKind != Kind::Missing && tempKind != Kind::Folder) {
            if (dir.removeFile(temp))
                out.removed << tempShown;
            else
                out.failed << Tr::tr("%1（%2）").arg(tempShown, ErrorText::lastFailure());
        }
        const PosixFiles::Status st = dir.entryStatus(leaf);
        if (st.kind == Kind::Missing || st.kind == Kind::Folder)
            return; // gone, or a folder now stands there: not what was installed
        const auto digest = digests.constFind(rel);
        if (st.kind == Kind::File && digest != digests.constEnd() && digest->isValid()) {
            bool same = st.size == digest->size;
            if (same) {
                const int fd = dir.openRead(leaf);
                same = fd >= 0 && digestOf(fd) == *digest;
                if (fd >= 0)
                    PosixFiles::closeDescriptor(fd);
            }
            if (!same) {
                changedRels.insert(rel);
                if (changed == KeepChanged) {
                    out.changed << shown(rel);
                    return;
                }
                const QString aside = asideName(dir, leaf);
                if (!dir.rename(leaf, aside)) {
                    out.failed << Tr::tr("%1（%2）").arg(shown(rel), ErrorText::lastFailure());
                    return;
                }
                out.changed << shown(rel);
                const QString asideRel = dirOf(rel).isEmpty() ? aside : dirOf(rel) + '/' + aside;
                out.setAside << shown(asideRel);
                changedRels.insert(asideRel);
                return;
            }
        }
        if (!dir.removeFile(leaf) && !(makeWritable(dir) && dir.removeFile(leaf))) {
            out.failed << Tr::tr("%1（%2）").arg(shown(rel), ErrorText::lastFailure());
            return;
        }
        out.removed << shown(rel);
    };

    {
        FolderCache cache(root);
        for (const QString &rel : qAsConst(firstRels))
            removeEntry(cache, rel);
    }

    // Folders below that hold listed entries, deepest first, once they are empty: a run that
    // was stopped after some of them leaves nothing a second run would trip on.
    QSet<QString> folders;
    for (const QString &rel : qAsConst(firstRels) + lastRels) {
        for (QString dir = dirOf(rel); !dir.isEmpty(); dir = dirOf(dir))
            folders.insert(dir);
    }
    for (const QString &path : record.installedFolders) {
        for (QString dir = path.isEmpty() ? QString() : relativeTo(bases, path); !dir.isEmpty();
             dir = dirOf(dir))
            folders.insert(dir);
    }
    QStringList ordered = folders.values();
    std::sort(ordered.begin(), ordered.end(), [](const QString &a, const QString &b) {
        const int da = a.count(QLatin1Char('/'));
        const int db = b.count(QLatin1Char('/'));
        return da != db ? da > db : a < b;
    });
    {
        FolderCache cache(root);
        for (const QString &rel : qAsConst(ordered)) {
            const Folder &parent = cache.at(dirOf(rel));
            if (parent.isValid() && parent.entryStatus(leafOf(rel)).kind == Kind::Folder &&
                (parent.removeFolder(leafOf(rel)) ||
                 (makeWritable(parent) && parent.removeFolder(leafOf(rel)))))
                out.removed << shown(rel);
        }
    }

    if (out.failed.isEmpty()) {
        FolderCache cache(root);
        for (const QString &rel : qAsConst(lastRels))
            removeEntry(cache, rel);
        // The folder itself, through its parent, when nothing is left in it.
        if (out.failed.isEmpty() && root.entryNames().isEmpty()) {
            const QFileInfo info(base);
            const Folder parent = Folder::open(info.path());
            if (parent.isValid() && parent.removeFolder(info.fileName()))
                out.removed << base;
        }
    }
    const Folder after = Folder::open(base);
    if (after.isValid()) {
        for (const QString &rel : entriesBelow(after)) {
            if (!changedRels.contains(rel))
                out.kept << shown(rel);
        }
    }
    return out.failed.isEmpty();
}
