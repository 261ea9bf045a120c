#include "foldertree.h"
#include "errortext.h"
#include "filecopy.h"
#include "posixfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace
{

using PosixFiles::Kind;
using PosixFiles::Status;

// Texts of this file, under one context the catalogue tool can see.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FolderTree)
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QString lastError()
{
    return ErrorText::fromErrno(errno);
}

QString readLink(const QString &path)
{
    return PosixFiles::readLink(path);
}

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Mode bits and times of st onto path; best effort, as `cp -a` on a file system that cannot
// hold them. Set-id and sticky bits are not carried over into a copy.
void applyMeta(const QString &path, const Status &st, bool isLink)
{
    PosixFiles::applyStatus(path, st, isLink);
}

// A name beside path that nothing uses yet.
QString freeSiblingName(const QString &path, const QString &tag)
{
    const QFileInfo info(path);
    for (;;) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                  QLatin1Char('.') + tag + QLatin1Char('-') +
                                  QString::number(QRandomGenerator::global()->generate(), 36);
        if (PosixFiles::linkStatus(candidate).kind == Kind::Missing)
            return candidate;
    }
}

// How entries reach their names in the target.
enum class Placement {
    // Each file and link is made under a free name and renamed over the old entry.
    ReplaceEach,
    // The target folder is new and renamed into place whole later: entries are written
    // straight under their names.
    InPlace,
};

bool copyLink(const QString &src, const QString &dst, const Status &st, Placement placement,
              QString *error)
{
    const QString target = readLink(src);
    if (target.isEmpty())
        return fail(error, Tr::tr("无法读取链接：%1（%2）").arg(src, lastError()));
    if (placement == Placement::InPlace) {
        if (!PosixFiles::makeLink(target, dst))
            return fail(error, Tr::tr("无法创建链接：%1（%2）").arg(dst, lastError()));
        applyMeta(dst, st, true);
        return true;
    }
    if (PosixFiles::linkStatus(dst).kind == Kind::Folder)
        return fail(error, Tr::tr("目标位置已有同名文件夹：%1").arg(dst));
    // Made under a free name and renamed over dst, so an existing entry is replaced whole.
    const QString temp = freeSiblingName(dst, QStringLiteral("link"));
    if (!PosixFiles::makeLink(target, temp))
        return fail(error, Tr::tr("无法创建链接：%1（%2）").arg(dst, lastError()));
    if (!PosixFiles::renameEntry(temp, dst)) {
        const QString why = lastError();
        // Already failing: the temporary link goes if it can.
        (void)PosixFiles::removeFile(temp);
        return fail(error, Tr::tr("无法创建链接：%1（%2）").arg(dst, why));
    }
    applyMeta(dst, st, true);
    return true;
}

bool copyFile(const QString &src, const QString &dst, const Status &st, Placement placement,
              QString *error)
{
    if (placement == Placement::InPlace) {
        PosixFiles::CopyStep step = PosixFiles::CopyStep::CopyData;
        if (PosixFiles::copyToNewFile(src, dst, st, &step))
            return true;
        // The texts of the file copy that replaces (FileCopy::copyFile).
        const QString why = lastError();
        switch (step) {
        case PosixFiles::CopyStep::OpenSource:
            return fail(error, QCoreApplication::translate("QGlobalPath", "无法读取文件：%1（%2）")
                                   .arg(QDir::toNativeSeparators(src), why));
        case PosixFiles::CopyStep::CreateTarget:
            return fail(error,
                        QCoreApplication::translate("QGlobalPath", "无法在 %1 中写入新文件（%2）")
                            .arg(QDir::toNativeSeparators(QFileInfo(dst).absolutePath()), why));
        case PosixFiles::CopyStep::CopyData:
            break;
        }
        return fail(error, QCoreApplication::translate("QGlobalPath", "复制文件失败：%1（%2）")
                               .arg(QDir::toNativeSeparators(dst), why));
    }
    if (!FileCopy::copyFile(src, dst, true, error))
        return false;
    applyMeta(dst, st, false);
    return true;
}

bool copyContents(const QString &src, const QString &dst, Placement placement, QString *error)
{
    QStringList names = PosixFiles::entryNames(src);
    std::sort(names.begin(), names.end());
    for (const QString &name : qAsConst(names)) {
        const QString s = src + QLatin1Char('/') + name;
        const QString d = dst + QLatin1Char('/') + name;
        const Status st = PosixFiles::linkStatus(s);
        switch (st.kind) {
        case Kind::Missing:
            return fail(error, Tr::tr("无法读取：%1（%2）").arg(s, lastError()));
        case Kind::Link:
            if (!copyLink(s, d, st, placement, error))
                return false;
            break;
        case Kind::Folder: {
            const Kind existing =
                placement == Placement::InPlace ? Kind::Missing : PosixFiles::linkStatus(d).kind;
            if (existing != Kind::Missing) {
                if (existing != Kind::Folder)
                    return fail(error, Tr::tr("目标位置已有同名文件或链接：%1").arg(d));
            } else if (!PosixFiles::makeFolder(d, 0700)) {
                return fail(error, Tr::tr("无法创建文件夹：%1（%2）").arg(d, lastError()));
            }
            if (!copyContents(s, d, placement, error))
                return false;
            // The folder's own mode and time last: a read-only folder is filled first.
            applyMeta(d, st, false);
            break;
        }
        case Kind::File:
            if (!copyFile(s, d, st, placement, error))
                return false;
            break;
        case Kind::Other:
            break; // sockets, pipes, devices
        }
    }
    return true;
}

// The checks and the copy of copyTree and copyIntoNewFolder.
bool copyTreeAs(const QString &src, const QString &dst, FolderTree::OutwardLinks links,
                Placement placement, QString *error)
{
    const QString from = absoluteClean(src);
    const QString to = absoluteClean(dst);
    const Status st = PosixFiles::status(from);
    if (st.kind != Kind::Folder)
        return fail(error, Tr::tr("源文件夹不存在：%1").arg(from));
    const QString fromC = QFileInfo(from).canonicalFilePath();
    // The target's nearest existing folder tells where it really is.
    QString probe = to;
    QString rest;
    while (!QFileInfo::exists(probe) && QFileInfo(probe).path() != probe) {
        rest = rest.isEmpty() ? QFileInfo(probe).fileName()
                              : QFileInfo(probe).fileName() + QLatin1Char('/') + rest;
        probe = QFileInfo(probe).path();
    }
    const QString resolved =
        QDir::cleanPath(QFileInfo(probe).canonicalFilePath() + QLatin1Char('/') + rest);
    if (FolderTree::isInside(to, from) || FolderTree::isInside(resolved, fromC))
        return fail(error, Tr::tr("目标文件夹位于源文件夹之内：%1").arg(to));
    if (links == FolderTree::RefuseOutwardLinks) {
        const QStringList outward = FolderTree::outwardLinks(from);
        if (!outward.isEmpty())
            return fail(error, Tr::tr("以下链接指向 %1 之外，未复制任何文件：\n%2")
                                   .arg(from, outward.join(QLatin1Char('\n'))));
    }
    if (!FileCopy::makePath(to, error))
        return false;
    if (placement == Placement::InPlace && !PosixFiles::entryNames(to).isEmpty())
        return fail(error, Tr::tr("目标文件夹不是空的：%1").arg(to));
    if (!copyContents(from, to, placement, error))
        return false;
    applyMeta(to, st, false);
    return true;
}

} // namespace

bool FolderTree::isInside(const QString &path, const QString &folder)
{
    const QString p = absoluteClean(path);
    const QString f = absoluteClean(folder);
    if (p == f || f == QLatin1String("/"))
        return true;
    return p.startsWith(f + QLatin1Char('/'));
}

bool FolderTree::linkStaysInside(const QString &root, const QString &link)
{
    const QString rootC = QFileInfo(root).canonicalFilePath();
    const QString target = readLink(link);
    if (rootC.isEmpty() || target.isEmpty() || target.startsWith(QLatin1Char('/')))
        return false;
    QString current = QFileInfo(QFileInfo(link).absolutePath()).canonicalFilePath();
    if (current.isEmpty() || !isInside(current, rootC))
        return false;
    // Walk the target one part at a time as the kernel does: ".." after a link leaves the
    // link's target, not the folder the link sits in. No step may leave root, since the copy
    // root has another name and a way out and back in would end outside it.
    const QStringList parts = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = QFileInfo(current).path();
        } else {
            const QString next = current + QLatin1Char('/') + part;
            const QFileInfo info(next);
            if (info.isSymLink() || !info.exists()) {
                const QString resolved = info.exists() ? info.canonicalFilePath() : QString();
                if (resolved.isEmpty()) {
                    // Missing or a dangling link: the rest is taken as written.
                    current = QDir::cleanPath(next + QLatin1Char('/') +
                                              parts.mid(i + 1).join(QLatin1Char('/')));
                    return isInside(current, rootC);
                }
                current = resolved;
            } else {
                current = next;
            }
        }
        if (!isInside(current, rootC))
            return false;
    }
    return true;
}

QStringList FolderTree::outwardLinks(const QString &root)
{
    QStringList found;
    const QString base = absoluteClean(root);
    QStringList pending{base};
    while (!pending.isEmpty()) {
        const QString folder = pending.takeFirst();
        const QStringList names = QDir(folder).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &name : names) {
            const QString path = folder + QLatin1Char('/') + name;
            const Kind kind = PosixFiles::linkStatus(path).kind;
            if (kind == Kind::Link) {
                if (!linkStaysInside(base, path))
                    found << path.mid(base.size() + 1) + QStringLiteral(" -> ") + readLink(path);
            } else if (kind == Kind::Folder) {
                pending << path;
            }
        }
    }
    return found;
}

bool FolderTree::copyTree(const QString &src, const QString &dst, OutwardLinks links,
                          QString *error)
{
    return copyTreeAs(src, dst, links, Placement::ReplaceEach, error);
}

bool FolderTree::copyIntoNewFolder(const QString &src, const QString &dst, OutwardLinks links,
                                   QString *error)
{
    return copyTreeAs(src, dst, links, Placement::InPlace, error);
}

bool FolderTree::copyEntry(const QString &src, const QString &dst, QString *error)
{
    const Status st = PosixFiles::linkStatus(src);
    if (st.kind == Kind::Missing)
        return fail(error, Tr::tr("源文件不存在：%1").arg(src));
    const QString folder = QFileInfo(dst).absolutePath();
    if (!FileCopy::makePath(folder, error))
        return false;
    if (st.kind == Kind::Link)
        return copyLink(src, dst, st, Placement::ReplaceEach, error);
    if (st.kind == Kind::File)
        return copyFile(src, dst, st, Placement::ReplaceEach, error);
    return fail(error, Tr::tr("不是普通文件：%1").arg(src));
}

bool FolderTree::copyNewEntry(const QString &src, const QString &dst, QString *error)
{
    const Status st = PosixFiles::linkStatus(src);
    if (st.kind == Kind::Missing)
        return fail(error, Tr::tr("源文件不存在：%1").arg(src));
    if (st.kind == Kind::Link)
        return copyLink(src, dst, st, Placement::InPlace, error);
    if (st.kind == Kind::File)
        return copyFile(src, dst, st, Placement::InPlace, error);
    return fail(error, Tr::tr("不是普通文件：%1").arg(src));
}

bool FolderTree::isProtectedFolder(const QString &path)
{
    if (path.isEmpty())
        return true;
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString homeC = QFileInfo(home).canonicalFilePath();
    const QString p = absoluteClean(path);
    const QString pC = QFileInfo(p).canonicalFilePath();
    for (const QString &candidate : {p, pC}) {
        if (candidate.isEmpty())
            continue;
        if (candidate == QLatin1String("/") || isInside(home, candidate) ||
            (!homeC.isEmpty() && isInside(homeC, candidate)))
            return true;
    }
    return false;
}

namespace
{

// Empties dir through descriptors: a folder below is entered only when it is one itself
// (O_NOFOLLOW), so one swapped for a link meanwhile is refused, never followed.
bool emptyFolder(const PosixFiles::Folder &dir, const QString &shown, QString *error)
{
    // A copied read-only folder must become writable before its entries can go.
    const Status own = dir.status();
    // If it cannot be made writable, removing its entries fails and says so.
    if ((own.mode & 0700) != 0700)
        (void)dir.setMode(own.mode | 0700);
    for (const QString &name : dir.entryNames()) {
        const QString path = shown + QLatin1Char('/') + name;
        const Kind kind = dir.entryStatus(name).kind;
        if (kind == Kind::Missing)
            continue;
        if (kind == Kind::Folder) {
            const PosixFiles::Folder sub = dir.child(name);
            if (!sub.isValid())
                return fail(error, Tr::tr("无法删除：%1（%2）").arg(path, lastError()));
            if (!emptyFolder(sub, path, error))
                return false;
            if (!dir.removeFolder(name))
                return fail(error, Tr::tr("无法删除文件夹：%1（%2）").arg(path, lastError()));
        } else if (!dir.removeFile(name)) {
            return fail(error, Tr::tr("无法删除：%1（%2）").arg(path, lastError()));
        }
    }
    return true;
}

} // namespace

bool FolderTree::removeTree(const QString &path, QString *error)
{
    const QString p = absoluteClean(path);
    const Status st = PosixFiles::linkStatus(p);
    if (st.kind == Kind::Missing)
        return true;
    if (st.kind != Kind::Folder) {
        if (!PosixFiles::removeFile(p))
            return fail(error, Tr::tr("无法删除：%1（%2）").arg(p, lastError()));
        return true;
    }
    if (isProtectedFolder(p))
        return fail(error, Tr::tr("不会删除主目录、根目录或包含主目录的文件夹：%1").arg(p));
    // The folder itself is opened through its parent without following a link at its name.
    const QFileInfo info(p);
    const PosixFiles::Folder parent = PosixFiles::Folder::open(info.path());
    const PosixFiles::Folder dir = parent.child(info.fileName());
    if (!dir.isValid())
        return fail(error, Tr::tr("无法删除：%1（%2）").arg(p, lastError()));
    if (!emptyFolder(dir, p, error))
        return false;
    if (!parent.removeFolder(info.fileName()))
        return fail(error, Tr::tr("无法删除文件夹：%1（%2）").arg(p, lastError()));
    return true;
}
