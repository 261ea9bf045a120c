#include "upgradeapply.h"

#include "foldertree.h"
#include "q7zip.h"
#include "qglobalpath.h"
#include "stagedfolder.h"
#include "xmlhandle.h"

#include <QDir>
#include <QFileInfo>

QString UpgradeApply::extractFolder(const QString &archive)
{
    const QFileInfo archiveInfo(archive);
    const QString extractDir =
        archiveInfo.absolutePath() + QLatin1Char('/') + archiveInfo.completeBaseName();
    // A package name without a suffix would make the folder the archive itself, one without
    // a base name (".7z") the download folder holding it.
    if (extractDir == archiveInfo.absoluteFilePath() || archiveInfo.completeBaseName().isEmpty())
        return archiveInfo.absoluteFilePath() + QStringLiteral("_files");
    return extractDir;
}

namespace
{
bool failWith(UpgradeApply::Result *result, UpgradeApply::Error error, const QString &text)
{
    result->error = error;
    result->errorText = text;
    return false;
}
} // namespace

bool UpgradeApply::unpack(const Request &request, const QString &extractDir,
                          QList<DeltaUpgrade::Entry> *entries, Result *result)
{
    if (request.sevenZip.isEmpty())
        return failWith(result, NoSevenZip, tr("未发现7z.exe,无法解压文件。"));
    Q7Zip zip(nullptr);
    zip.set7ZipExePath(request.sevenZip);
    zip.setArchiveFilePath(request.archive);
    // An earlier run's unpacking that cannot go makes the extraction below fail and say so.
    if (QFileInfo::exists(extractDir))
        (void)QGlobalPath::RemoveQDir(extractDir);
    if (!zip.extract(extractDir, request.password))
        return failWith(result, ExtractFailed,
                        tr("无法解压文件。") + QLatin1Char('\n') + zip.errorString());
    // A list with binary patches has its own name, which updaters without them do not find.
    QString deltaFile = extractDir + QStringLiteral("/DeltaInfo.v2.xml");
    if (!QFileInfo(deltaFile).isFile())
        deltaFile = extractDir + QStringLiteral("/DeltaInfo.xml");
    if (!QFileInfo(deltaFile).isFile())
        return failWith(result, NoDeltaInfo,
                        tr("无法解压文件。") + QLatin1Char('\n') +
                            tr("压缩包中没有升级描述文件 DeltaInfo.xml"));
    Xml::XmlHandle xml;
    if (!xml.readToDoc(deltaFile))
        return failWith(result, DeltaInfoUnreadable, tr("升级描述文件DeltaInfo.xml无法读取。"));
    *entries = DeltaUpgrade::readEntries(xml);
    return true;
}

bool UpgradeApply::chooseUpgradeFolder(const Request &request, const QString &appDir,
                                       Result *result)
{
    const UpdateFolders::Upgrade upgrade = UpdateFolders::upgradeFolder(
        appDir, request.version, request.dataDir,
        request.writable ? request.writable
                         : UpdateFolders::WritableCheck(&UpdateFolders::canCreateIn),
        request.packaged ? request.packagedName : QString());
    result->upgradeDir = upgrade.folder;
    result->besideApp = upgrade.besideApp;
    // A run that was killed left its half-built folder behind; this one starts clean.
    StagedFolder::removeLeftovers(upgrade.folder);
    if (request.freeSpace) {
        QString spaceError;
        const qint64 appSize =
            request.packaged
                ? 0
                : UpdateFolders::treeSize(appDir, {appDir + QStringLiteral("/UpdatePackage")});
        if (!UpdateFolders::checkSpace({{upgrade.folder, appSize}}, request.freeSpace, &spaceError))
            return failWith(result, NoSpace, spaceError);
    }
    return true;
}

bool UpgradeApply::applyChanges(const QList<DeltaUpgrade::Entry> &entries,
                                const QString &extractDir, const QString &stagedDir,
                                const Progress &report, Result *result)
{
    report(Applying, 0);
    result->report = DeltaUpgrade::apply(entries, extractDir, stagedDir,
                                         [&report](int value) { report(Applying, value); });
    // All or nothing: a new version that lacks one of its changes is no new version. The
    // half-upgraded copy goes with the staged folder.
    if (!result->report.patchMismatch.isEmpty())
        return failWith(result, PatchSourceDiffers,
                        tr("以下文件与升级包所针对的版本不同，无法用补丁升级：\n%1")
                            .arg(result->report.patchMismatch.join(QLatin1Char('\n'))));
    if (!result->report.failed.isEmpty())
        return failWith(result, ApplyFailed,
                        tr("以下条目未能更新，升级已取消：\n%1")
                            .arg(result->report.failed.join(QLatin1Char('\n'))));
    return true;
}

UpgradeApply::Result UpgradeApply::run(const Request &request, const Progress &progress)
{
    Result result;
    const Progress report = [&progress](Step step, int percent) {
        if (progress)
            progress(step, percent);
    };

    report(Unpacking, 0);
    const QString extractDir = extractFolder(request.archive);
    QList<DeltaUpgrade::Entry> entries;
    if (!unpack(request, extractDir, &entries, &result))
        return result;

    report(Copying, 0);
    const QString appDir = QDir::cleanPath(request.appDir);
    if (!chooseUpgradeFolder(request, appDir, &result))
        return result;
    // Built and upgraded under a hidden temporary name beside it, and renamed into place only
    // when complete: a failed copy never leaves a folder that looks like the new version.
    // Links are copied as links, also those that lead out of the application folder.
    StagedFolder staged(result.upgradeDir);
    QString copyError;
    if (!staged.isValid() ||
        !UpdateFolders::copyApplication(appDir, staged.path(), request.packaged, request.programs,
                                        &copyError)) {
        failWith(&result, CopyFailed,
                 tr("无法复制程序目录到：%1\n%2")
                     .arg(result.upgradeDir, staged.isValid() ? copyError : staged.errorString()));
        return result;
    }

    if (!applyChanges(entries, extractDir, staged.path(), report, &result))
        return result;
    if (!staged.commit(&copyError))
        failWith(&result, CommitFailed,
                 tr("无法复制程序目录到：%1\n%2").arg(result.upgradeDir, copyError));
    return result;
}
