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

UpgradeApply::Result UpgradeApply::run(const Request &request, const Progress &progress)
{
    Result result;
    auto fail = [&result](Error error, const QString &text) {
        result.error = error;
        result.errorText = text;
        return result;
    };
    auto report = [&progress](Step step, int percent) {
        if (progress)
            progress(step, percent);
    };

    report(Unpacking, 0);
    if (request.sevenZip.isEmpty())
        return fail(NoSevenZip, tr("未发现7z.exe,无法解压文件。"));
    Q7Zip zip(nullptr);
    zip.set7ZipExePath(request.sevenZip);
    zip.setArchiveFilePath(request.archive);
    const QString extractDir = extractFolder(request.archive);
    if (QFileInfo::exists(extractDir))
        QGlobalPath::RemoveQDir(extractDir);
    if (!zip.extract(extractDir, request.password))
        return fail(ExtractFailed, tr("无法解压文件。") + QLatin1Char('\n') + zip.errorString());
    // A list with binary patches has its own name, which updaters without them do not find.
    QString deltaFile = extractDir + QStringLiteral("/DeltaInfo.v2.xml");
    if (!QFileInfo(deltaFile).isFile())
        deltaFile = extractDir + QStringLiteral("/DeltaInfo.xml");
    if (!QFileInfo(deltaFile).isFile())
        return fail(NoDeltaInfo, tr("无法解压文件。") + QLatin1Char('\n') +
                                     tr("压缩包中没有升级描述文件 DeltaInfo.xml"));
    Xml::XmlHandle xml;
    if (!xml.readToDoc(deltaFile))
        return fail(DeltaInfoUnreadable, tr("升级描述文件DeltaInfo.xml无法读取。"));
    const QList<DeltaUpgrade::Entry> entries = DeltaUpgrade::readEntries(xml);

    report(Copying, 0);
    const QString appDir = QDir::cleanPath(request.appDir);
    const UpdateFolders::Upgrade upgrade = UpdateFolders::upgradeFolder(
        appDir, request.version, request.dataDir,
        request.writable ? request.writable
                         : UpdateFolders::WritableCheck(&UpdateFolders::canCreateIn),
        request.packaged ? request.packagedName : QString());
    result.upgradeDir = upgrade.folder;
    result.besideApp = upgrade.besideApp;
    // A run that was killed left its half-built folder behind; this one starts clean.
    StagedFolder::removeLeftovers(upgrade.folder);
    if (request.freeSpace) {
        QString spaceError;
        const qint64 appSize =
            request.packaged
                ? 0
                : UpdateFolders::treeSize(appDir, {appDir + QStringLiteral("/UpdatePackage")});
        if (!UpdateFolders::checkSpace({{upgrade.folder, appSize}}, request.freeSpace, &spaceError))
            return fail(NoSpace, spaceError);
    }
    // Built and upgraded under a hidden temporary name beside it, and renamed into place only
    // when complete: a failed copy never leaves a folder that looks like the new version.
    // Links are copied as links, also those that lead out of the application folder.
    StagedFolder staged(upgrade.folder);
    QString copyError;
    if (!staged.isValid() ||
        !UpdateFolders::copyApplication(appDir, staged.path(), request.packaged, request.programs,
                                        &copyError))
        return fail(CopyFailed,
                    tr("无法复制程序目录到：%1\n%2")
                        .arg(upgrade.folder, staged.isValid() ? copyError : staged.errorString()));

    report(Applying, 0);
    result.report = DeltaUpgrade::apply(entries, extractDir, staged.path(),
                                        [&report](int value) { report(Applying, value); });
    // All or nothing: a new version that lacks one of its changes is no new version. The
    // half-upgraded copy goes with the staged folder.
    if (!result.report.patchMismatch.isEmpty())
        return fail(PatchSourceDiffers,
                    tr("以下文件与升级包所针对的版本不同，无法用补丁升级：\n%1")
                        .arg(result.report.patchMismatch.join(QLatin1Char('\n'))));
    if (!result.report.failed.isEmpty())
        return fail(ApplyFailed, tr("以下条目未能更新，升级已取消：\n%1")
                                     .arg(result.report.failed.join(QLatin1Char('\n'))));
    if (!staged.commit(&copyError))
        return fail(CommitFailed, tr("无法复制程序目录到：%1\n%2").arg(upgrade.folder, copyError));
    return result;
}
