#include "packageinstall.h"

#include "filehelper.h"
#include "foldertree.h"
#include "platform.h"
#include "posixfiles.h"
#include "qglobalpath.h"
#include "recordedremoval.h"
#include "veskhelper.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVector>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace
{

PackageInstall::FreeSpaceFunction &freeSpaceHook()
{
    static PackageInstall::FreeSpaceFunction function;
    return function;
}

void scanFolder(const QString &folder, QStringList &files, qint64 &total)
{
    const QString installer = QStringLiteral("Pavane") + Platform::exeSuffix();
    // System lists dangling links too; pipes, sockets and devices are then passed over.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        const bool reserved =
            info.fileName() == installer || info.fileName() == QLatin1String("install.dat");
        if (info.isSymLink()) {
            // Installed as a link, like cp -a: never followed into what it names.
            if (!reserved)
                files << info.filePath();
        } else if (info.isDir()) {
            scanFolder(info.filePath(), files, total);
        } else if (info.isFile() && !reserved) {
            files << info.filePath();
            total += info.size();
        }
    }
}

} // namespace

QStringList PackageInstall::listFiles(const QString &folder, qint64 *totalSize)
{
    QStringList files;
    qint64 total = 0;
    scanFolder(folder, files, total);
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
    if (!p.data.licenseFile.isEmpty())
        p.licence = FileHelper::readFileDataText(p.data.licenseFile);
    p.sourceFiles = listFiles(p.folder, &p.totalSize);
    if (p.problem.isEmpty()) {
        QStringList outward;
        for (const QString &file : qAsConst(p.sourceFiles)) {
            if (QFileInfo(file).isSymLink() && !FolderTree::linkStaysInside(p.folder, file))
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

quint64 PackageInstall::freeSpace(const QString &path)
{
    if (freeSpaceHook())
        return freeSpaceHook()(path);
    // The volume of the nearest folder that exists (the target is usually not created yet).
    return quint64(qMax<qint64>(0, Platform::freeSpace(path)));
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
    if (!QFileInfo(recordFile).isFile() ||
        !InstallerInfoData::LoadUninstallData(recordFile, record) ||
        record.appName != package.data.appName) {
        r.text = tr("不能清空 %1：其中没有 %2 此前安装的记录（uninstall.dat），无法确定哪些"
                    "文件属于此前的安装。其中的文件全部保留，可以选择覆盖安装。")
                     .arg(folder, package.data.appName);
        return r;
    }
    const QStringList unlisted = RecordedRemoval::unlistedEntries(folder, record, recordFile);
    if (!unlisted.isEmpty()) {
        r.text = tr("不能清空 %1：其中有不属于此前安装的文件，清空安装不会删除它们。以下文件将"
                    "保留，可以选择覆盖安装：\n%2")
                     .arg(folder, shortList(unlisted, folder));
        return r;
    }
    RecordedRemoval::Outcome outcome;
    if (!RecordedRemoval::removeListed(folder, record, recordFile, &outcome)) {
        r.status = CleanResult::PartlyFailed;
        r.text = tr("%1 中以下文件无法删除，已保留：\n%2")
                     .arg(folder, outcome.failed.join(QLatin1Char('\n')));
        return r;
    }
    r.status = CleanResult::Cleaned;
    return r;
}

namespace
{

// What became of one source file.
struct CopyStep {
    bool present = false; // the source still existed
    bool ok = true;
};

// Copies the package's entries one at a time: folders are made once each, a target that
// does not exist yet is written straight under its name, an existing one is replaced whole.
class EntryCopier
{
public:
    explicit EntryCopier(const QString &appDir) : m_appDir(appDir) {}

    CopyStep copy(const QString &source, const QString &target)
    {
        CopyStep step;
        const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')));
        if (!m_folders.contains(folder)) {
            if (!QGlobalPath::MakePath(QDir::cleanPath(folder))) {
                step.ok = false;
                return step;
            }
            m_folders.insert(folder);
        }
        const PosixFiles::Status sourceSt = PosixFiles::linkStatus(source);
        step.present = sourceSt.kind != PosixFiles::Kind::Missing;
        if (!step.present)
            return step;
        const bool sourceIsLink = sourceSt.kind == PosixFiles::Kind::Link;
        // A link that leaves the package (made after the package was read) is never copied.
        if (sourceIsLink && !FolderTree::linkStaysInside(m_appDir, source)) {
            step.ok = false;
            return step;
        }
        PosixFiles::Status targetSt = PosixFiles::linkStatus(target);
        if (targetSt.kind == PosixFiles::Kind::Missing) {
            // Nothing to replace: written straight under its name.
            if (FolderTree::copyNewEntry(source, target))
                return step;
            targetSt = PosixFiles::linkStatus(target);
            if (targetSt.kind == PosixFiles::Kind::Missing) {
                step.ok = false;
                return step;
            }
        }
        // An existing entry is replaced whole (staged beside it, then renamed), unless it is
        // the source itself: installing over the package, the entry is already in place.
        const bool samePlace =
            QDir::cleanPath(source) == QDir::cleanPath(target) ||
            (!sourceIsLink && targetSt.kind != PosixFiles::Kind::Link &&
             sourceSt.device == targetSt.device && sourceSt.inode == targetSt.inode);
        step.ok = samePlace || FolderTree::copyEntry(source, target);
        return step;
    }

private:
    QString m_appDir;
    QSet<QString> m_folders; // folders known to exist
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
                    m_copierWaits = true;
                    m_wake.wait(lock,
                                [&] { return m_quit || m_steps.size() - m_taken <= kResume; });
                    m_copierWaits = false;
                }
                if (m_quit)
                    return;
            }
            const CopyStep step = m_copier.copy(m_sources.at(i), m_targets.at(i));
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
    if (!QGlobalPath::MakePath(installPath)) {
        r.status = CopyResult::PathFailed;
        r.error = tr("无法创建安装路径！");
        return r;
    }
    const QStringList &sources = package.sourceFiles;
    const int fileCount = sources.size();
    // Sources were listed under appDir, so only that leading part is exchanged.
    QStringList targets;
    targets.reserve(fileCount);
    for (const QString &source : sources)
        targets << installPath + source.mid(appDir.size());
    const QString installedText = tr("安装：%1 成功");
    const QString skippedText = tr("安装：%1 跳过，源文件已不存在");
    EntryCopier copier(appDir);
    // With pauses between the files the copy runs on ahead of them; without, it is done here.
    std::unique_ptr<CopyAhead> ahead;
    if (callbacks.pause && fileCount > 0)
        ahead.reset(new CopyAhead(copier, sources, targets));
    int shownPercent = -1;
    for (int i = 0; i < fileCount; ++i) {
        const QString &target = targets.at(i);
        const CopyStep step = ahead ? ahead->take(i) : copier.copy(sources.at(i), target);
        if (!step.ok) {
            r.status = CopyResult::CopyFailed;
            r.failedTarget = target;
            r.error = tr("无法拷贝文件到安装路径下！");
            return r;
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
    progress(100);
    return r;
}

PackageInstall::FinishResult PackageInstall::finish(const Package &package,
                                                    const QStringList &installedFiles,
                                                    int shortcuts, const Callbacks &callbacks)
{
    FinishResult r;
    const InstallerInfoData::InstallData &data = package.data;
    const QString installPath = data.installPath;
    const QString exe = mainProgramPath(data);
    InstallerInfoData::UninstallData &u = r.record;
    u.appName = data.appName;
    u.displayName = data.displayName;
    u.installPath = installPath;
    u.installedFiles = installedFiles;
    auto problem = [&](const QString &text) {
        r.problems << text;
        if (callbacks.problem)
            callbacks.problem(text);
    };

    const QString &name = data.displayName;
    if (shortcuts & DesktopShortcut) {
        const QPair<bool, QString> s = VeskHelper::CreateShortCut(name, exe, true);
        if (s.first)
            u.desktopShortcut = s.second;
        else
            problem(tr("创建桌面快捷方式失败！"));
    }
    if (shortcuts & StartMenuShortcut) {
        const QPair<bool, QString> s = VeskHelper::CreateStartMenuPath(name, exe, true);
        if (s.first)
            u.startMenuShortcut = s.second;
        else
            problem(tr("创建开始菜单快捷方式失败！"));
    }
    if (shortcuts & TaskBarShortcut) {
        const QPair<bool, QString> s = VeskHelper::CreateTaskBarShortCut(name, exe, true);
        if (s.first)
            u.taskBarShortcut = s.second;
        else
            problem(tr("创建任务栏快捷方式失败！"));
    }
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
