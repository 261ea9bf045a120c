#include "packageinstall.h"

#include "errortext.h"
#include "filehelper.h"
#include "foldertree.h"
#include "platformprograms.h"
#include "posixfiles.h"
#include "qglobalpath.h"
#include "recordedremoval.h"
#include "streamhash.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

PackageInstall::FreeSpaceFunction &freeSpaceHook()
{
    static PackageInstall::FreeSpaceFunction function;
    return function;
}

PackageInstall::Desktop &desktop()
{
    static PackageInstall::Desktop d;
    return d;
}

void scanFolder(const QString &folder, QStringList &files, qint64 &total, bool top,
                QStringList *folders, QVector<qint64> *sizes)
{
    const QString installer = QStringLiteral("Pavane") + Platform::exeSuffix();
    // System lists dangling links too; pipes, sockets and devices are then passed over.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        // The installer and its description sit at the package's top; the same names deeper
        // down are the application's own files.
        const bool reserved = top && (info.fileName() == installer ||
                                      info.fileName() == QLatin1String("install.dat"));
        if (info.isSymLink()) {
            // Installed as a link, like cp -a: never followed into what it names.
            if (!reserved) {
                files << info.filePath();
                if (sizes)
                    *sizes << -1;
            }
        } else if (info.isDir()) {
            if (folders)
                *folders << info.filePath();
            scanFolder(info.filePath(), files, total, false, folders, sizes);
        } else if (info.isFile() && !reserved) {
            files << info.filePath();
            total += info.size();
            if (sizes)
                *sizes << info.size();
        }
    }
}

} // namespace

QStringList PackageInstall::listFiles(const QString &folder, qint64 *totalSize,
                                      QStringList *folders, QVector<qint64> *sizes)
{
    QStringList files;
    qint64 total = 0;
    scanFolder(folder, files, total, true, folders, sizes);
    if (totalSize)
        *totalSize += total;
    return files;
}

PackageInstall::Package PackageInstall::readPackage(const QString &folder)
{
    Package p;
    p.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = p.folder + QStringLiteral("/install.dat");
    if (!QFileInfo::exists(path))
        p.problem = tr("安装包信息无效：找不到 install.dat，无法安装。");
    else if (!InstallerInfoData::LoadInstallData(path, p.data))
        p.problem = tr("安装包信息无效：install.dat 无法读取或内容有误，无法安装。");
    // A package without a readable licence offers none (the window then asks nobody to agree);
    // the licence is emptied on failure.
    if (!p.data.licenseFile.isEmpty())
        (void)FileHelper::readFileDataText(p.data.licenseFile, &p.licence);
    p.sourceFiles = listFiles(p.folder, &p.totalSize, &p.sourceFolders, &p.sourceSizes);
    if (p.problem.isEmpty()) {
        QStringList outward;
        for (int i = 0; i < p.sourceFiles.size(); ++i) {
            // Links were listed with no size.
            const QString &file = p.sourceFiles.at(i);
            if (p.sourceSizes.at(i) < 0 && !FolderTree::linkStaysInside(p.folder, file))
                outward << QDir(p.folder).relativeFilePath(file) + QStringLiteral(" -> ") +
                               QFile::symLinkTarget(file);
        }
        if (!outward.isEmpty())
            p.problem = tr("安装包中有指向安装包之外的链接，无法安装：%1")
                            .arg(outward.join(QStringLiteral("，")));
    }
    return p;
}

void PackageInstall::setFreeSpaceFunction(const FreeSpaceFunction &function)
{
    freeSpaceHook() = function;
}

qint64 PackageInstall::freeSpace(const QString &path)
{
    if (freeSpaceHook())
        return freeSpaceHook()(path);
    // The volume of the nearest folder that exists (the target is usually not created yet).
    return desktop().freeSpace ? desktop().freeSpace(path) : -1;
}

void PackageInstall::setDesktop(const Desktop &d)
{
    desktop() = d;
}

bool PackageInstall::makeInstallFolder(const QString &path, QString *why)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    QString probe = clean;
    for (;;) {
        const PosixFiles::Status st = PosixFiles::status(probe);
        if (st.kind == PosixFiles::Kind::Folder)
            break;
        if (st.kind != PosixFiles::Kind::Missing) {
            *why = tr("%1 不是文件夹").arg(probe);
            return false;
        }
        missing.prepend(probe);
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            break;
        probe = parent;
    }
    for (const QString &folder : qAsConst(missing)) {
        if (!PosixFiles::makeFolder(folder, 0777) && errno != EEXIST) {
            *why = ErrorText::lastFailure();
            return false;
        }
    }
    return true;
}

QString PackageInstall::targetRefusal(const Package &package, const QString &target)
{
    if (FolderTree::isProtectedFolder(target))
        return tr("不能安装到 %1：它是主目录、根目录或包含主目录的文件夹。").arg(target);
    // The package folder itself may be installed into (its files are then in place), but a
    // folder inside it would be copied into itself.
    const QString clean = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    if (clean != package.folder && FolderTree::isInside(clean, package.folder))
        return tr("不能安装到 %1：它位于安装包的文件夹之内。").arg(target);
    return QString();
}

QString PackageInstall::mainProgramPath(const InstallerInfoData::InstallData &data)
{
    return data.installPath + QLatin1Char('/') + data.appName + Platform::exeSuffix();
}

bool PackageInstall::isNonEmptyFolder(const QString &folder)
{
    const QDir dir(folder);
    return dir.exists() &&
           !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

namespace
{

// A few entries of a long list, relative to folder, for a message.
QString shortList(const QStringList &paths, const QString &folder)
{
    const int shown = 10;
    QStringList lines;
    for (int i = 0; i < paths.size() && i < shown; ++i)
        lines << QDir(folder).relativeFilePath(paths.at(i));
    if (paths.size() > shown)
        lines << PackageInstall::tr("……共 %1 项").arg(paths.size());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

PackageInstall::CleanResult PackageInstall::cleanFolder(const Package &package,
                                                        const QString &folder)
{
    CleanResult r = checkClean(package, folder);
    if (r.status == CleanResult::Refused)
        return r;
    const QString recordFile = folder + QStringLiteral("/uninstall.dat");
    InstallerInfoData::UninstallData record;
    // Without a readable record nothing is listed to keep; the removal then keeps nothing back.
    (void)InstallerInfoData::LoadUninstallData(recordFile, record);
    // The record and the uninstaller go last, and only when everything else went: a clean
    // that fails part-way leaves what a second run (or the uninstaller) needs.
    RecordedRemoval::Outcome outcome;
    const bool removed = RecordedRemoval::removeListed(
        folder, record, recordFile, &outcome,
        {folder + QStringLiteral("/uninstall") + Platform::exeSuffix()},
        RecordedRemoval::SetChangedAside);
    r.setAside = outcome.setAside;
    if (!removed) {
        r.status = CleanResult::PartlyFailed;
        r.text = outcome.error.isEmpty() ? tr("%1 中以下文件无法删除，已保留：\n%2")
                                               .arg(folder, outcome.failed.join(QLatin1Char('\n')))
                                         : outcome.error;
        return r;
    }
    r.status = CleanResult::Cleaned;
    if (!r.setAside.isEmpty())
        r.text =
            tr("以下文件在安装后被修改过，已改名保留：\n%1").arg(shortList(r.setAside, folder));
    return r;
}

PackageInstall::CleanResult PackageInstall::checkClean(const Package &package,
                                                       const QString &folder)
{
    CleanResult r;
    if (!RecordedRemoval::refusal(folder).isEmpty()) {
        r.text = tr("不能清空 %1：它是主目录、根目录或包含主目录的文件夹。其中的文件全部保留，"
                    "可以选择覆盖安装。")
                     .arg(folder);
        return r;
    }
    if (FolderTree::isInside(package.folder, folder)) {
        r.text = tr("不能清空 %1：其中包含安装包本身。其中的文件全部保留。").arg(folder);
        return r;
    }
    // Only what an earlier installation of this application recorded may go.
    const QString recordFile = folder + QStringLiteral("/uninstall.dat");
    InstallerInfoData::UninstallData record;
    const PosixFiles::Kind recordKind = PosixFiles::linkStatus(recordFile).kind;
    if (recordKind != PosixFiles::Kind::Missing &&
        (recordKind != PosixFiles::Kind::File ||
         !InstallerInfoData::LoadUninstallData(recordFile, record))) {
        r.text = tr("不能清空 %1：其中的安装记录（uninstall.dat）已损坏或无法读取，无法确定哪些"
                    "文件属于此前的安装。其中的文件全部保留，可以选择覆盖安装。")
                     .arg(folder);
        return r;
    }
    if (recordKind == PosixFiles::Kind::Missing || record.appName != package.data.appName) {
        r.text = tr("不能清空 %1：其中没有 %2 此前安装的记录（uninstall.dat），无法确定哪些"
                    "文件属于此前的安装。其中的文件全部保留，可以选择覆盖安装。")
                     .arg(folder, package.data.appName);
        return r;
    }
    // The user's own versions of installed files that an earlier run kept beside them
    // ("app.conf.user-20270101") stay where they are and do not stop the clean.
    QSet<QString> listed;
    for (const QString &path : qAsConst(record.installedFiles))
        listed.insert(QDir::cleanPath(folder + QLatin1Char('/') +
                                      RecordedRemoval::relativeEntry(folder, record, path)));
    static const QRegularExpression keptCopy(QStringLiteral("^(.*)\\.user-\\d{8}(-\\d+)?$"));
    QStringList unlisted;
    for (const QString &path : RecordedRemoval::unlistedEntries(folder, record, recordFile)) {
        const QRegularExpressionMatch m = keptCopy.match(path);
        if (!m.hasMatch() || !listed.contains(m.captured(1)) ||
            PosixFiles::linkStatus(path).kind != PosixFiles::Kind::File)
            unlisted << path;
    }
    if (!unlisted.isEmpty()) {
        r.text = tr("不能清空 %1：其中有不属于此前安装的文件，清空安装不会删除它们。以下文件将"
                    "保留，可以选择覆盖安装：\n%2")
                     .arg(folder, shortList(unlisted, folder));
        return r;
    }
    r.status = CleanResult::Cleaned;
    return r;
}

namespace
{

using PosixFiles::Folder;
using PosixFiles::Kind;

// What became of one source file.
struct CopyStep {
    bool present = false; // the source still existed
    bool ok = true;
    bool interrupted = false; // stopped by the test hook, as a kill would stop it
    QString error;            // why it failed
};

std::function<void(int)> &beforeCopyHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// How long before its digest was begun a file must have last changed for the digest made
// ahead to be trusted: a file system keeps its times in steps, so a write in the step of the
// last change could leave them as they were. Times with parts of a millisecond come from a
// file system that keeps them to the kernel's clock tick (at most 10 ms); others may keep
// whole seconds or two.
const qint64 kSettleFine = 100'000'000;
const qint64 kSettleCoarse = 2'000'000'000;
qint64 &settleOverride() // -1: none
{
    static qint64 ns = -1;
    return ns;
}

qint64 settleNanoseconds(const PosixFiles::Status &st)
{
    if (settleOverride() >= 0)
        return settleOverride();
    return st.ctimeNsec % 1'000'000 != 0 ? kSettleFine : kSettleCoarse;
}

std::function<bool(int)> &interruptHook()
{
    static std::function<bool(int)> hook;
    return hook;
}

QString dirOf(const QString &rel)
{
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : rel.left(slash);
}

QString leafOf(const QString &rel)
{
    return rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
}

qint64 nowNanoseconds()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The same file in the same state: nothing written to it, renamed over or changed since.
bool sameState(const PosixFiles::Status &a, const PosixFiles::Status &b)
{
    return a.kind == Kind::File && b.kind == Kind::File && a.size == b.size &&
           a.mtimeSec == b.mtimeSec && a.mtimeNsec == b.mtimeNsec && a.ctimeSec == b.ctimeSec &&
           a.ctimeNsec == b.ctimeNsec && a.inode == b.inode && a.device == b.device;
}

// SHA-256 digests of the package's larger files, made from the sources on a few threads
// while the copy goes on, so that the copy itself stays in the kernel. Each digest comes with
// the state of the file it was made of; the copier takes it only for a source that is in that
// same state before and after its copy.
class DigestsAhead
{
public:
    // Smaller files are hashed as they are copied, which costs less than a thread's turn.
    static const qint64 kFrom = 1 << 20;

    struct Made {
        bool ok = false;
        PosixFiles::Status state;
        InstallerInfoData::FileDigest digest;
    };

    // sizes: of each source as it was listed (-1 for a link); the files listed with kFrom
    // bytes or more are hashed ahead.
    DigestsAhead(const QStringList &sources, const QVector<qint64> &sizes) : m_sources(sources)
    {
        m_made.resize(sources.size());
        m_done.resize(sources.size(), 1);
        if (sizes.size() == sources.size()) {
            for (int i = 0; i < sizes.size(); ++i) {
                if (sizes.at(i) >= kFrom) {
                    m_planned.push_back(i);
                    m_done[i] = 0;
                }
            }
        }
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const int threads = int(std::min<size_t>(std::min(8u, cores - 1), m_planned.size()));
        for (int t = 0; t < threads; ++t)
            m_threads.emplace_back([this] { run(); });
    }
    ~DigestsAhead()
    {
        m_quit = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }

    // The digest made of source i, once its thread is done with it; ok is false for a file
    // that was not hashed ahead (listed small, gone, unreadable or changing meanwhile).
    Made wait(int i)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return bool(m_done.at(i)); });
        return m_made.at(i);
    }

private:
    void run()
    {
        StreamHash hash(StreamHash::Sha256);
        for (;;) {
            const size_t next = m_next++;
            // Past the last one, or given up (the copy ended and no one waits any more).
            if (next >= m_planned.size() || m_quit)
                return;
            const int i = m_planned.at(next);
            const Made made = make(m_sources.at(i), hash);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_made[i] = made;
            m_done[i] = 1;
            m_changed.notify_all();
        }
    }

    static Made make(const QString &source, StreamHash &hash)
    {
        Made made;
        const PosixFiles::Status st = PosixFiles::linkStatus(source);
        if (st.kind != Kind::File || st.size < kFrom)
            return made;
        const int fd = PosixFiles::openReadNoFollow(source);
        if (fd < 0)
            return made;
        const qint64 began = nowNanoseconds();
        const PosixFiles::Status before = PosixFiles::descriptorStatus(fd);
        hash.reset();
        qint64 size = 0;
        const bool read = PosixFiles::readDescriptor(fd, [&](const char *data, qint64 n) {
            hash.addData(data, n);
            size += n;
        });
        const PosixFiles::Status after = PosixFiles::descriptorStatus(fd);
        PosixFiles::closeDescriptor(fd);
        const qint64 changed = before.ctimeSec * 1'000'000'000 + before.ctimeNsec;
        made.ok = read && sameState(before, after) && size == before.size &&
                  changed < began - settleNanoseconds(before);
        made.state = before;
        made.digest.size = size;
        made.digest.sha256 = hash.result().toHex();
        return made;
    }

    const QStringList m_sources;
    std::vector<Made> m_made;
    std::vector<char> m_done;
    std::vector<int> m_planned; // indexes of the files hashed ahead, in copy order
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_quit{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};

// Copies the package's entries one at a time into the install folder, through descriptors:
// folders are made where missing and never entered through a link, each entry is listed in
// the journal before it is written, written under a temporary name beside its place and
// renamed into place, then its digest is added.
class EntryCopier
{
public:
    EntryCopier(const QString &appDir, const QString &installPath, const Folder &root, int journal,
                const QHash<QString, InstallerInfoData::FileDigest> &earlierDigests,
                DigestsAhead *ahead)
        : m_appDir(appDir), m_installPath(installPath), m_root(root), m_journal(journal),
          m_earlier(earlierDigests), m_ahead(ahead)
    {
    }

    QHash<QString, InstallerInfoData::FileDigest> digests; // by target path
    QStringList setAside; // files of the user's renamed out of the way, "old -> new"

    CopyStep copy(const QString &source, const QString &target, int index)
    {
        CopyStep step;
        auto failed = [&](const QString &why) {
            step.ok = false;
            step.error = why;
            return step;
        };
        const QString rel = target.mid(m_installPath.size() + 1);
        const QString leaf = leafOf(rel);
        const Folder &dir = folder(dirOf(rel));
        if (!dir.isValid())
            return failed(m_folderError);
        const PosixFiles::Status sourceSt = PosixFiles::linkStatus(source);
        step.present = sourceSt.kind != Kind::Missing;
        if (!step.present)
            return step;
        const bool sourceIsLink = sourceSt.kind == Kind::Link;
        // A link that leaves the package (made after the package was read) is never copied.
        if (sourceIsLink && !FolderTree::linkStaysInside(m_appDir, source))
            return failed(PackageInstall::tr("链接指向安装包之外：%1").arg(source));
        if (!sourceIsLink && sourceSt.kind != Kind::File)
            return failed(PackageInstall::tr("不是普通文件：%1").arg(source));
        // Listed before it is written: a run stopped at any point leaves a record of it.
        if (!journalNow(InstallerInfoData::installedFileLine(target).toUtf8()))
            return failed(
                PackageInstall::tr("无法写入安装记录（%1）").arg(ErrorText::lastFailure()));

        // A folder this run made holds only what this run put there: nothing at the name yet.
        const PosixFiles::Status targetSt =
            m_madeFolders.contains(dirOf(rel)) ? PosixFiles::Status() : dir.entryStatus(leaf);
        if (targetSt.kind == Kind::Folder)
            return failed(PackageInstall::tr("目标位置已有同名文件夹：%1").arg(target));
        // Installing over the package itself: the entry is already in place.
        if (QDir::cleanPath(source) == QDir::cleanPath(target) ||
            (!sourceIsLink && targetSt.kind == Kind::File && sourceSt.device == targetSt.device &&
             sourceSt.inode == targetSt.inode)) {
            addDigest(dir, leaf, target);
            return step;
        }
        if (!setAsideIfChanged(dir, rel, targetSt, &step.error)) {
            step.ok = false;
            return step;
        }
        // A temporary name left by a run that was stopped is taken over: it is in the way of
        // the new entry (EEXIST), which is made again once it is gone.
        const QString temp = RecordedRemoval::temporaryName(leaf);
        auto clearTemp = [&]() -> bool {
            if (errno != EEXIST)
                return false;
            if (dir.entryStatus(temp).kind == Kind::Folder) {
                step.error = PackageInstall::tr("目标位置已有同名文件夹：%1").arg(temp);
                return false;
            }
            if (!dir.removeFile(temp)) {
                step.error = ErrorText::lastFailure();
                return false;
            }
            return true;
        };

        if (sourceIsLink) {
            const QString linkTarget = PosixFiles::readLink(source);
            bool made = !linkTarget.isEmpty() && dir.makeLink(linkTarget, temp);
            if (!made && !linkTarget.isEmpty() && clearTemp())
                made = dir.makeLink(linkTarget, temp);
            if (!made)
                return failed(step.error.isEmpty() ? PackageInstall::tr("无法创建链接：%1（%2）")
                                                         .arg(target, ErrorText::lastFailure())
                                                   : step.error);
            dir.setTimes(temp, sourceSt);
        } else {
            const bool hashedAhead = m_ahead && sourceSt.size >= DigestsAhead::kFrom;
            if (hashedAhead && beforeCopyHook()) {
                // The hook sees the source after its digest was made ahead.
                (void)m_ahead->wait(index);
                beforeCopyHook()(index);
            }
            const int in = PosixFiles::openReadNoFollow(source);
            if (in < 0)
                return failed(QGlobalPath::tr("无法读取文件：%1（%2）")
                                  .arg(source, ErrorText::lastFailure()));
            // Made with the source's mode, so only the times are set once the data is in.
            const uint takenAway = bitsTakenAway(dir);
            int out = dir.createFileWithMode(temp, sourceSt.mode, takenAway);
            if (out < 0 && clearTemp())
                out = dir.createFileWithMode(temp, sourceSt.mode, takenAway);
            if (out < 0) {
                const QString why =
                    step.error.isEmpty()
                        ? QGlobalPath::tr("无法在 %1 中写入新文件（%2）")
                              .arg(QFileInfo(target).path(), ErrorText::lastFailure())
                        : step.error;
                PosixFiles::closeDescriptor(in);
                return failed(why);
            }
            InstallerInfoData::FileDigest digest;
            bool ok = false;
            int err = 0;
            if (hashedAhead) {
                const PosixFiles::Status before = PosixFiles::descriptorStatus(in);
                qint64 copied = 0;
                ok = PosixFiles::copyDescriptorData(in, out, &copied);
                err = errno;
                const PosixFiles::Status after = PosixFiles::descriptorStatus(in);
                PosixFiles::closeDescriptor(in);
                if (ok) {
                    const DigestsAhead::Made made = m_ahead->wait(index);
                    if (made.ok && sameState(made.state, before) && sameState(made.state, after) &&
                        copied == made.digest.size) {
                        digest = made.digest;
                    } else {
                        // Changed since: the digest is made of what was copied.
                        const int written = dir.openRead(temp);
                        digest = written < 0 ? InstallerInfoData::FileDigest() : hashOf(written);
                        if (written >= 0)
                            PosixFiles::closeDescriptor(written);
                        ok = digest.isValid();
                        if (!ok)
                            err = errno;
                    }
                }
            } else {
                // The digest is made of the bytes as they are written: no second read.
                m_hash.reset();
                qint64 size = 0;
                ok = PosixFiles::copyDescriptor(in, out, [&](const char *data, qint64 n) {
                    m_hash.addData(data, n);
                    size += n;
                });
                err = errno;
                PosixFiles::closeDescriptor(in);
                if (ok) {
                    digest.size = size;
                    digest.sha256 = m_hash.result().toHex();
                }
            }
            if (ok)
                PosixFiles::applyTimesToDescriptor(out, sourceSt);
            if (!PosixFiles::closeWritten(out) && ok) {
                ok = false;
                err = errno;
            }
            if (!ok) {
                // Already failing; a temporary name left is removed by every later run.
                (void)dir.removeFile(temp);
                return failed(QGlobalPath::tr("复制文件失败：%1（%2）")
                                  .arg(target, ErrorText::fromErrno(err)));
            }
            m_pendingDigest = digest;
        }
        if (interruptHook() && interruptHook()(index)) {
            step.interrupted = true;
            step.ok = false;
            return step;
        }
        // rename() replaces an entry at the name, a link too, without following it.
        if (!dir.rename(temp, leaf)) {
            const QString why = ErrorText::lastFailure();
            (void)dir.removeFile(temp);
            return failed(PackageInstall::tr("无法放入文件：%1（%2）").arg(target, why));
        }
        if (!sourceIsLink) {
            digests.insert(target, m_pendingDigest);
            // Goes out with the next line (or flushJournal()), still directly after the file's.
            journalLater(InstallerInfoData::fileDigestLine(m_pendingDigest).toUtf8());
        }
        return step;
    }

    QString folderError() const { return m_folderError; }

    // Writes the journal lines held back; false (errno set) when they could not be written.
    [[nodiscard]] bool flushJournal() { return journalNow(QByteArray()); }

    // The folder dirRel below the install folder, made where missing (and listed in the
    // journal); a link or file in the way is refused.
    const Folder &folder(const QString &dirRel)
    {
        if (m_dirValid && dirRel == m_dirRel)
            return m_dir;
        m_dirRel = dirRel;
        m_dirValid = true;
        m_takenAwayKnown = false;
        m_dir = m_root.below(QStringList());
        if (dirRel.isEmpty())
            return m_dir;
        QString walked = m_installPath;
        for (const QString &part : dirRel.split(QLatin1Char('/'))) {
            walked += QLatin1Char('/') + part;
            Folder next = m_dir.child(part);
            if (!next.isValid() && errno == ENOENT) {
                const bool made = m_dir.makeFolder(part, 0777);
                if (!made && errno != EEXIST) {
                    m_folderError = PackageInstall::tr("无法创建文件夹：%1（%2）")
                                        .arg(walked, ErrorText::lastFailure());
                    m_dir = Folder();
                    return m_dir;
                }
                next = m_dir.child(part);
                if (next.isValid()) {
                    // Unrecorded, a folder this install made is only left behind, empty.
                    (void)journalNow(InstallerInfoData::installedFolderLine(walked).toUtf8());
                    if (made)
                        m_madeFolders.insert(walked.mid(m_installPath.size() + 1));
                }
            }
            if (!next.isValid()) {
                m_folderError =
                    errno == ELOOP || errno == ENOTDIR
                        ? PackageInstall::tr("目标位置已有同名文件或链接：%1").arg(walked)
                        : PackageInstall::tr("无法打开文件夹：%1（%2）")
                              .arg(walked, ErrorText::lastFailure());
                m_dir = Folder();
                return m_dir;
            }
            m_dir = std::move(next);
        }
        // A folder an earlier run left read-only (as its package had it) takes the new files;
        // its mode is set again once they are in.
        const PosixFiles::Status st = m_dir.status();
        // Not writable, the entries that go in fail and say so.
        if ((st.mode & 0700) != 0700)
            (void)m_dir.setMode(st.mode | 0700);
        return m_dir;
    }

private:
    // The journal gets the lines held back, then line, in one write.
    // Once lines held back were lost, every later write fails as theirs did: a file whose
    // digest is missing makes the copy fail, as when the digest was written on its own.
    bool journalNow(const QByteArray &line)
    {
        if (m_heldBackLost) {
            errno = m_heldBackError;
            return false;
        }
        if (m_heldBack.isEmpty())
            return line.isEmpty() || PosixFiles::writeDescriptor(m_journal, line);
        m_heldBack += line;
        const bool ok = PosixFiles::writeDescriptor(m_journal, m_heldBack);
        m_heldBack.clear();
        if (!ok) {
            m_heldBackLost = true;
            m_heldBackError = errno;
        }
        return ok;
    }
    // A line that need not be in the journal before anything else happens (a digest, added
    // once its file is in place) goes out with the next one.
    void journalLater(const QByteArray &line) { m_heldBack += line; }

    // What creating a file in dir (the folder folder() gave last) takes from its mode, asked
    // once per folder.
    uint bitsTakenAway(const Folder &dir)
    {
        if (!m_takenAwayKnown) {
            m_takenAwayKnown = true;
            m_takenAway = dir.bitsTakenAtCreation(m_umask);
        }
        return m_takenAway;
    }

    // Digest of the whole file behind fd, read from its start; invalid on a read error.
    InstallerInfoData::FileDigest hashOf(int fd)
    {
        InstallerInfoData::FileDigest digest;
        m_hash.reset();
        qint64 size = 0;
        if (!PosixFiles::readDescriptor(fd, [&](const char *data, qint64 n) {
                m_hash.addData(data, n);
                size += n;
            }))
            return digest;
        digest.size = size;
        digest.sha256 = m_hash.result().toHex();
        return digest;
    }

    void addDigest(const Folder &dir, const QString &leaf, const QString &target)
    {
        const int fd = dir.openRead(leaf);
        if (fd < 0)
            return;
        const InstallerInfoData::FileDigest digest = RecordedRemoval::digestOf(fd);
        PosixFiles::closeDescriptor(fd);
        if (digest.isValid()) {
            digests.insert(target, digest);
            // Without its digest a file is treated as older records' files are: removed as
            // listed.
            journalLater(InstallerInfoData::fileDigestLine(digest).toUtf8());
        }
    }

    // A file an earlier installation put here and the user changed since is kept beside as
    // "<name>.user-<date>" before the new one takes its place.
    bool setAsideIfChanged(const Folder &dir, const QString &rel, const PosixFiles::Status &st,
                           QString *error)
    {
        const auto earlier = m_earlier.constFind(rel);
        if (st.kind != Kind::File || earlier == m_earlier.constEnd() || !earlier->isValid())
            return true;
        const QString leaf = leafOf(rel);
        if (st.size == earlier->size) {
            const int fd = dir.openRead(leaf);
            const bool same = fd >= 0 && RecordedRemoval::digestOf(fd) == *earlier;
            if (fd >= 0)
                PosixFiles::closeDescriptor(fd);
            if (same)
                return true;
        }
        const QString base = leaf + QStringLiteral(".user-") +
                             QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QString aside = base;
        for (int n = 2; dir.entryStatus(aside).kind != Kind::Missing; ++n)
            aside = base + QLatin1Char('-') + QString::number(n);
        if (!dir.rename(leaf, aside)) {
            *error = PackageInstall::tr("无法保留修改过的文件：%1（%2）")
                         .arg(m_installPath + QLatin1Char('/') + rel, ErrorText::lastFailure());
            return false;
        }
        const QString folderPath =
            dirOf(rel).isEmpty() ? m_installPath : m_installPath + QLatin1Char('/') + dirOf(rel);
        setAside << folderPath + QLatin1Char('/') + aside;
        return true;
    }

    QString m_appDir;
    QString m_installPath;
    const Folder &m_root;
    int m_journal;
    QByteArray m_heldBack; // journal lines not written yet
    bool m_heldBackLost = false;
    int m_heldBackError = 0;
    QHash<QString, InstallerInfoData::FileDigest> m_earlier; // by path below the folder
    Folder m_dir;
    QString m_dirRel;
    bool m_dirValid = false;
    QString m_folderError;
    InstallerInfoData::FileDigest m_pendingDigest;
    StreamHash m_hash{StreamHash::Sha256};
    DigestsAhead *m_ahead;
    // The umask as the copy starts; the installer does not change it.
    uint m_umask = PosixFiles::creationMask();
    bool m_takenAwayKnown = false; // for m_dir
    QSet<QString> m_madeFolders;   // below the install folder, made by this run
    uint m_takenAway = 0777;
};

// Copies the entries in order on a thread of its own, a bounded number ahead of the window,
// which shows each one and pauses after it: the copying goes on during the pauses. It stops
// at the first entry that fails, so nothing after it is written.
class CopyAhead
{
public:
    CopyAhead(EntryCopier &copier, const QStringList &sources, const QStringList &targets)
        : m_copier(copier), m_sources(sources), m_targets(targets)
    {
        m_steps.reserve(sources.size());
        m_thread = std::thread([this] { run(); });
    }
    ~CopyAhead()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // The outcome of entry i, once it is copied.
    CopyStep take(int i)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken = i + 1;
        if (m_copierWaits && m_steps.size() - m_taken <= kResume)
            m_wake.notify_all();
        if (m_steps.size() <= i) {
            m_takerWaits = true;
            m_wake.wait(lock, [&] { return m_steps.size() > i; });
            m_takerWaits = false;
        }
        return m_steps.at(i);
    }

private:
    // At most this many entries are copied before the window shows them; the copier goes on
    // once the window is within kResume of it, so it is woken once per run of entries.
    static const int kAhead = 64;
    static const int kResume = 32;

    void run()
    {
        for (int i = 0; i < m_sources.size(); ++i) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_steps.size() - m_taken >= kAhead) {
                    // While it waits, the journal holds everything done so far. A failure
                    // shows in the next write, or at the end.
                    (void)m_copier.flushJournal();
                    m_copierWaits = true;
                    m_wake.wait(lock,
                                [&] { return m_quit || m_steps.size() - m_taken <= kResume; });
                    m_copierWaits = false;
                }
                if (m_quit)
                    return;
            }
            const CopyStep step = m_copier.copy(m_sources.at(i), m_targets.at(i), i);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_steps.append(step);
            if (m_takerWaits)
                m_wake.notify_all();
            if (!step.ok)
                return;
        }
    }

    EntryCopier &m_copier;
    const QStringList &m_sources;
    const QStringList &m_targets;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QVector<CopyStep> m_steps; // outcomes so far, in order
    int m_taken = 0;           // entries the window has taken
    bool m_copierWaits = false;
    bool m_takerWaits = false;
    bool m_quit = false;
};

} // namespace

void PackageInstall::setInterruptHook(const std::function<bool(int)> &hook)
{
    interruptHook() = hook;
}

void PackageInstall::setBeforeCopyHook(const std::function<void(int)> &hook,
                                       qint64 settleNanoseconds)
{
    beforeCopyHook() = hook;
    settleOverride() = hook ? settleNanoseconds : -1;
}

PackageInstall::CopyResult PackageInstall::copyFiles(const Package &package,
                                                     const Callbacks &callbacks)
{
    CopyResult r;
    const QString installPath = package.data.installPath;
    const QString &appDir = package.folder;
    auto progress = [&](int v) {
        if (callbacks.progress)
            callbacks.progress(v);
    };
    auto log = [&](const QString &line) {
        if (callbacks.log)
            callbacks.log(line);
    };
    QString why;
    if (!makeInstallFolder(installPath, &why)) {
        r.status = CopyResult::PathFailed;
        r.error = tr("无法创建安装目录 %1（%2）").arg(installPath, why);
        return r;
    }
    const Folder root = Folder::open(installPath);
    if (!root.isValid()) {
        r.status = CopyResult::PathFailed;
        r.error = tr("无法打开安装目录 %1（%2）").arg(installPath, ErrorText::lastFailure());
        return r;
    }
    const QStringList &sources = package.sourceFiles;
    const int fileCount = sources.size();
    // Sources were listed under appDir, so only that leading part is exchanged.
    QStringList targets;
    targets.reserve(fileCount);
    for (const QString &source : sources)
        targets << installPath + source.mid(appDir.size());

    // An earlier installation of this application here (finished or stopped part-way): its
    // files that this package does not bring stay recorded, and its digests tell which of
    // the files about to be replaced the user changed.
    const QString recordFile = installPath + QStringLiteral("/uninstall.dat");
    InstallerInfoData::UninstallData earlier;
    if (root.entryStatus(QStringLiteral("uninstall.dat")).kind == Kind::File &&
        InstallerInfoData::LoadUninstallData(recordFile, earlier) &&
        earlier.appName == package.data.appName)
        r.earlier = earlier;
    QHash<QString, InstallerInfoData::FileDigest> earlierDigests;
    {
        QSet<QString> newRels;
        for (const QString &target : qAsConst(targets))
            newRels.insert(target.mid(installPath.size() + 1));
        QSet<QString> carried;
        for (const QString &path : qAsConst(r.earlier.installedFiles)) {
            const QString rel = RecordedRemoval::relativeEntry(installPath, r.earlier, path);
            if (rel.isEmpty() || rel == QLatin1String("uninstall.dat"))
                continue;
            const auto digest = r.earlier.digests.constFind(path);
            if (digest != r.earlier.digests.constEnd())
                earlierDigests.insert(rel, *digest);
            if (newRels.contains(rel) || carried.contains(rel))
                continue;
            const Folder dir = root.below(
                dirOf(rel).isEmpty() ? QStringList() : dirOf(rel).split(QLatin1Char('/')));
            if (dir.entryStatus(leafOf(rel)).kind == Kind::Missing)
                continue;
            carried.insert(rel);
            const QString now = installPath + QLatin1Char('/') + rel;
            r.carriedFiles << now;
            if (digest != r.earlier.digests.constEnd())
                r.digests.insert(now, *digest);
        }
    }
    InstallerInfoData::UninstallData journal;
    journal.appName = package.data.appName;
    journal.displayName = package.data.displayName;
    journal.installPath = installPath;
    journal.complete = false;
    journal.installedFiles = r.carriedFiles;
    journal.digests = r.digests;
    if (!InstallerInfoData::SaveUninstallData(recordFile, journal, &why)) {
        r.status = CopyResult::PathFailed;
        r.error = tr("无法写入安装记录 %1（%2）").arg(recordFile, why);
        return r;
    }
    const int journalFd = root.openAppend(QStringLiteral("uninstall.dat"));
    if (journalFd < 0) {
        r.status = CopyResult::PathFailed;
        r.error = tr("无法写入安装记录 %1（%2）").arg(recordFile, ErrorText::lastFailure());
        return r;
    }
    const QString installedText = tr("安装：%1 成功");
    const QString skippedText = tr("安装：%1 跳过，源文件已不存在");
    DigestsAhead ahead(sources, package.sourceSizes);
    EntryCopier copier(appDir, installPath, root, journalFd, earlierDigests, &ahead);
    int shownPercent = -1;
    {
        // With pauses between the files the copy runs on ahead of them; without, it is done
        // here.
        std::unique_ptr<CopyAhead> ahead;
        if (callbacks.pause && fileCount > 0)
            ahead.reset(new CopyAhead(copier, sources, targets));
        for (int i = 0; i < fileCount; ++i) {
            const QString &target = targets.at(i);
            const CopyStep step = ahead ? ahead->take(i) : copier.copy(sources.at(i), target, i);
            if (!step.ok) {
                r.status = step.interrupted ? CopyResult::Interrupted : CopyResult::CopyFailed;
                r.failedTarget = target;
                r.error = tr("无法拷贝文件到安装路径下！");
                if (!step.error.isEmpty())
                    r.error += QLatin1Char('\n') + step.error;
                break;
            }
            if (step.present)
                r.installedFiles << target;
            const int percent = (i + 1) * 100 / fileCount;
            if (percent != shownPercent) {
                shownPercent = percent;
                progress(percent);
            }
            log((step.present ? installedText : skippedText).arg(target));
            if (callbacks.pause)
                callbacks.pause();
        }
    }
    // The package's folders, empty ones too, with their modes and times, deepest first so
    // that a read-only folder is filled before it becomes read-only.
    if (r.status == CopyResult::Copied) {
        for (int i = package.sourceFolders.size() - 1; i >= 0; --i) {
            const QString &source = package.sourceFolders.at(i);
            const QString rel = source.mid(appDir.size() + 1);
            const Folder &dir = copier.folder(rel);
            if (!dir.isValid()) {
                r.status = CopyResult::CopyFailed;
                r.failedTarget = installPath + QLatin1Char('/') + rel;
                r.error =
                    tr("无法拷贝文件到安装路径下！") + QLatin1Char('\n') + copier.folderError();
                break;
            }
            const PosixFiles::Status st = PosixFiles::linkStatus(source);
            if (st.kind == Kind::Folder)
                PosixFiles::applyToDescriptor(dir.descriptor(), st);
        }
        for (const QString &path : qAsConst(r.earlier.installedFolders)) {
            const QString rel = RecordedRemoval::relativeEntry(installPath, r.earlier, path);
            if (!rel.isEmpty())
                r.installedFolders << installPath + QLatin1Char('/') + rel;
        }
        for (const QString &source : package.sourceFolders)
            r.installedFolders << installPath + source.mid(appDir.size());
        r.installedFolders.removeDuplicates();
    }
    if (!copier.flushJournal() && r.status == CopyResult::Copied) {
        r.status = CopyResult::CopyFailed;
        r.failedTarget = recordFile;
        r.error = tr("无法写入安装记录 %1（%2）").arg(recordFile, ErrorText::lastFailure());
    }
    PosixFiles::closeDescriptor(journalFd);
    r.digests.insert(copier.digests);
    r.setAside = copier.setAside;
    if (r.status != CopyResult::Copied)
        return r;
    for (const QString &path : qAsConst(r.setAside))
        log(tr("已保留修改过的文件：%1").arg(path));
    progress(100);
    return r;
}

PackageInstall::FinishResult PackageInstall::finish(const Package &package,
                                                    const CopyResult &copied, int shortcuts,
                                                    const Callbacks &callbacks)
{
    FinishResult r;
    const InstallerInfoData::InstallData &data = package.data;
    const QString installPath = data.installPath;
    const QString exe = mainProgramPath(data);
    InstallerInfoData::UninstallData &u = r.record;
    u.appName = data.appName;
    u.displayName = data.displayName;
    u.installPath = installPath;
    u.installedFiles = copied.carriedFiles + copied.installedFiles;
    u.installedFolders = copied.installedFolders;
    u.digests = copied.digests;
    auto problem = [&](const QString &text) {
        r.problems << text;
        if (callbacks.problem)
            callbacks.problem(text);
    };

    const QString &name = data.displayName;
    // Each shortcut asked for: its file into *field, or the failure, with the reason when
    // there is one (failedWhy has it as %1).
    auto make = [&](const Desktop::MakeShortcut &maker, QString *field, const QString &failed,
                    const QString &failedWhy) {
        QString file;
        QString why;
        if (!maker)
            why = tr("此程序无法创建快捷方式。");
        else if (maker(name, exe, &file, &why)) {
            *field = file;
            return;
        }
        problem(why.isEmpty() ? failed : failedWhy.arg(why));
    };
    if (shortcuts & DesktopShortcut)
        make(desktop().desktopShortcut, &u.desktopShortcut, tr("创建桌面快捷方式失败！"),
             tr("创建桌面快捷方式失败！%1"));
    if (shortcuts & StartMenuShortcut)
        make(desktop().startMenuShortcut, &u.startMenuShortcut,
             tr("创建应用程序菜单快捷方式失败！"), tr("创建应用程序菜单快捷方式失败！%1"));
    if (shortcuts & TaskBarShortcut)
        make(desktop().taskBarShortcut, &u.taskBarShortcut, tr("创建任务栏快捷方式失败！"),
             tr("创建任务栏快捷方式失败！%1"));
    // Launchers of the earlier installation that were not made again stay recorded.
    if (u.desktopShortcut.isEmpty())
        u.desktopShortcut = copied.earlier.desktopShortcut;
    if (u.startMenuShortcut.isEmpty())
        u.startMenuShortcut = copied.earlier.startMenuShortcut;
    if (u.taskBarShortcut.isEmpty())
        u.taskBarShortcut = copied.earlier.taskBarShortcut;
    r.recordWritten =
        InstallerInfoData::SaveUninstallData(installPath + QStringLiteral("/uninstall.dat"), u);
    if (!r.recordWritten)
        problem(tr("创建卸载数据失败！"));

    InstallerInfoData::UnstallRegConfig c;
    c.exePath = exe;
    c.displayName = data.displayName;
    c.regText1 = data.regText1;
    c.regText3 = data.regText3;
    c.installPath = installPath;
    c.regText2 = data.regText2;
    c.uninstallPath = installPath + QStringLiteral("/uninstall") + Platform::exeSuffix();
    c.sizeKB = qint32(qMin<qint64>(package.totalSize / 1024, std::numeric_limits<qint32>::max()));
    r.registrationWritten = InstallerInfoData::WriteUnstallRegConfig(data.appName, c);
    return r;
}
