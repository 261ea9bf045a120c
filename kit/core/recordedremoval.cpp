#include "recordedremoval.h"
#include "foldertree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
            struct stat st;
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode))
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
    struct stat st;
    if (::lstat(QFile::encodeName(f).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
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
            continue;  // already gone
        if (!FolderTree::isInside(parentC, baseC)) {
            out.failed << Tr::tr("%1（所在文件夹是指向别处的链接）").arg(path);
            continue;
        }
        struct stat st;
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0)
            continue;  // already gone
        if (S_ISDIR(st.st_mode))
            continue;  // a folder now stands there: not what was installed
        if (::unlink(name.constData()) != 0) {
            out.failed << QStringLiteral("%1（%2）").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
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
        struct stat st;
        const QByteArray name = QFile::encodeName(dir);
        if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (::rmdir(name.constData()) == 0)
            out.removed << dir;
    }
    if (QFileInfo(base).isDir())
        out.kept = entriesUnder(base);
    return out.failed.isEmpty();
}
