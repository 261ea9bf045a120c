#include "checkupdatewidget.h"
#include "ui_checkupdatewidget.h"

#include "netapi.h"
#include "packagesignature.h"
#include "platform.h"
#include "q7zip.h"
#include "qsystemdata.h"
#include "roundedwidget.h"
#include "updateevaluator.h"
#include "updatefolders.h"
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

bool sameDigest(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace

CheckUpdateWidget::CheckUpdateWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::CheckUpdateWidget)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setProperty("isQuit", false);
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    ui->widget_progress->setMinimumSize(300, 300);
    m_lastResult = UpdateInfoHelper::UnknownError;
    m_appDir = QCoreApplication::applicationDirPath();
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
                message = tr("未连接网络");
            else if (result == UpdateInfoHelper::ParamError)
                message = tr("参数错误");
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

int CheckUpdateWidget::checkNewVersion()
{
    const QString address = QSystemData::instance()
                                ->getSysParam(QStringLiteral("softUpdateUrl"), QVariant())
                                .toString();
    m_curVersion =
        QSystemData::instance()->getSysParam(QStringLiteral("softVersion"), QVariant()).toString();
    if (m_curVersion.isEmpty() || address.isEmpty())
        return UpdateInfoHelper::ParamError;

    const QUrl url(address);
    const QHostInfo host = QHostInfo::fromName(url.host(QUrl::FullyDecoded));
    if (host.error() != QHostInfo::NoError || host.addresses().isEmpty())
        return UpdateInfoHelper::NoNetwork;

    ui->label_curVer->setText(tr("当前版本：%1").arg(m_curVersion));
    m_lastResult = UpdateInfoHelper::UnknownError;
    const bool showDialog = property("isShowDialog").toBool();
    if (showDialog)
        VeskProgress::SetText(QStringLiteral("check"), tr("正在下载元信息...."));

    QString fetchError;
    const QByteArray body = NetApi::GetData(url, &fetchError);
    m_failReason.clear();
    if (!m_updateInfo.parsetJson(body)) {
        // A fetch that failed says why (an untrusted certificate, a 404); a body that came
        // but is not metadata says what is wrong with it.
        // (The parser's own detail is English, for whoever publishes the document.)
        m_failReason = fetchError.isEmpty() ? tr("元信息无法读取：内容不是有效的更新信息")
                                            : tr("下载元信息失败：%1").arg(fetchError);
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
    if (e.result == UpdateInfoHelper::LatestVersion) {
        m_lastResult = UpdateInfoHelper::LatestVersion;
        ui->label_newestVer->hide();
        ui->label_title->setText(tr("版本历程"));
        ui->textBrowser->setPlainText(e.historyText);
        ui->pushButton_download->setText(tr("已是最新版"));
        ui->pushButton_download->setEnabled(false);
        ui->pushButton_ignore->hide();
        return m_lastResult;
    }

    m_lastResult = e.result;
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

    ui->label_newestVer->setText(tr("最新版本：%1 发布日期：%2   文件大小：%3")
                                     .arg(e.latestVersion, e.releaseDate, e.packageSize));
    ui->pushButton_download->setProperty("url", e.packageUrl);
    ui->pushButton_download->setProperty("md5", e.packageMd5);
    ui->pushButton_download->setProperty("sha256", e.packageSha256);
    ui->pushButton_download->setProperty("ed25519", e.packageSignature);
    ui->pushButton_download->setProperty("version", e.latestVersion);
    ui->pushButton_download->setProperty("packageType", e.packageType);

    ui->label_title->setText(tr("新版本特征"));
    ui->textBrowser->setPlainText(e.features.join(QLatin1Char('\n')));
    ui->pushButton_download->setText(tr("立即更新"));
    ui->pushButton_ignore->setProperty("version", e.latestVersion);
    return m_lastResult;
}

void CheckUpdateWidget::on_pushButton_ignore_clicked(bool checked)
{
    if (checked) {
        QSystemData::instance()->setSysParam(QStringLiteral("ignoreVersion"),
                                             ui->pushButton_ignore->property("version").toString(),
                                             true);
        ui->pushButton_ignore->setText(tr("取消忽略"));
    } else {
        QSystemData::instance()->setSysParam(QStringLiteral("ignoreVersion"), QString(), true);
        ui->pushButton_ignore->setText(tr("忽略"));
    }
}

void CheckUpdateWidget::quit()
{
    if (property("isShowDialog").toBool() || RoundedWidget::GetRWidget(QLatin1String(kFrameName)))
        closeFrame();
    close();
}

void CheckUpdateWidget::on_pushButton_download_clicked()
{
    const QString address = ui->pushButton_download->property("url").toString();
    const QUrl url(address, QUrl::TolerantMode);
    const QString downloadDir = UpdateFolders::downloadFolder(
        m_appDir, QStandardPaths::writableLocation(QStandardPaths::CacheLocation), writableCheck());
    const QString packageFile = downloadDir + QLatin1Char('/') + VeskDownloader::fileNameFor(url);

    ui->widget_progress->setMinRange(0);
    ui->widget_progress->setMaxRange(100);
    ui->widget_progress->setValue(0);
    ui->widget_progress->setText(tr("下载 "));
    ui->stackedWidget->setCurrentWidget(ui->page_2);

    const QString md5 = ui->pushButton_download->property("md5").toString();
    if (QFileInfo(packageFile).isFile() && sameDigest(VeskHelper::GetFileMd5(packageFile), md5)) {
        ui->widget_progress->setValue(100);
        downloadFinished(packageFile);
        return;
    }
    if (!m_downloader) {
        m_downloader = new VeskDownloader(nullptr);
        connect(m_downloader, &VeskDownloader::updateProgressSig, this,
                &CheckUpdateWidget::updateProgressSlot);
        connect(m_downloader, &VeskDownloader::downloadFinished, this,
                &CheckUpdateWidget::downloadFinished);
        connect(m_downloader, &VeskDownloader::downloadFailedSig, this,
                &CheckUpdateWidget::downloadFailedSlot);
    }
    ui->label_time->setText(tr("准备下载....."));
    m_downloader->setDownloadDir(downloadDir);
    m_downloader->startDownload(url);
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
    // There is no way back to the first page, so the run ends here.
    setProperty("isQuit", true);
    quit();
}

void CheckUpdateWidget::downloadFinished(const QString &filePath)
{
    if (!sameDigest(VeskHelper::GetFileMd5(filePath),
                    ui->pushButton_download->property("md5").toString())) {
        m_exitCode = 1;
        VeskMessageBox::critical(nullptr, tr("升级文件错误"), tr("升级文件MD5对比不一致"), true,
                                 QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // With the publisher's key set, only a package it signed is used; a refused file is
    // removed so that it is neither applied nor taken as complete by a later run.
    const QString key =
        QSystemData::instance()->getSysParam(QStringLiteral("softUpdateKey"), QString()).toString();
    if (!PackageSignature::checkPackage(filePath, key,
                                        ui->pushButton_download->property("sha256").toString(),
                                        ui->pushButton_download->property("ed25519").toString())) {
        QFile::remove(filePath);
        m_exitCode = 1;
        VeskMessageBox::critical(nullptr, tr("升级文件错误"), tr("签名校验失败"), true,
                                 QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    const int type = ui->pushButton_download->property("packageType").toInt();
    switch (type) {
    case UpdateInfoHelper::UpgradePackage:
        if (VeskMessageBox::question(nullptr, tr("下载完成"),
                                     tr("新版本已下载完成，\n执行安装程序将会退出，是否继续"), true,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::NoButton) == QMessageBox::Yes) {
            applyUpgradePackage(filePath, ui->pushButton_download->property("packagePW").toString(),
                                ui->pushButton_download->property("version").toString());
        }
        break;
    case UpdateInfoHelper::PortablePackage:
        VeskMessageBox::information(
            nullptr, tr("下载完成"),
            tr("新版本已下载完成，\n该版本是绿色免安装包，\n请自行解密替换运行。\n文件所在位置：%1")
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
            }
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
    if (!result.ok()) {
        m_exitCode = 1;
        VeskMessageBox::critical(nullptr,
                                 result.isUnpackError() ? tr("解压文件失败") : tr("升级失败"),
                                 result.errorText, true, QMessageBox::Ok, QMessageBox::NoButton);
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
    if (!report.failed.isEmpty())
        message += QStringLiteral("\n\n") +
                   tr("以下条目未能更新：\n%1").arg(report.failed.join(QLatin1Char('\n')));
    VeskMessageBox::information(nullptr, tr("升级完成"), message, true, QMessageBox::Ok,
                                QMessageBox::NoButton);
    setProperty("isQuit", true);
}
