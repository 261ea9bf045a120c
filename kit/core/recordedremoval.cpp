#include "recordedremoval.h"
#include "foldertree.h"
#include "posixfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{

// Texts of this file, under one context the catalogue tool can see.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RecordedRemoval)
};

QString clean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QSet<QString> listedSet(const InstallerInfoData::UninstallData &record, const QString &recordFile)
{
    QSet<QString> set;
    for (const QString &file : record.installedFiles)
        set.insert(clean(file));
    if (!recordFile.isEmpty())
        set.insert(clean(recordFile));
    return set;
}

// Files, links and special entries under folder, without following links.
QStringList entriesUnder(const QString &folder)
{
    QStringList found;
    QStringList pending{clean(folder)};
    while (!pending.isEmpty()) {
        const QString dir = pending.takeFirst();
        const QStringList names = QDir(dir).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &name : names) {
            const QString path = dir + QLatin1Char('/') + name;
            const PosixFiles::Kind kind = PosixFiles::linkStatus(path).kind;
            if (kind == PosixFiles::Kind::Missing)
                continue;
            if (kind == PosixFiles::Kind::Folder)
                pending << path;
            else
                found << path;
        }
    }
    return found;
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

QStringList RecordedRemoval::unlistedEntries(const QString &folder,
                                             const InstallerInfoData::UninstallData &record,
                                             const QString &recordFile)
{
    const QSet<QString> listed = listedSet(record, recordFile);
    QStringList unlisted;
    for (const QString &path : entriesUnder(folder)) {
        if (!listed.contains(path))
            unlisted << path;
    }
    return unlisted;
}

bool RecordedRemoval::removeListed(const QString &folder,
                                   const InstallerInfoData::UninstallData &record,
                                   const QString &recordFile, Outcome *outcome)
{
    Outcome local;
    Outcome &out = outcome ? *outcome : local;
    out = Outcome();
    out.error = refusal(folder);
    if (!out.error.isEmpty())
        return false;
    const QString base = clean(folder);
    const QString baseC = QFileInfo(base).canonicalFilePath();

    QStringList targets;
    for (const QString &file : record.installedFiles)
        targets << clean(file);
    if (!recordFile.isEmpty())
        targets << clean(recordFile);

    QSet<QString> touchedFolders;
    QSet<QString> done;
    for (const QString &path : qAsConst(targets)) {
        if (done.contains(path) || path == base || !FolderTree::isInside(path, base))
            continue;
        done.insert(path);
        // The folder holding the entry must really be inside: a linked folder on the way
        // could lead anywhere.
        const QString parent = QFileInfo(path).path();
        const QString parentC = QFileInfo(parent).canonicalFilePath();
        if (parentC.isEmpty())
            continue; // already gone
        if (!FolderTree::isInside(parentC, baseC)) {
            out.failed << Tr::tr("%1（所在文件夹是指向别处的链接）").arg(path);
            continue;
        }
        const PosixFiles::Kind kind = PosixFiles::linkStatus(path).kind;
        if (kind == PosixFiles::Kind::Missing)
            continue; // already gone
        if (kind == PosixFiles::Kind::Folder)
            continue; // a folder now stands there: not what was installed
        if (!PosixFiles::removeFile(path)) {
            out.failed << QStringLiteral("%1（%2）")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            continue;
        }
        out.removed << path;
        touchedFolders.insert(parent);
    }

    // Folders left empty, deepest first, walking up to the folder itself.
    QSet<QString> candidates;
    for (QString dir : qAsConst(touchedFolders)) {
        while (FolderTree::isInside(dir, base)) {
            candidates.insert(dir);
            if (dir == base)
                break;
            dir = QFileInfo(dir).path();
        }
    }
    QStringList ordered = candidates.values();
    std::sort(ordered.begin(), ordered.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString &dir : qAsConst(ordered)) {
        if (PosixFiles::linkStatus(dir).kind != PosixFiles::Kind::Folder)
            continue;
        if (PosixFiles::removeFolder(dir))
            out.removed << dir;
    }
    if (QFileInfo(base).isDir())
        out.kept = entriesUnder(base);
    return out.failed.isEmpty();
}
