#include "deltaupgrade.h"
#include "binarypatch.h"
#include "foldertree.h"
#include "posixfiles.h"
#include "q7zip.h"
#include "qglobalpath.h"
#include "streamhash.h"
#include "xmlhandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

QList<DeltaUpgrade::Entry> DeltaUpgrade::readEntries(const Xml::XmlHandle &xml)
{
    QList<Entry> entries;
    Xml::XmlHandle::AttList atts{
        {QStringLiteral("state"), QString()},    {QStringLiteral("isFile"), QString()},
        {QStringLiteral("fileName"), QString()}, {QStringLiteral("mode"), QString()},
        {QStringLiteral("patch"), QString()},    {QStringLiteral("from"), QString()},
        {QStringLiteral("to"), QString()}};
    const QDomNodeList children = xml.getRootEle().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomElement element = children.at(i).toElement();
        if (element.isNull())
            continue;
        Xml::XmlHandle::getEleAttValue(element, atts);
        Entry entry;
        for (const auto &pair : atts) {
            if (pair.first == QLatin1String("state") && entry.state.isNull())
                entry.state = pair.second;
            else if (pair.first == QLatin1String("isFile") && entry.isFile.isNull())
                entry.isFile = pair.second;
            else if (pair.first == QLatin1String("fileName") && entry.fileName.isNull())
                entry.fileName = pair.second;
            else if (pair.first == QLatin1String("mode") && entry.mode.isNull())
                entry.mode = pair.second;
            else if (pair.first == QLatin1String("patch") && entry.patch.isNull())
                entry.patch = pair.second;
            else if (pair.first == QLatin1String("from") && entry.from.isNull())
                entry.from = pair.second;
            else if (pair.first == QLatin1String("to") && entry.to.isNull())
                entry.to = pair.second;
        }
        entries << entry;
    }
    return entries;
}

namespace
{
QString relativeName(const QString &fileName)
{
    QString rel = fileName;
    if (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return QDir::cleanPath(rel);
}

// The target text of a link; empty when path is not one.
QString linkText(const QString &path)
{
    return PosixFiles::readLink(path);
}
} // namespace

QString DeltaUpgrade::linkItself(const QString &base, const QString &fileName)
{
    const QString rel = relativeName(fileName);
    if (!Q7Zip::isSafeEntryPath(rel) || rel.contains(QLatin1Char('\\')) ||
        rel == QLatin1String("."))
        return QString();
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash < 0 ? base : resolveInside(base, rel.left(slash));
    if (parent.isEmpty())
        return QString();
    const QString path = parent + QLatin1Char('/') + rel.mid(slash + 1);
    return QFileInfo(path).isSymLink() ? path : QString();
}

bool DeltaUpgrade::isLinkEntry(const QString &extractDir, const QString &fileName)
{
    const QString rel = relativeName(fileName);
    if (!Q7Zip::isSafeEntryPath(rel) || rel.contains(QLatin1Char('\\')) ||
        rel == QLatin1String("."))
        return false;
    return QFileInfo(joinPath(extractDir, rel)).isSymLink();
}

int DeltaUpgrade::placeLink(const QString &extractDir, const QString &upgradeDir,
                            const QString &fileName)
{
    const QString rel = relativeName(fileName);
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    const QString parentRel = slash < 0 ? QString() : rel.left(slash);
    // The link is read and replaced itself, never followed, so only the folders holding it
    // must lie inside both trees.
    const QString srcParent =
        parentRel.isEmpty() ? extractDir : resolveInside(extractDir, parentRel);
    const QString dstParent =
        parentRel.isEmpty() ? upgradeDir : resolveInside(upgradeDir, parentRel);
    if (srcParent.isEmpty() || dstParent.isEmpty())
        return -1;
    if (!QGlobalPath::MakePath(dstParent))
        return 0;
    const QString target = linkText(joinPath(extractDir, rel));
    const QString lands = Q7Zip::resolveLinkText(dstParent, target);
    const QString baseCanon = QFileInfo(upgradeDir).canonicalFilePath();
    if (lands.isEmpty() || baseCanon.isEmpty() ||
        !(lands == baseCanon || lands.startsWith(baseCanon + QLatin1Char('/'))))
        return -1;
    const QString name = rel.mid(slash + 1);
    const QString dst = dstParent + QLatin1Char('/') + name;
    const QFileInfo existing(dst);
    if (existing.isDir() && !existing.isSymLink())
        return 0;
    // Made under a temporary name and renamed over the old entry, so it is replaced whole.
    const QString temp = dstParent + QStringLiteral("/.") + name + QStringLiteral(".link-new");
    // A leftover that cannot go makes the link below fail, and with it the entry.
    (void)QFile::remove(temp);
    if (!PosixFiles::makeLink(target, temp))
        return 0;
    if (!PosixFiles::renameEntry(temp, dst)) {
        (void)QFile::remove(temp); // ours, on a path that failed already
        return 0;
    }
    return 1;
}

int DeltaUpgrade::applyPatch(const Entry &e, const QString &extractDir, const QString &upgradeDir)
{
    const QString dst = resolveInside(upgradeDir, e.fileName);
    const QString patch = resolveInside(extractDir, e.patch);
    if (dst.isEmpty() || patch.isEmpty() || e.isFile != QLatin1String("1"))
        return -1;
    // Only a plain file is patched, and only the very one the patch was made against.
    if (PosixFiles::linkStatus(dst).kind != PosixFiles::Kind::File ||
        PosixFiles::linkStatus(patch).kind != PosixFiles::Kind::File)
        return -2;
    QString digest;
    if (e.from.size() != 64 || e.to.size() != 64 ||
        !StreamHash::fileHex(dst, StreamHash::Sha256, &digest) ||
        digest.compare(e.from, Qt::CaseInsensitive) != 0)
        return -2;
    // The result is written beside the file, checked, and renamed over it whole.
    const QString slashName = QFileInfo(dst).fileName();
    const QString temp = QFileInfo(dst).absolutePath() + QStringLiteral("/.") + slashName +
                         QStringLiteral(".patched");
    // A leftover that cannot go makes the patch below fail (it writes a new file only).
    (void)QFile::remove(temp);
    const PosixFiles::Status st = PosixFiles::linkStatus(dst);
    if (!BinaryPatch::apply(dst, patch, temp))
        return 0;
    if (!StreamHash::fileHex(temp, StreamHash::Sha256, &digest) ||
        digest.compare(e.to, Qt::CaseInsensitive) != 0) {
        (void)QFile::remove(temp); // ours, on a path that failed already
        return 0;
    }
    const int bits = modeBits(e.mode);
    PosixFiles::applyStatus(temp, st, false);
    // The mode the entry names is part of the result: not reached, the entry failed.
    if ((bits >= 0 && !PosixFiles::setMode(temp, uint(bits))) ||
        !PosixFiles::renameEntry(temp, dst)) {
        (void)QFile::remove(temp); // ours, on a path that failed already
        return 0;
    }
    return 1;
}

int DeltaUpgrade::modeBits(const QString &mode)
{
    bool ok = false;
    const int bits = mode.trimmed().toInt(&ok, 8);
    if (!ok || bits < 0)
        return -1;
    return bits & 0777;
}

QString DeltaUpgrade::joinPath(const QString &folder, const QString &fileName)
{
    if (fileName.startsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

QString DeltaUpgrade::resolveInside(const QString &base, const QString &fileName)
{
    QString rel = fileName;
    if (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (!Q7Zip::isSafeEntryPath(rel) || rel.contains(QLatin1Char('\\')))
        return QString();
    const QString clean = QDir::cleanPath(rel);
    if (clean.isEmpty() || clean == QLatin1String("."))
        return QString();
    const QString baseCanon = QFileInfo(base).canonicalFilePath();
    if (baseCanon.isEmpty())
        return QString();
    const QString joined = joinPath(base, fileName);
    // The deepest part of the path that exists decides where it really leads.
    QString probe = QDir::cleanPath(joined);
    while (!QFileInfo::exists(probe) && !QFileInfo(probe).isSymLink()) {
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            return QString();
        probe = parent;
    }
    const QString canon = QFileInfo(probe).canonicalFilePath();
    if (canon.isEmpty())
        return QString();
    if (canon != baseCanon && !canon.startsWith(baseCanon + QLatin1Char('/')))
        return QString();
    if (canon == baseCanon && probe != QDir::cleanPath(base))
        return QString(); // a link back to the folder itself
    return joined;
}

DeltaUpgrade::Report DeltaUpgrade::apply(const QList<Entry> &entries, const QString &extractDir,
                                         const QString &upgradeDir,
                                         const std::function<void(int)> &progress)
{
    Report report;
    report.total = entries.size();
    const int n = entries.size();
    for (int j = 0; j < n; ++j) {
        const Entry &e = entries.at(j);
        if (progress)
            progress(j * 100 / n);
        const bool isFile = e.isFile == QLatin1String("1");
        if (e.state == QLatin1String("add") || e.state == QLatin1String("mod")) {
            if (isFile && isLinkEntry(extractDir, e.fileName)) {
                const int result = placeLink(extractDir, upgradeDir, e.fileName);
                if (result > 0)
                    ++report.applied;
                else if (result < 0)
                    report.refused << e.fileName;
                else
                    report.failed << e.fileName;
                continue;
            }
            const QString dst = resolveInside(upgradeDir, e.fileName);
            const QString src = isFile ? resolveInside(extractDir, e.fileName) : QString();
            if (dst.isEmpty() || (isFile && src.isEmpty())) {
                report.refused << e.fileName;
                continue;
            }
            // The mode bits go across as they are (Qt's permission flags would make 0444 into
            // 0644 for root).
            const int bits = modeBits(e.mode);
            const bool ok = isFile ? FolderTree::copyEntry(src, dst) &&
                                         (bits < 0 || QFileInfo(dst).isSymLink() ||
                                          PosixFiles::setMode(dst, uint(bits)))
                                   : QGlobalPath::MakePath(dst);
            if (ok)
                ++report.applied;
            else
                report.failed << e.fileName;
        } else if (e.state == QLatin1String("patch")) {
            const int result = applyPatch(e, extractDir, upgradeDir);
            if (result > 0)
                ++report.applied;
            else if (result == -1)
                report.refused << e.fileName;
            else if (result == -2)
                report.patchMismatch << e.fileName;
            else
                report.failed << e.fileName;
        } else if (e.state == QLatin1String("del")) {
            QString dst = resolveInside(upgradeDir, e.fileName);
            // A link is removed itself, never followed, wherever (or nowhere) it points.
            if (dst.isEmpty())
                dst = linkItself(upgradeDir, e.fileName);
            if (dst.isEmpty()) {
                report.refused << e.fileName;
                continue;
            }
            // Removing what is already gone is not an error; what is still there afterwards
            // (a folder where the entry names a file, a removal the system refused) is.
            if (isFile || QFileInfo(dst).isSymLink())
                (void)QFile::remove(dst);
            else
                (void)QGlobalPath::RemoveQDir(dst);
            if (QFileInfo::exists(dst) || QFileInfo(dst).isSymLink())
                report.failed << e.fileName;
            else
                ++report.applied;
        } else {
            ++report.skippedUnknown;
        }
    }
    return report;
}
