#include "checkupdatewidget.h"
#include "ui_checkupdatewidget.h"
#include "veskcolors.h"

#include "focusring.h"
#include "foldertree.h"
#include "netapi.h"
#include "packagesignature.h"
#include "platform.h"
#include "q7zip.h"
#include "qsystemdata.h"
#include "roundedwidget.h"
#include "updateevaluator.h"
#include "updatefolders.h"
#include "updatetrust.h"
#include "upgradeapply.h"
#include "veskdownloader.h"
#include "veskhelper.h"
#include "veskmessagebox.h"
#include "veskprogress.h"
#include "veskwaveprogressbar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace
{
const char kFrameName[] = "CheckUpdateWidget";

// Starts a downloaded installer as a program of its own (made executable first). On Linux an
// installer is a program, not a document: handing it to the desktop's file opener would show
// it in an editor or archive tool, or do nothing, while reporting success.
bool startInstaller(const QString &file, QString *reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *reason = CheckUpdateWidget::tr("无法读取该文件。");
        return false;
    }
    const QByteArray head = f.read(4);
    f.close();
    if (!head.startsWith("#!") && head != QByteArray("\x7f"
                                                     "ELF",
                                                     4)) {
        *reason = CheckUpdateWidget::tr("该文件不是可在本系统上运行的程序。");
        return false;
    }
    const QFileDevice::Permissions perms = f.permissions();
    if (!(perms & QFileDevice::ExeOwner) &&
        !f.setPermissions(perms | QFileDevice::ExeOwner | QFileDevice::ExeUser)) {
        *reason = CheckUpdateWidget::tr("无法将该文件设为可执行。");
        return false;
    }
    if (!QProcess::startDetached(file, QStringList(), QFileInfo(file).absolutePath())) {
        *reason = CheckUpdateWidget::tr("系统无法启动该程序。");
        return false;
    }
    return true;
}

std::function<bool(const QString &)> &folderWritableCheck()
{
    static std::function<bool(const QString &)> check;
    return check;
}

std::function<qint64(const QString &)> &freeSpaceOverride()
{
    static std::function<qint64(const QString &)> freeSpace;
    return freeSpace;
}

bool sameDigest(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace

CheckUpdateWidget::CheckUpdateWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::CheckUpdateWidget)
{
    ui->setupUi(this);
    // The read-only notes are reached with Tab (to scroll them) but drawn alike with focus.
    FocusRing::attach(ui->textBrowser);
    // The heading keeps the kit's blue where it reads on the window, a lighter one otherwise.
    ui->label_title->setStyleSheet(QStringLiteral("font-size:11pt;font-weight:bold;") +
                                   VeskColors::textStyle(QColor(0x2f, 0x6f, 0xd6), this));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setProperty("isQuit", false);
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    ui->widget_progress->setMinimumSize(300, 300);
    m_lastResult = UpdateInfoHelper::UnknownError;
    m_appDir = QCoreApplication::applicationDirPath();
    m_keys = UpdateTrust::builtInKeys();
}

CheckUpdateWidget::~CheckUpdateWidget()
{
    delete m_downloader;
    delete ui;
}

void CheckUpdateWidget::setFolderWritableCheck(const std::function<bool(const QString &)> &check)
{
    folderWritableCheck() = check;
}

void CheckUpdateWidget::setFreeSpaceFunction(
    const std::function<qint64(const QString &)> &freeSpace)
{
    freeSpaceOverride() = freeSpace;
}

std::function<qint64(const QString &)> CheckUpdateWidget::freeSpaceFunction()
{
    if (freeSpaceOverride())
        return freeSpaceOverride();
    return &Platform::freeSpace;
}

std::function<bool(const QString &)> CheckUpdateWidget::writableCheck() const
{
    if (folderWritableCheck())
        return folderWritableCheck();
    // A packaged install's program folder (/usr/bin) is the package manager's, even for root.
    if (Platform::isPackagedInstall(m_appDir))
        return [](const QString &) { return false; };
    return &UpdateFolders::canCreateIn;
}

RoundedWidget *CheckUpdateWidget::ensureFrame()
{
    RoundedWidget *frame = RoundedWidget::GetRWidget(QLatin1String(kFrameName));
    if (frame)
        return frame;
    frame = RoundedWidget::Create(this, tr("检查更新"), true, 1, true);
    connect(frame, &RoundedWidget::closeSig, this, &CheckUpdateWidget::quit);
    RoundedWidget::SaveRWidget(QLatin1String(kFrameName), frame);
    frame->adjustSize();
    frame->resize(500, 500);
    frame->setShowInCenter();
    frame->hide();
    return frame;
}

void CheckUpdateWidget::closeFrame()
{
    if (RoundedWidget::GetRWidget(QLatin1String(kFrameName)))
        RoundedWidget::CloseRWidget(QLatin1String(kFrameName), false);
}

void CheckUpdateWidget::checkUpdate(bool isShowDialog)
{
    setProperty("isShowDialog", isShowDialog);
    if (isShowDialog) {
        ensureFrame();
        VeskProgress::Create(QStringLiteral("check"), tr("正在检查...."));
    }
    const int result = checkNewVersion();
    auto runFrame = [this]() {
        // The automatic check only builds the window once there is something to show.
        RoundedWidget *frame = ensureFrame();
        frame->show();
        frame->exec();
    };
    if (isShowDialog) {
        VeskProgress::Release(QStringLiteral("check"));
        switch (result) {
        case UpdateInfoHelper::NewVersion:
        case UpdateInfoHelper::IgnoredVersion:
        case UpdateInfoHelper::LatestVersion:
            runFrame();
            break;
        default: {
            // A known reason stands alone; "unknown error" is only for a failure without one.
            QString message = tr("未知错误");
            if (result == UpdateInfoHelper::NoNetwork)
                message = m_failReason.isEmpty() ? tr("未连接网络") : m_failReason;
            else if (result == UpdateInfoHelper::ParamError)
                message = m_failReason.isEmpty() ? tr("参数错误") : m_failReason;
            else if (!m_failReason.isEmpty())
                message = m_failReason;
            VeskMessageBox::critical(nullptr, tr("更新提示"), message, true, QMessageBox::Ok,
                                     QMessageBox::NoButton);
            break;
        }
        }
    } else if (result == UpdateInfoHelper::NewVersion) {
        runFrame();
    }
    setProperty("isQuit", true);
}

bool CheckUpdateWidget::loadIdentity()
{
    m_identity = AppIdentity::load(m_appDir);
    const QString address = m_identity.updateUrl;
    m_curVersion = m_identity.version;
    if (!m_curVersion.isEmpty() && !address.isEmpty())
        return true;
    // Says which of the two is missing and where the updater looks for it.
    const QString file = QDir::toNativeSeparators(QDir(m_appDir).filePath(AppIdentity::fileName()));
    m_failReason = address.isEmpty()
                       ? tr("没有设置更新地址：%1 的 [Update] 中没有 Url，共享设置中也没有 "
                            "softUpdateUrl。")
                             .arg(file)
                       : tr("不知道当前版本：%1 的 [Update] 中没有 Version，共享设置中也没有 "
                            "softVersion。")
                             .arg(file);
    return false;
}

bool CheckUpdateWidget::hostResolves(const QUrl &url)
{
    // Behind a proxy the proxy resolves the name; here it may not resolve at all.
    if (NetApi::usesProxy(url))
        return true;
    const QHostInfo host = QHostInfo::fromName(url.host(QUrl::FullyDecoded));
    if (host.error() == QHostInfo::HostNotFound) {
        m_failReason = tr("找不到服务器：%1").arg(url.host(QUrl::FullyDecoded));
        return false;
    }
    return host.error() == QHostInfo::NoError && !host.addresses().isEmpty();
}

QString CheckUpdateWidget::fetchUpdateInfo(const QUrl &url)
{
    QString fetchError;
    QByteArray body;
    if (!NetApi::GetData(url, &body, &fetchError))
        return tr("下载元信息失败：%1").arg(fetchError);
    // With the publisher's key, nothing in the document is read before its signature holds.
    if (!m_keys.isEmpty()) {
        QString sigError;
        QByteArray signature;
        if (!NetApi::GetData(UpdateTrust::signatureUrl(url), &signature, &sigError,
                             NetApi::DefaultTimeoutMs, 16 * 1024))
            return tr("无法下载更新信息的签名：%1").arg(sigError);
        if (!UpdateTrust::signatureValid(body, signature, m_keys))
            return tr("更新信息的签名无效，已拒绝使用");
    }
    if (!m_updateInfo.parsetJson(body)) {
        // (The parser's own detail is English, for whoever publishes the document.)
        return tr("元信息无法读取：内容不是有效的更新信息");
    }
    if (!m_keys.isEmpty())
        return checkPublishedDate();
    return QString();
}

QString CheckUpdateWidget::checkPublishedDate()
{
    QSystemData *store = QSystemData::instance();
    const QString key = UpdateTrust::publishedKey(m_identity.name);
    const QDateTime last =
        QDateTime::fromString(store->getSysParam(key, QString()).toString(), Qt::ISODateWithMs);
    const QString why = UpdateTrust::checkDocument(m_updateInfo, m_identity.name, last,
                                                   QDateTime::currentDateTimeUtc());
    if (!why.isEmpty())
        return why;
    // Kept so that an older signed document is refused from now on (a replay).
    // Not kept, the next run compares with the time kept before, which still refuses every
    // document older than that one.
    if (!last.isValid() || m_updateInfo.published() > last)
        (void)store->setSysParam(key, m_updateInfo.published().toUTC().toString(Qt::ISODateWithMs),
                                 true);
    return QString();
}

void CheckUpdateWidget::showLatestVersion(const UpdateEvaluation &e)
{
    ui->label_newestVer->hide();
    ui->label_title->setText(tr("版本历程"));
    ui->textBrowser->setPlainText(e.historyText);
    ui->pushButton_download->setText(tr("已是最新版"));
    ui->pushButton_download->setEnabled(false);
    ui->pushButton_ignore->hide();
}

int CheckUpdateWidget::showNewVersion(const UpdateEvaluation &e)
{
    if (e.ignored) {
        ui->pushButton_ignore->setText(tr("取消忽略"));
        ui->pushButton_ignore->setChecked(true);
    } else {
        ui->pushButton_ignore->setText(tr("忽略"));
    }
    ui->pushButton_download->setProperty("packagePW", e.packagePassword);
    if (e.packageType == UpdateInfoHelper::NoPackage) {
        // Nothing can be downloaded: the new version is described, the button says why it
        // cannot be used, and the version can still be ignored.
        ui->label_newestVer->setText(
            tr("最新版本：%1 发布日期：%2").arg(e.latestVersion, e.releaseDate));
        ui->label_title->setText(tr("新版本特征"));
        ui->textBrowser->setPlainText(e.features.join(QLatin1Char('\n')));
        ui->pushButton_download->setText(tr("暂无更新包"));
        ui->pushButton_download->setEnabled(false);
        ui->pushButton_ignore->setProperty("version", e.latestVersion);
        return UpdateInfoHelper::LatestVersion;
    }
    showPackage(e);
    return m_lastResult;
}

void CheckUpdateWidget::showPackage(const UpdateEvaluation &e)
{
    ui->label_newestVer->setText(tr("最新版本：%1 发布日期：%2   文件大小：%3")
                                     .arg(e.latestVersion, e.releaseDate, e.packageSize));
    ui->pushButton_download->setProperty("url", e.packageUrl);
    ui->pushButton_download->setProperty("md5", e.packageMd5);
    ui->pushButton_download->setProperty("sha256", e.packageSha256);
    ui->pushButton_download->setProperty("ed25519", e.packageSignature);
    ui->pushButton_download->setProperty("length", e.packageLength);
    ui->pushButton_download->setProperty("version", e.latestVersion);
    ui->pushButton_download->setProperty("packageType", e.packageType);

    ui->label_title->setText(tr("新版本特征"));
    ui->textBrowser->setPlainText(e.features.join(QLatin1Char('\n')));
    ui->pushButton_download->setText(tr("立即更新"));
    ui->pushButton_ignore->setProperty("version", e.latestVersion);
    // Programs the package manager owns are updated by it: a copy built beside them would
    // lack the installation's other parts (libexec, share) and its menu entries.
    if (Platform::isPackagedInstall(QDir::cleanPath(m_appDir))) {
        ui->pushButton_download->setText(tr("请通过软件包管理器更新"));
        ui->pushButton_download->setEnabled(false);
        ui->textBrowser->append(QStringLiteral("\n") +
                                tr("本程序由软件包管理器安装，新版本请通过软件包管理器安装。"));
    }
}

int CheckUpdateWidget::checkNewVersion()
{
    m_failReason.clear();
    if (!loadIdentity())
        return UpdateInfoHelper::ParamError;
    const QUrl url(m_identity.updateUrl);
    if (!hostResolves(url))
        return UpdateInfoHelper::NoNetwork;

    ui->label_curVer->setText(tr("当前版本：%1").arg(m_curVersion));
    m_lastResult = UpdateInfoHelper::UnknownError;
    const bool showDialog = property("isShowDialog").toBool();
    if (showDialog)
        VeskProgress::SetText(QStringLiteral("check"), tr("正在下载元信息...."));
    const QString refusal = fetchUpdateInfo(url);
    if (!refusal.isEmpty()) {
        m_failReason = refusal;
        if (showDialog)
            VeskProgress::SetResult(QStringLiteral("check"), tr("下载元信息失败"), false);
        return m_lastResult;
    }
    if (m_updateInfo.getInfoMap().isEmpty()) {
        m_failReason = tr("元信息中没有任何版本");
        return m_lastResult;
    }

    const QString ignore =
        QSystemData::instance()->getSysParam(QStringLiteral("ignoreVersion"), QString()).toString();
    const UpdateEvaluation e = UpdateEvaluator::evaluate(m_updateInfo, m_curVersion, ignore);
    m_lastResult = e.result;
    if (e.result == UpdateInfoHelper::LatestVersion) {
        showLatestVersion(e);
        return m_lastResult;
    }
    return showNewVersion(e);
}

void CheckUpdateWidget::on_pushButton_ignore_clicked(bool checked)
{
    // The choice only counts once it is kept: a store that cannot be written says so and the
    // button goes back.
    const QString version =
        checked ? ui->pushButton_ignore->property("version").toString() : QString();
    QString error;
    if (!QSystemData::instance()->setSysParam(QStringLiteral("ignoreVersion"), version, true,
                                              &error)) {
        const QSignalBlocker block(ui->pushButton_ignore);
        ui->pushButton_ignore->setChecked(!checked);
        VeskMessageBox::warning(nullptr, tr("更新提示"), tr("无法保存这项选择：%1").arg(error));
        return;
    }
    ui->pushButton_ignore->setText(checked ? tr("取消忽略") : tr("忽略"));
}

void CheckUpdateWidget::quit()
{
    if (property("isShowDialog").toBool() || RoundedWidget::GetRWidget(QLatin1String(kFrameName)))
        closeFrame();
    close();
}

QString CheckUpdateWidget::downloadFolder() const
{
    // One cache folder per application, so two updaters never share their downloads.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                          QLatin1Char('/') + m_identity.name;
    return UpdateFolders::downloadFolder(m_appDir, cache, writableCheck());
}

void CheckUpdateWidget::offerRetry()
{
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    ui->pushButton_download->setText(tr("重试"));
    ui->pushButton_download->setEnabled(true);
}

bool CheckUpdateWidget::packageMatches(const QString &filePath, const QString &knownSha256,
                                       const QString &knownMd5, QString *why) const
{
    const QString sha256 = ui->pushButton_download->property("sha256").toString().trimmed();
    const qint64 length = ui->pushButton_download->property("length").toLongLong();
    if (!m_keys.isEmpty()) {
        // The signed entry names the exact bytes: its length and SHA-256.
        QString actual = knownSha256;
        if (actual.isEmpty() && !PackageSignature::sha256File(filePath, &actual, why))
            return false;
        if (QFileInfo(filePath).size() != length ||
            actual.compare(sha256, Qt::CaseInsensitive) != 0 || sha256.isEmpty()) {
            *why = tr("签名校验失败");
            return false;
        }
        return true;
    }
    QString md5 = knownMd5;
    if (md5.isEmpty() && !VeskHelper::GetFileMd5(filePath, &md5, why))
        return false;
    if (!sameDigest(md5, ui->pushButton_download->property("md5").toString())) {
        *why = tr("升级文件MD5对比不一致");
        return false;
    }
    if (length >= 0 && QFileInfo(filePath).size() != length) {
        *why = tr("升级文件MD5对比不一致");
        return false;
    }
    return true;
}

void CheckUpdateWidget::on_pushButton_download_clicked()
{
    if (Platform::isPackagedInstall(QDir::cleanPath(m_appDir)))
        return;
    const QString address = ui->pushButton_download->property("url").toString();
    const QUrl url(address, QUrl::TolerantMode);
    const QString downloadDir = downloadFolder();
    const QString packageFile = downloadDir + QLatin1Char('/') + VeskDownloader::fileNameFor(url);
    const qint64 length = ui->pushButton_download->property("length").toLongLong();

    ui->widget_progress->setMinRange(0);
    ui->widget_progress->setMaxRange(100);
    ui->widget_progress->setValue(0);
    ui->widget_progress->setText(tr("下载 "));
    ui->stackedWidget->setCurrentWidget(ui->page_2);

    QString why;
    if (QFileInfo(packageFile).isFile() &&
        packageMatches(packageFile, QString(), QString(), &why)) {
        ui->widget_progress->setValue(100);
        downloadFinished(packageFile);
        return;
    }
    // Room for the package, and for an upgrade its unpacked files and the new folder, before
    // a byte is fetched.
    if (length >= 0) {
        const bool upgrade = ui->pushButton_download->property("packageType").toInt() ==
                             UpdateInfoHelper::UpgradePackage;
        QList<UpdateFolders::SpaceNeed> needs{{downloadDir, upgrade ? 2 * length : length}};
        if (upgrade)
            needs.append({QFileInfo(QDir::cleanPath(m_appDir)).absolutePath(),
                          UpdateFolders::treeSize(m_appDir, {downloadDir})});
        QString spaceError;
        if (!UpdateFolders::checkSpace(needs, freeSpaceFunction(), &spaceError)) {
            downloadFailedSlot(spaceError);
            return;
        }
    }
    if (!m_downloader) {
        m_downloader = new VeskDownloader(nullptr);
        // A server that drips the package (32 KiB a minute or less) is given up on.
        m_downloader->setMinimumRate(32 * 1024, 60000);
        connect(m_downloader, &VeskDownloader::updateProgressSig, this,
                &CheckUpdateWidget::updateProgressSlot);
        connect(m_downloader, &VeskDownloader::downloadFinished, this,
                &CheckUpdateWidget::downloadFinished);
        connect(m_downloader, &VeskDownloader::downloadFailedSig, this,
                &CheckUpdateWidget::downloadFailedSlot);
    }
    ui->label_time->setText(tr("准备下载....."));
    m_downloader->setExpectedSize(length);
    m_downloader->setDownloadDir(downloadDir);
    // A download that cannot start says why through downloadFailedSig.
    (void)m_downloader->startDownload(url);
}

void CheckUpdateWidget::updateProgressSlot(qint64 received, qint64 total)
{
    // An unknown size (total 0 or -1) leaves the bar where it is.
    if (total > 0)
        ui->widget_progress->setValue(int(received * 100 / total));
    if (m_downloader)
        ui->label_time->setText(m_downloader->calculateTimeRemaining(received, total));
}

void CheckUpdateWidget::downloadFailedSlot(const QString &reason)
{
    ui->label_time->setText(tr("下载失败"));
    m_exitCode = 1;
    VeskMessageBox::critical(nullptr, tr("下载失败"), tr("下载更新文件失败：%1").arg(reason), true,
                             QMessageBox::Ok, QMessageBox::NoButton);
    offerRetry();
}

void CheckUpdateWidget::downloadFinished(const QString &filePath)
{
    // The digests computed while the bytes arrived, when this file is that download.
    const bool fromDownload =
        m_downloader && m_downloader->sha256().size() == 64 &&
        QFileInfo(filePath) == QFileInfo(m_downloader->downloadDir() + QLatin1Char('/') +
                                         QFileInfo(filePath).fileName());
    const QString knownSha256 = fromDownload ? m_downloader->sha256() : QString();
    const QString knownMd5 = fromDownload ? m_downloader->md5() : QString();
    QString why;
    // A package that is not the one named is removed, so that it is neither applied nor
    // taken as complete by a later run.
    if (!packageMatches(filePath, knownSha256, knownMd5, &why)) {
        // One that cannot be removed fails this same check before any later use.
        (void)QFile::remove(filePath);
        m_exitCode = 1;
        VeskMessageBox::critical(nullptr, tr("升级文件错误"), why, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        offerRetry();
        return;
    }
    const int type = ui->pushButton_download->property("packageType").toInt();
    switch (type) {
    case UpdateInfoHelper::UpgradePackage:
        if (VeskMessageBox::question(
                nullptr, tr("下载完成"),
                tr("新版本已下载完成，\n是否现在升级？升级完成后将退出本程序。"), true,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::Yes) {
            applyUpgradePackage(filePath, ui->pushButton_download->property("packagePW").toString(),
                                ui->pushButton_download->property("version").toString());
        } else {
            offerRetry();
        }
        break;
    case UpdateInfoHelper::PortablePackage:
        VeskMessageBox::information(
            nullptr, tr("下载完成"),
            tr("新版本已下载完成，\n该版本是绿色免安装包，\n请自行解压替换运行"
               "（请用 7z x -snld 解压，以保留其中的符号链接）。\n文件所在位置：%1")
                .arg(filePath),
            true, QMessageBox::Ok, QMessageBox::NoButton);
        setProperty("isQuit", true);
        closeFrame();
        break;
    case UpdateInfoHelper::InstallerPackage:
        if (VeskMessageBox::question(nullptr, tr("下载完成"),
                                     tr("新版本已下载完成，\n执行安装程序将会退出，是否继续"), true,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::NoButton) == QMessageBox::Yes) {
            QString reason;
            if (startInstaller(filePath, &reason)) {
                setProperty("isQuit", true);
                closeFrame();
            } else {
                m_exitCode = 1;
                VeskMessageBox::critical(
                    nullptr, tr("执行安装失败"),
                    tr("无法执行该安装文件：%1，请自行点击安装。").arg(filePath) +
                        QLatin1Char('\n') + reason,
                    true, QMessageBox::Ok, QMessageBox::NoButton);
                offerRetry();
            }
        } else {
            offerRetry();
        }
        break;
    default:
        break;
    }
}

void CheckUpdateWidget::applyUpgradePackage(const QString &archive, const QString &password,
                                            const QString &version)
{
    m_lastApply = ApplyOutcome();
    UpgradeApply::Request request;
    request.archive = archive;
    request.password = password;
    request.version = version;
    request.appDir = QDir::cleanPath(m_appDir);
    request.sevenZip = Q7Zip::find7Zip(m_appDir);
    request.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    request.writable = writableCheck();
    request.packaged = Platform::isPackagedInstall(request.appDir);
    if (request.packaged)
        request.packagedName =
            QSystemData::instance()->getSysParam(QStringLiteral("softName")).toString();
    request.programs = Platform::packagedPrograms();
    request.freeSpace = freeSpaceFunction();

    // The bar shows the download until the changes are applied to the copy.
    bool applying = false;
    const UpgradeApply::Result result =
        UpgradeApply::run(request, [this, &applying](UpgradeApply::Step step, int value) {
            if (step != UpgradeApply::Applying)
                return;
            if (!applying) {
                applying = true;
                ui->widget_progress->setMinRange(0);
                ui->widget_progress->setMaxRange(100);
                ui->widget_progress->setText(tr("升级 "));
                ui->label_time->setText(tr("正在升级....."));
            }
            ui->widget_progress->setValue(value);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    // The unpacked files are no longer needed either way; the verified package is kept for a
    // retry after a failure and removed once applied.
    const QString extracted = UpgradeApply::extractFolder(archive);
    // A leftover extraction is removed by the next run's clean-up.
    if (QFileInfo(extracted).isDir())
        (void)FolderTree::removeTree(extracted);
    if (result.ok()) {
        // A package left behind only takes room: it is checked again before any use, and the
        // next download replaces it. The folder goes only once nothing is left in it.
        (void)QFile::remove(archive);
        (void)QDir().rmdir(QFileInfo(archive).absolutePath());
    }
    // The installed files are not those the patches were made for: the whole new version, as
    // the portable package, is the way left.
    const UpdateInfoHelper::STUpdateInfo rec = m_updateInfo.getInfoMap().value(version);
    if (result.error == UpgradeApply::PatchSourceDiffers && !rec.portableSize.isEmpty()) {
        (void)QFile::remove(archive); // as above: checked again before any use
        ui->pushButton_download->setProperty("url", rec.portableUrl);
        ui->pushButton_download->setProperty("md5", rec.portableMd5);
        ui->pushButton_download->setProperty("sha256", rec.portableSha256);
        ui->pushButton_download->setProperty("ed25519", rec.portableSignature);
        ui->pushButton_download->setProperty("length", rec.portableLength);
        ui->pushButton_download->setProperty("packageType", int(UpdateInfoHelper::PortablePackage));
        ui->label_time->setText(tr("已安装的文件与升级包不符，改为下载完整版本....."));
        on_pushButton_download_clicked();
        return;
    }
    if (!result.ok()) {
        m_exitCode = 1;
        VeskMessageBox::critical(nullptr,
                                 result.isUnpackError() ? tr("解压文件失败") : tr("升级失败"),
                                 result.errorText, true, QMessageBox::Ok, QMessageBox::NoButton);
        offerRetry();
        return;
    }
    const QString upgradeDir = result.upgradeDir;
    const DeltaUpgrade::Report &report = result.report;

    ui->widget_progress->setValue(100);
    ui->widget_progress->setText(tr("升级完成"));
    ui->label_time->setText(tr("新版本位置：%1").arg(upgradeDir));
    m_lastApply.done = true;
    m_lastApply.upgradeDir = upgradeDir;
    m_lastApply.total = report.total;
    m_lastApply.applied = report.applied;
    m_lastApply.skippedUnknown = report.skippedUnknown;
    m_lastApply.refused = report.refused;
    m_lastApply.failed = report.failed;

    QString message = tr("升级完成,请重新启动吧！在该路径下: %1").arg(upgradeDir);
    if (!result.besideApp)
        message += QStringLiteral("\n\n") +
                   tr("程序所在的文件夹不可写入，新版本已放在您的用户数据文件夹中。");
    if (!report.refused.isEmpty())
        message += QStringLiteral("\n\n") + tr("以下条目的路径超出程序目录，已跳过：\n%1")
                                                .arg(report.refused.join(QLatin1Char('\n')));
    VeskMessageBox::information(nullptr, tr("升级完成"), message, true, QMessageBox::Ok,
                                QMessageBox::NoButton);
    setProperty("isQuit", true);
    // As the question said: the run ends once the upgrade is done.
    closeFrame();
}
