// Whole update flows against a real HTTP server on 127.0.0.1 with real 7z archives.
#include "cannedserver.h"
#include "checkupdatewidget.h"
#include "httpdirserver.h"
#include "netapi.h"
#include "progressbarwidget.h"
#include "q7zip.h"
#include "qsystemdata.h"
#include "roundedwidget.h"
#include "testaccess.h"
#include "testfiles.h"
#include "testtools.h"
#include "testwidgets.h"
#include "veskdialogseam.h"
#include "veskdownloader.h"
#include "veskhelper.h"
#include "vesklanguage.h"
#include "veskprogress.h"
#include "veskwaveprogressbar.h"

#include <QAccessibleValueInterface>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace TestSupport;

namespace
{
const QString kPassword = QStringLiteral("S3cret-Pa55");

} // namespace

class TestOstrelFlow : public QObject
{
    Q_OBJECT
private slots:
    void waveLabelFitsTheDisc_data();
    void waveLabelFitsTheDisc();
    void progressWidgetsReportTheirValue();
    void windowFocusedNamedAndReadableInTheDark_data();
    void windowFocusedNamedAndReadableInTheDark();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formAtStart();
    void progressWindowTexts();
    void paramError();
    void unresolvableHost();
    void unparsableBody();
    void untrustedCertificateSaysSo();
    void emptyMap();
    void historyShown();
    void newVersionShownAndIgnored();
    void automaticSilentUnlessNew();
    void featureLinesShownAsText();
    void newerWithoutPackage();
    void identityPerApplication();
    void packageManagedInstall();
    void noRoomNoDownload();

    void upgradeApplied();
    void upgradeKeepsLinks();
    void failedCopyLeavesNoFolder();
    void alreadyCompleteNotDownloadedAgain();
    void staleDownloadedAgain();
    void md5Mismatch();
    void wrongPassword();
    void missingDeltaInfo();
    void hostileFileNames();
    void packageNamedOnlySuffix();
    void archiveLinkOutsideRefused();
    void archiveEntryOutsideRefused_data();
    void archiveEntryOutsideRefused();
    void q7zipDirect();
    void no7Zip();
    void downloadFailureTold();
    void portableEnding();
    void installerEnding();
    void readOnlyApplicationFolder();

    void waveProgressBar();
    void programWithoutArgument();
    void programWithUnusableSettingsFolder();
    void programAutomaticLatest();
    void programSecondInstance();

private:
    QString serve(const QString &name, const QByteArray &data);
    QString makeArchive(const QString &name, const QMap<QString, QByteArray> &files,
                        const QByteArray &delta, const QString &password = kPassword,
                        const QStringList &extraArgs = {});
    QJsonObject version(const QString &v, const QStringList &features) const;
    QJsonObject package(const QString &file, const QString &md5 = QString()) const;
    void publish(const QList<QJsonObject> &versions);
    // Publishes 1.0.0.0 and 1.0.0.1 with pkg as the upgrade package of 1.0.0.1 (md5 empty:
    // the package's own); returns the entry of 1.0.0.1, to publish it again.
    QJsonObject publishUpgrade(const QString &pkg, const QStringList &features = {},
                               const QString &md5 = QString());
    void setInstalled(const QString &version);
    // 1.0.8.0 installed; 1.0.9.0 and 1.0.10.0 (one feature, a portable package) published.
    void offerPortableUpdate();
    CheckUpdateWidget *widget();
    // Runs the manual check; inside the window clicks the download button (after queueing
    // answers) and waits for the next box of one of the kinds.
    void runManualDownload(const QVariantList &answers, const QStringList &waitKinds);
    template <typename T> T *child(const char *name) { return namedChild<T>(m_widget, name); }
    void makeApp();

    QTemporaryDir *m_root = nullptr;
    QString m_serveDir;
    QString m_base;
    HttpDirServer m_server;
    QString m_sevenZip;
    QString m_case;
    QString m_appDir;
    CheckUpdateWidget *m_widget = nullptr;
};

void TestOstrelFlow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
    m_root = new QTemporaryDir;
    QVERIFY(m_root->isValid());
    m_serveDir = m_root->filePath("www");
    QVERIFY(QDir().mkpath(m_serveDir));
    m_sevenZip = sevenZipProgram();
    QVERIFY2(!m_sevenZip.isEmpty(), "7z (p7zip-full) is needed");
    QVERIFY(writeFile(m_serveDir + "/ping", "pong"));

    QString serverError;
    QVERIFY2(m_server.start(m_serveDir, &serverError), qPrintable(serverError));
    m_base = m_server.base();
    QByteArray ping;
    QTRY_VERIFY_WITH_TIMEOUT(
        NetApi::GetData(QString(m_base + "/ping"), &ping, nullptr, 1000) && ping == "pong", 15000);
}

void TestOstrelFlow::cleanupTestCase()
{
    m_server.stop();
    delete m_root;
}

void TestOstrelFlow::init()
{
    VeskDialogSeam::clear();
    m_case = QString::fromLatin1(QTest::currentTestFunction());
    QVERIFY(QDir().mkpath(m_serveDir + "/" + m_case));
    m_appDir = m_root->filePath("apps/" + m_case + "/Tool");
    makeApp();
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl",
                                                 m_base + "/" + m_case + "/meta.json"));
    QVERIFY(QSystemData::instance()->setSysParam("ignoreVersion", QString()));
    setInstalled("1.0.0.0");
}

void TestOstrelFlow::cleanup()
{
    RoundedWidget::setExecHook(nullptr);
    CheckUpdateWidget::setFolderWritableCheck(nullptr);
    CheckUpdateWidget::setFreeSpaceFunction(nullptr);
    // The frame owns the widget once it exists.
    if (RoundedWidget *frame = RoundedWidget::GetRWidget("CheckUpdateWidget")) {
        RoundedWidget::appWidgetRelease(frame);
        delete frame;
    } else {
        delete m_widget;
    }
    m_widget = nullptr;
}

void TestOstrelFlow::makeApp()
{
    QVERIFY(writeFile(m_appDir + "/Tool", "#!/bin/sh\necho tool 1.0.0.0\n"));
    QVERIFY(writeFile(m_appDir + "/bin/a.dll", "old a"));
    QVERIFY(writeFile(m_appDir + "/bin/c.dll", "old c"));
    QVERIFY(writeFile(m_appDir + "/lib/old.so", "old so"));
    QVERIFY(writeFile(m_appDir + "/obsolete/sub/x.txt", "x"));
    QVERIFY(writeFile(m_appDir + "/config.ini", "[a]\nb=1\n"));
}

void TestOstrelFlow::setInstalled(const QString &version)
{
    QVERIFY(QSystemData::instance()->setSysParam("softVersion", version));
}

QString TestOstrelFlow::serve(const QString &name, const QByteArray &data)
{
    const QString path = m_serveDir + "/" + m_case + "/" + name;
    writeFile(path, data);
    return path;
}

QString TestOstrelFlow::makeArchive(const QString &name, const QMap<QString, QByteArray> &files,
                                    const QByteArray &delta, const QString &password,
                                    const QStringList &extraArgs)
{
    const QString stage = m_root->filePath("stage/" + m_case + "/" + name);
    QDir(stage).removeRecursively();
    if (!writeTree(stage, files))
        return QString();
    if (!delta.isNull())
        writeFile(stage + "/DeltaInfo.xml", delta);
    const QString out = m_serveDir + "/" + m_case + "/" + name;
    QFile::remove(out);
    QProcess zip;
    zip.setWorkingDirectory(stage);
    zip.setProcessChannelMode(QProcess::MergedChannels);
    // Fixture only: the archive under test is made with the password on the command line.
    QStringList args{"a", "-y", "-mhe=on", "-p" + password};
    args << extraArgs << out << ".";
    zip.start(m_sevenZip, args);
    if (!zip.waitForFinished(60000) || zip.exitCode() != 0) {
        qWarning() << zip.readAll();
        return QString();
    }
    return out;
}

QJsonObject TestOstrelFlow::version(const QString &v, const QStringList &features) const
{
    QJsonObject o;
    o["version"] = v;
    o["releaseDate"] = "2026-12-2" + v.right(1);
    o["password"] = kPassword;
    o["features"] = QJsonArray::fromStringList(features);
    return o;
}

QJsonObject TestOstrelFlow::package(const QString &file, const QString &md5) const
{
    QJsonObject p;
    p["size"] = VeskHelper::FileSizeToText(QFileInfo(file).size());
    p["url"] = m_base + "/" + m_case + "/" + QFileInfo(file).fileName();
    QString digest = md5;
    if (digest.isEmpty()) {
        (void)QTest::qVerify(VeskHelper::GetFileMd5(file, &digest), "GetFileMd5", "", __FILE__,
                             __LINE__);
        digest = digest.toUpper();
    }
    p["md5"] = digest;
    return p;
}

void TestOstrelFlow::publish(const QList<QJsonObject> &versions)
{
    QJsonArray list;
    for (const QJsonObject &v : versions)
        list << v;
    QJsonObject root;
    root["versions"] = list;
    serve("meta.json", QJsonDocument(root).toJson());
}

QJsonObject TestOstrelFlow::publishUpgrade(const QString &pkg, const QStringList &features,
                                           const QString &md5)
{
    QJsonObject latest = version("1.0.0.1", features);
    latest["upgrade"] = package(pkg, md5);
    publish({version("1.0.0.0", {}), latest});
    return latest;
}

CheckUpdateWidget *TestOstrelFlow::widget()
{
    m_widget = new CheckUpdateWidget;
    m_widget->setApplicationDir(m_appDir);
    return m_widget;
}

void TestOstrelFlow::runManualDownload(const QVariantList &answers, const QStringList &waitKinds)
{
    bool ran = false;
    RoundedWidget::setExecHook([&](RoundedWidget *frame) {
        ran = true;
        QVERIFY(frame->isVisible());
        int before = 0;
        for (const QString &k : waitKinds)
            before += VeskDialogSeam::count(k);
        for (const QVariant &a : answers)
            VeskDialogSeam::pushAnswer(a);
        child<QPushButton>("pushButton_download")->click();
        auto now = [&]() {
            int n = 0;
            for (const QString &k : waitKinds)
                n += VeskDialogSeam::count(k);
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(now() > before, 30000);
    });
    m_widget->checkUpdate(true);
    QVERIFY(ran);
}

void TestOstrelFlow::formAtStart()
{
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->windowTitle(), QString("CheckUpdateWidget"));
    QCOMPARE(w->size(), QSize(698, 462));
    QCOMPARE(w->styleSheet(), QString("QWidget#CheckUpdateWidget{\nborder-radius:6px;\n}"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->property("isQuit"), QVariant(false));
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::UnknownError));
    QVERIFY(w->downloader() == nullptr);
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QString("page_1"));
    QVERIFY(child<QWidget>("widget_title")->isAncestorOf(child<QLabel>("label_curVer")));
    QCOMPARE(child<QLabel>("label_curVer")->text(), QString("TextLabel"));
    QCOMPARE(child<QLabel>("label_curVer")->alignment() & (Qt::AlignLeft | Qt::AlignVCenter),
             Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(child<QLabel>("label_newestVer")->text(), QString("TextLabel"));
    QCOMPARE(child<QLabel>("label_title")->text(), QString("更新内容"));
    auto *browser = child<QTextBrowser>("textBrowser");
    QCOMPARE(browser->frameShape(), QFrame::NoFrame);
    QCOMPARE(browser->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(browser->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(browser->lineWrapMode(), QTextEdit::WidgetWidth);
    auto *ignore = child<QPushButton>("pushButton_ignore");
    QVERIFY(ignore->isCheckable());
    QVERIFY(!ignore->isChecked());
    QCOMPARE(ignore->text(), QString("忽略"));
    QCOMPARE(ignore->minimumHeight(), 32);
    auto *download = child<QPushButton>("pushButton_download");
    QVERIFY(download->text().isEmpty());
    QCOMPARE(download->minimumHeight(), 32);
    QWidget *page2 = child<QWidget>("page_2");
    QVERIFY(child<QWidget>("widget_4")->isAncestorOf(child<QWidget>("widget_progress")));
    QVERIFY(page2->isAncestorOf(child<QWidget>("widget_3")));
    auto *time = child<QLabel>("label_time");
    QVERIFY(time->text().isEmpty());
    QCOMPARE(time->alignment() & Qt::AlignCenter, Qt::AlignCenter);
}

void TestOstrelFlow::progressWindowTexts()
{
    // The manual check's busy window names each step; a body that cannot be read is shown
    // there as a failed result.
    publish({version("1.0.0.0", {"a"})});
    CheckUpdateWidget *w = widget();
    w->setProperty("isShowDialog", true);
    VeskProgress::Create("check", "正在检查....");
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::LatestVersion));
    QVERIFY(VeskProgress::Get("check"));
    QCOMPARE(VeskProgress::Get("check")->text(), QString("正在下载元信息...."));

    // The failed result takes the window out of the registry; it closes by itself.
    QPointer<VeskProgress> busy = VeskProgress::Get("check");
    serve("meta.json", "{ not json");
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::UnknownError));
    QVERIFY(busy);
    QCOMPARE(busy->text(), QString("下载元信息失败"));
    QVERIFY(!VeskProgress::Get("check"));

    // The automatic check has no busy window to report to.
    w->setProperty("isShowDialog", false);
    VeskProgress::Create("check", "正在检查....");
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::UnknownError));
    QCOMPARE(VeskProgress::Get("check")->text(), QString("正在检查...."));
    VeskProgress::Release("check");
}

void TestOstrelFlow::paramError()
{
    // The message names what is missing and where the updater looks for it.
    const QString file = m_appDir + "/ostrel.ini";
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl", QString()));
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::ParamError));
    w->checkUpdate(true);
    QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
    QCOMPARE(VeskDialogSeam::last().text,
             "没有设置更新地址：" + file +
                 " 的 [Update] 中没有 Url，共享设置中也没有 softUpdateUrl。");
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl", m_base + "/x.json"));
    setInstalled(QString());
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::ParamError));
    w->checkUpdate(true);
    QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
    QCOMPARE(VeskDialogSeam::last().title, QString("更新提示"));
    QCOMPARE(VeskDialogSeam::last().text,
             "不知道当前版本：" + file +
                 " 的 [Update] 中没有 Version，共享设置中也没有 softVersion。");
    QCOMPARE(VeskDialogSeam::count("exec"), 0);
    QVERIFY(w->property("isQuit").toBool());
}

void TestOstrelFlow::unresolvableHost()
{
    QVERIFY(QSystemData::instance()->setSysParam(
        "softUpdateUrl", "https://no-such-host.invalid/qapp/Tool/Tool.json"));
    CheckUpdateWidget *w = widget();
    w->checkUpdate(true);
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::UnknownError));
    // A name that does not resolve is named, not taken for a missing network.
    QCOMPARE(VeskDialogSeam::last().text, QString("找不到服务器：no-such-host.invalid"));
    QCOMPARE(VeskDialogSeam::count("exec"), 0);
}

void TestOstrelFlow::unparsableBody()
{
    serve("meta.json", "<html>not json</html>");
    CheckUpdateWidget *w = widget();
    w->checkUpdate(true);
    QCOMPARE(VeskDialogSeam::count("critical"), 1);
    QCOMPARE(VeskDialogSeam::last().text, QString("元信息无法读取：内容不是有效的更新信息"));
    QCOMPARE(w->findChild<QLabel *>("label_curVer")->text(), QString("当前版本：1.0.0.0"));
    QVERIFY(w->property("isQuit").toBool());
    // A missing document (404) ends the same way.
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl",
                                                 m_base + "/" + m_case + "/none.json"));
    QCOMPARE(widget()->checkNewVersion(), int(UpdateInfoHelper::UnknownError));
}

void TestOstrelFlow::untrustedCertificateSaysSo()
{
    // A server whose certificate nobody vouches for: the box says so, unlike a broken body.
    QFile crt(VESK_TEST_DATA "/loopback.crt");
    QVERIFY(crt.open(QIODevice::ReadOnly));
    QFile key(VESK_TEST_DATA "/loopback.key");
    QVERIFY(key.open(QIODevice::ReadOnly));
    CannedServer server;
    server.tls = true;
    server.certificate = QSslCertificate(crt.readAll());
    server.key = QSslKey(key.readAll(), QSsl::Rsa);
    server.replies["/meta.json"] = CannedServer::ok(R"({"versions":[]})", "application/json");
    QVERIFY(server.start());
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl", server.base() + "/meta.json"));
    CheckUpdateWidget *w = widget();
    w->checkUpdate(true);
    QCOMPARE(VeskDialogSeam::count("critical"), 1);
    QCOMPARE(VeskDialogSeam::last().title, QString("更新提示"));
    QCOMPARE(VeskDialogSeam::last().text,
             QString("下载元信息失败：服务器的证书不受信任（证书是自签名的）"));
    QVERIFY(server.requests.isEmpty());
    QCOMPARE(w->exitCode(), 0);
}

void TestOstrelFlow::emptyMap()
{
    serve("meta.json", R"({"versions":[]})");
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::UnknownError));
    w->checkUpdate(false);
    QCOMPARE(VeskDialogSeam::count(), 0);
    QVERIFY(w->property("isQuit").toBool());
}

void TestOstrelFlow::historyShown()
{
    publish({version("1.0.0.0", {"a"}), version("1.0.0.1", {"b"})});
    setInstalled("1.0.0.1");
    CheckUpdateWidget *w = widget();
    w->checkUpdate(true);
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::LatestVersion));
    QCOMPARE(VeskDialogSeam::count("exec"), 1);
    QCOMPARE(child<QLabel>("label_title")->text(), QString("版本历程"));
    QCOMPARE(child<QTextBrowser>("textBrowser")->toPlainText(),
             QString("V1.0.0.1\nb\n\n\nV1.0.0.0\na\n\n"));
    QCOMPARE(child<QPushButton>("pushButton_download")->text(), QString("已是最新版"));
    QVERIFY(!child<QPushButton>("pushButton_download")->isEnabled());
    QVERIFY(child<QPushButton>("pushButton_ignore")->isHidden());
    QVERIFY(child<QLabel>("label_newestVer")->isHidden());
    QVERIFY(w->property("isQuit").toBool());
}

void TestOstrelFlow::offerPortableUpdate()
{
    const QString pkg = serve("Tool_1.0.10.0_portable.7z", "portable bytes");
    QJsonObject latest = version("1.0.10.0", {"新增：筛选"});
    latest["portable"] = package(pkg);
    publish({version("1.0.9.0", {}), latest});
    setInstalled("1.0.8.0");
}

void TestOstrelFlow::newVersionShownAndIgnored()
{
    const QString pkg = serve("Tool_1.0.10.0_portable.7z", "portable bytes");
    QJsonObject latest = version("1.0.10.0", {"新增：筛选", "修复：注释"});
    latest["portable"] = package(pkg);
    publish({version("1.0.9.0", {}), version("1.0.8.0", {}), latest});
    setInstalled("1.0.8.0");
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::NewVersion));
    QCOMPARE(child<QLabel>("label_title")->text(), QString("新版本特征"));
    QCOMPARE(child<QTextBrowser>("textBrowser")->toPlainText(), QString("新增：筛选\n修复：注释"));
    QCOMPARE(child<QLabel>("label_newestVer")->text(),
             QString("最新版本：1.0.10.0 发布日期：2026-12-20   文件大小：%1")
                 .arg(VeskHelper::FileSizeToText(14)));
    auto *download = child<QPushButton>("pushButton_download");
    QCOMPARE(download->text(), QString("立即更新"));
    QCOMPARE(download->property("packageType").toInt(), int(UpdateInfoHelper::PortablePackage));
    QCOMPARE(download->property("version").toString(), QString("1.0.10.0"));
    QCOMPARE(download->property("url").toString(),
             m_base + "/" + m_case + "/Tool_1.0.10.0_portable.7z");
    QCOMPARE(download->property("packagePW").toString(), kPassword);
    auto *ignore = child<QPushButton>("pushButton_ignore");
    QCOMPARE(ignore->text(), QString("忽略"));
    QCOMPARE(ignore->property("version").toString(), QString("1.0.10.0"));

    ignore->click();
    QCOMPARE(QSystemData::instance()->getSysParam("ignoreVersion").toString(), QString("1.0.10.0"));
    QCOMPARE(ignore->text(), QString("取消忽略"));

    // The next check finds the ignored version: manual shows it checked, automatic stays silent.
    cleanup();
    w = widget();
    w->checkUpdate(true);
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::IgnoredVersion));
    QCOMPARE(VeskDialogSeam::count("exec"), 1);
    ignore = child<QPushButton>("pushButton_ignore");
    QVERIFY(ignore->isChecked());
    QCOMPARE(ignore->text(), QString("取消忽略"));
    ignore->click();
    QVERIFY(!ignore->isChecked());
    QCOMPARE(ignore->text(), QString("忽略"));
    const QVariant cleared = QSystemData::instance()->getSysParam("ignoreVersion");
    QVERIFY(cleared.isValid());
    QCOMPARE(cleared.toString(), QString());

    QVERIFY(QSystemData::instance()->setSysParam("ignoreVersion", "1.0.10.0"));
    cleanup();
    VeskDialogSeam::clear();
    w = widget();
    w->checkUpdate(false);
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::IgnoredVersion));
    QCOMPARE(VeskDialogSeam::count(), 0);
    QVERIFY(w->property("isQuit").toBool());
}

void TestOstrelFlow::automaticSilentUnlessNew()
{
    const QString pkg = serve("p.7z", "p");
    QJsonObject latest = version("1.0.0.2", {"x"});
    latest["portable"] = package(pkg);
    publish({version("1.0.0.0", {}), latest});
    setInstalled("1.0.0.2");
    CheckUpdateWidget *w = widget();
    w->checkUpdate(false);
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::LatestVersion));
    QCOMPARE(VeskDialogSeam::count(), 0);
    QVERIFY(w->property("isQuit").toBool());

    cleanup();
    setInstalled("1.0.0.0");
    w = widget();
    w->checkUpdate(false);
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::NewVersion));
    QCOMPARE(VeskDialogSeam::count("exec"), 1);
    QVERIFY(RoundedWidget::GetRWidget("CheckUpdateWidget"));
    QVERIFY(w->property("isQuit").toBool());
}

void TestOstrelFlow::featureLinesShownAsText()
{
    // Lines from the server are text: markup in them is shown as written, one line each.
    const QString pkg = serve("p.7z", "p");
    QJsonObject latest = version("1.0.0.2", {"<b>粗体</b> & <img src=\"/x.png\">", "第二行"});
    latest["portable"] = package(pkg);
    publish({version("1.0.0.0", {"<i>旧</i>"}), latest});
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::NewVersion));
    QCOMPARE(child<QTextBrowser>("textBrowser")->toPlainText(),
             QString("<b>粗体</b> & <img src=\"/x.png\">\n第二行"));
    setInstalled("1.0.0.2");
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::LatestVersion));
    QCOMPARE(child<QTextBrowser>("textBrowser")->toPlainText(),
             QString("V1.0.0.2\n<b>粗体</b> & <img src=\"/x.png\">\n第二行\n\n\n"
                     "V1.0.0.0\n<i>旧</i>\n\n"));
}

void TestOstrelFlow::newerWithoutPackage()
{
    publish({version("1.0.0.0", {}), version("1.0.0.1", {"only text"})});
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::LatestVersion));
    QCOMPARE(w->lastResult(), int(UpdateInfoHelper::NewVersion));
    w->checkUpdate(false);
    QCOMPARE(VeskDialogSeam::count("exec"), 0);

    // The manual check shows the new version, with nothing to download but a version that
    // can be ignored.
    cleanup();
    w = widget();
    w->checkUpdate(true);
    QCOMPARE(VeskDialogSeam::count("exec"), 1);
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QCOMPARE(child<QLabel>("label_newestVer")->text(),
             QString("最新版本：1.0.0.1 发布日期：2026-12-21"));
    QCOMPARE(child<QLabel>("label_title")->text(), QString("新版本特征"));
    QCOMPARE(child<QTextBrowser>("textBrowser")->toPlainText(), QString("only text"));
    auto *download = child<QPushButton>("pushButton_download");
    QCOMPARE(download->text(), QString("暂无更新包"));
    QVERIFY(!download->isEnabled());
    QVERIFY(!download->property("url").isValid());
    auto *ignore = child<QPushButton>("pushButton_ignore");
    QVERIFY(!ignore->isHidden());
    ignore->click();
    QCOMPARE(QSystemData::instance()->getSysParam("ignoreVersion").toString(), QString("1.0.0.1"));
}

void TestOstrelFlow::identityPerApplication()
{
    // Application A (this case's Tool) carries its identity in its folder; another program of
    // the kit (B) started last and left its own in the shared store.
    const QString file = serve("Tool_1.0.0.1_portable.7z", QByteArray(1000, 'A'));
    QJsonObject a = version("1.0.0.1", {"A"});
    a["portable"] = package(file);
    publish({version("1.0.0.0", {}), a});
    QJsonObject b = version("7.0", {"B"});
    b["portable"] = package(file);
    QJsonArray bList{b};
    serve("b.json", QJsonDocument(QJsonObject{{"versions", bList}}).toJson());
    QVERIFY(
        QSystemData::instance()->setSysParam("softUpdateUrl", m_base + "/" + m_case + "/b.json"));
    QVERIFY(QSystemData::instance()->setSysParam("softVersion", "6.0"));
    QVERIFY(QSystemData::instance()->setSysParam("softName", "Other"));
    QVERIFY(writeFile(m_appDir + "/ostrel.ini",
                      "[Update]\nName=Tool\nVersion=1.0.0.0\nUrl=" +
                          QString(m_base + "/" + m_case + "/meta.json").toUtf8() + "\n"));

    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::NewVersion));
    QCOMPARE(w->identity().name, QString("Tool"));
    QVERIFY(w->identity().fromFolder);
    QCOMPARE(child<QLabel>("label_curVer")->text(), QString("当前版本：1.0.0.0"));
    QVERIFY(child<QLabel>("label_newestVer")->text().startsWith("最新版本：1.0.0.1 "));

    // Without its own file an application is the one the store names.
    delete m_widget;
    QVERIFY(QFile::remove(m_appDir + "/ostrel.ini"));
    w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::NewVersion));
    QCOMPARE(w->identity().name, QString("Other"));
    QVERIFY(child<QLabel>("label_newestVer")->text().startsWith("最新版本：7.0 "));
    QVERIFY(QSystemData::instance()->setSysParam("softName", QString()));
}

void TestOstrelFlow::packageManagedInstall()
{
    // The programs of an installed prefix (the .deb, cmake --install): the package manager
    // updates them, nothing is built beside them.
    QVERIFY(QDir().mkpath(m_appDir + "/" VESK_BIN_TO_DATA));
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg, {"升级"});
    CheckUpdateWidget *w = widget();
    QCOMPARE(w->checkNewVersion(), int(UpdateInfoHelper::NewVersion));
    auto *download = child<QPushButton>("pushButton_download");
    QCOMPARE(download->text(), QString("请通过软件包管理器更新"));
    QVERIFY(!download->isEnabled());
    QVERIFY(child<QTextBrowser>("textBrowser")
                ->toPlainText()
                .endsWith("本程序由软件包管理器安装，新版本请通过软件包管理器安装。"));
    w->on_pushButton_download_clicked();
    QVERIFY(w->downloader() == nullptr);
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
    QVERIFY(!QFileInfo::exists(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/Tool_1.0.0.1"));
}

void TestOstrelFlow::noRoomNoDownload()
{
    // A package of a known length, and a disk that could not take it with its unpacked files
    // and the new folder: refused before a byte is fetched.
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    QVERIFY(!pkg.isEmpty());
    QJsonObject latest = version("1.0.0.1", {});
    QJsonObject p = package(pkg);
    p["length"] = double(QFileInfo(pkg).size());
    latest["upgrade"] = p;
    publish({version("1.0.0.0", {}), latest});
    QStringList asked;
    CheckUpdateWidget::setFreeSpaceFunction([&asked](const QString &path) {
        asked << path;
        return qint64(100);
    });
    CheckUpdateWidget *w = widget();
    runManualDownload({}, {"critical"});
    QVERIFY(!asked.isEmpty());
    QCOMPARE(VeskDialogSeam::last().title, QString("下载失败"));
    QVERIFY2(VeskDialogSeam::last().text.startsWith("下载更新文件失败：磁盘空间不足："),
             qPrintable(VeskDialogSeam::last().text));
    QVERIFY(w->downloader() == nullptr);
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
    QCOMPARE(child<QPushButton>("pushButton_download")->text(), QString("重试"));
}

void TestOstrelFlow::upgradeApplied()
{
    // A 7z in the application folder is used first; this one logs its command line.
    const QString log = m_root->filePath("7z-" + m_case + ".log");
    QVERIFY(writeFile(m_appDir + "/7z", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log.toUtf8() +
                                            "'\nexec '" + m_sevenZip.toUtf8() + "' \"$@\"\n"));
    QFile::setPermissions(m_appDir + "/7z", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QMap<QString, QByteArray> before = snapshot(m_appDir);

    const QByteArray delta = R"(<?xml version="1.0" encoding="UTF-8"?>
<DeltaInfo>
  <item state="mod" isFile="1" fileName="/bin/a.dll"/>
  <item state="add" isFile="1" fileName="bin/b.dll"/>
  <item state="add" isFile="0" fileName="/plugins/new"/>
  <item state="add" isFile="1" fileName="plugins/new/p.so"/>
  <item state="mod" isFile="0" fileName="emptydir"/>
  <item state="del" isFile="1" fileName="/lib/old.so"/>
  <item state="del" isFile="1" fileName="bin/c.dll"/>
  <item state="del" isFile="1" fileName="/never-there.txt"/>
  <item state="del" isFile="0" fileName="obsolete"/>
  <item state="rename" isFile="1" fileName="/config.ini"/>
</DeltaInfo>
)";
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z",
                                    {{"bin/a.dll", "new a"},
                                     {"bin/b.dll", "new b"},
                                     {"plugins/new/p.so", "plugin"},
                                     {"emptydir/ignored.txt", "no"}},
                                    delta);
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg, {"升级"});

    CheckUpdateWidget *w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QCOMPARE(VeskDialogSeam::count("question"), 1);
    const QString upgradeDir = m_appDir + "_1.0.0.1";
    const VeskDialogSeam::Record done = VeskDialogSeam::last();
    QCOMPARE(done.kind, QString("information"));
    QCOMPARE(done.title, QString("升级完成"));
    QCOMPARE(done.text, QString("升级完成,请重新启动吧！在该路径下: %1").arg(upgradeDir));

    QCOMPARE(readFile(upgradeDir + "/bin/a.dll"), QByteArray("new a"));
    QCOMPARE(readFile(upgradeDir + "/bin/b.dll"), QByteArray("new b"));
    QCOMPARE(readFile(upgradeDir + "/plugins/new/p.so"), QByteArray("plugin"));
    QVERIFY(QFileInfo(upgradeDir + "/emptydir").isDir());
    QVERIFY(!QFileInfo::exists(upgradeDir + "/emptydir/ignored.txt"));
    QVERIFY(!QFileInfo::exists(upgradeDir + "/lib/old.so"));
    QVERIFY(QFileInfo(upgradeDir + "/lib").isDir());
    QVERIFY(!QFileInfo::exists(upgradeDir + "/bin/c.dll"));
    QVERIFY(!QFileInfo::exists(upgradeDir + "/obsolete"));
    QCOMPARE(readFile(upgradeDir + "/config.ini"), QByteArray("[a]\nb=1\n"));
    QCOMPARE(readFile(upgradeDir + "/Tool"), readFile(m_appDir + "/Tool"));

    const CheckUpdateWidget::ApplyOutcome outcome = w->lastApply();
    QCOMPARE(outcome.total, 10);
    QCOMPARE(outcome.skippedUnknown, 1);
    QCOMPARE(outcome.applied, 9);
    QVERIFY(outcome.refused.isEmpty());
    QVERIFY(outcome.failed.isEmpty());
    auto *bar = child<VeskWaveProgressBar>("widget_progress");
    QCOMPARE(bar->value(), 100);
    QCOMPARE(bar->text(), QString("升级完成"));
    QVERIFY(!bar->showsPercent());
    QCOMPARE(child<QLabel>("label_time")->text(), QString("新版本位置：%1").arg(upgradeDir));
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QString("page_2"));
    QVERIFY(w->property("isQuit").toBool());
    // The window closes as its question said.
    QVERIFY(!RoundedWidget::GetRWidget("CheckUpdateWidget") ||
            !RoundedWidget::GetRWidget("CheckUpdateWidget")->isVisible());

    // The application folder itself is untouched (apart from the download folder).
    QMap<QString, QByteArray> after = snapshot(m_appDir);
    for (auto it = after.begin(); it != after.end();) {
        if (it.key().startsWith("UpdatePackage"))
            it = after.erase(it);
        else
            ++it;
    }
    QCOMPARE(after, before);
    // Once applied, the package and its unpacked files are gone, and the new version never
    // held them.
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z"));
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade"));
    QVERIFY(!QFileInfo::exists(upgradeDir + "/UpdatePackage"));

    // 7z got the password on stdin only: one argument per line in the log.
    const QList<QByteArray> args = readFile(log).split('\n');
    QVERIFY(args.contains("x"));
    QVERIFY(args.contains("l"));
    for (const QByteArray &arg : args) {
        QVERIFY2(!arg.contains(kPassword.toUtf8()), arg.constData());
        QVERIFY2(!arg.startsWith("-p"), arg.constData());
    }
}

// An application folder with links (to a folder inside, to the system, dangling) is copied
// with its links as links, modes and times; the upgrade lands in place whole.
void TestOstrelFlow::upgradeKeepsLinks()
{
    QVERIFY(writeFile(m_appDir + "/plugins-5.15/p.so", "plugin"));
    QVERIFY(QFile::link("plugins-5.15", m_appDir + "/plugins-current"));
    QVERIFY(QFile::link("/etc", m_appDir + "/system-config"));
    QVERIFY(QFile::link("gone.txt", m_appDir + "/dangling"));
    QVERIFY(QFile::setPermissions(m_appDir + "/config.ini",
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        QFile f(m_appDir + "/bin/c.dll");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // A copy left over from an earlier try of the same version is replaced.
    QVERIFY(writeFile(m_appDir + "_1.0.0.1/stale.txt", "stale"));
    const QByteArray delta = R"(<?xml version="1.0" encoding="UTF-8"?>
<DeltaInfo><item state="mod" isFile="1" fileName="/bin/a.dll"/></DeltaInfo>
)";
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}}, delta);
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg, {"升级"});
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    const QString upgradeDir = m_appDir + "_1.0.0.1";
    QCOMPARE(readFile(upgradeDir + "/bin/a.dll"), QByteArray("new a"));
    QCOMPARE(QFileInfo(upgradeDir + "/plugins-current").symLinkTarget(),
             upgradeDir + "/plugins-5.15");
    QCOMPARE(QFileInfo(upgradeDir + "/system-config").symLinkTarget(), QString("/etc"));
    QVERIFY(QFileInfo(upgradeDir + "/system-config").isSymLink());
    QVERIFY(QFileInfo(upgradeDir + "/dangling").isSymLink());
    QVERIFY(!QFileInfo::exists(upgradeDir + "/stale.txt"));
    QCOMPARE(QFileInfo(upgradeDir + "/bin/c.dll").lastModified(), old);
    QCOMPARE(QFileInfo(upgradeDir + "/config.ini").permissions() & QFile::Permissions(0x7077),
             QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Nothing else beside the two folders: no temporary or old copy is left.
    QCOMPARE(QDir(QFileInfo(m_appDir).path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"Tool", "Tool_1.0.0.1"}));
}

// A copy that fails half-way (here a path that grows too long in the copy) leaves no folder
// that looks like the new version, and the user is told.
void TestOstrelFlow::failedCopyLeavesNoFolder()
{
    // Deep enough that the path fits under the application folder but not under its copy.
    QString deep = m_appDir;
    while (deep.size() < 4090 - 210)
        deep += "/" + QString(200, 'd');
    const QString leaf = deep + "/" + QString(4090 - deep.size() - 1, 'f');
    QCOMPARE(leaf.size(), 4090);
    QVERIFY(writeFile(leaf, "deep"));
    const QByteArray delta = R"(<?xml version="1.0" encoding="UTF-8"?>
<DeltaInfo><item state="mod" isFile="1" fileName="/bin/a.dll"/></DeltaInfo>
)";
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}}, delta);
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg, {"升级"});
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
    QCOMPARE(VeskDialogSeam::last().title, QString("升级失败"));
    QVERIFY(VeskDialogSeam::last().text.startsWith(
        QString("无法复制程序目录到：%1\n").arg(m_appDir + "_1.0.0.1")));
    QCOMPARE(QDir(QFileInfo(m_appDir).path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Tool"});
    QCOMPARE(readFile(leaf), QByteArray("deep"));
}

void TestOstrelFlow::alreadyCompleteNotDownloadedAgain()
{
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="bin/a.dll"/></D>)");
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg);
    // The complete package is already in the download folder; the server no longer has it.
    QVERIFY(QFile::copy(pkg, [&] {
        QDir().mkpath(m_appDir + "/UpdatePackage");
        return m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z";
    }()));
    QVERIFY(QFile::remove(pkg));

    CheckUpdateWidget *w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QVERIFY(w->downloader() == nullptr);
    QCOMPARE(readFile(m_appDir + "_1.0.0.1/bin/a.dll"), QByteArray("new a"));
}

void TestOstrelFlow::staleDownloadedAgain()
{
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg);
    QVERIFY(writeFile(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z", "half a package"));

    CheckUpdateWidget *w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QVERIFY(w->downloader() != nullptr);
    QString md5;
    QVERIFY(VeskHelper::GetFileMd5(pkg, &md5));
    QCOMPARE(w->downloader()->md5(), md5.toLower());
    QCOMPARE(w->downloader()->sha256(),
             QString::fromLatin1(
                 QCryptographicHash::hash(readFile(pkg), QCryptographicHash::Sha256).toHex()));
    QCOMPARE(readFile(m_appDir + "_1.0.0.1/bin/a.dll"), QByteArray("new a"));
}

void TestOstrelFlow::md5Mismatch()
{
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    publishUpgrade(pkg, {}, "0123456789abcdef0123456789abcdef");
    CheckUpdateWidget *w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
    QCOMPARE(VeskDialogSeam::last().title, QString("升级文件错误"));
    QCOMPARE(VeskDialogSeam::last().text, QString("升级文件MD5对比不一致"));
    QCOMPARE(VeskDialogSeam::count("question"), 0);
    // The file that failed its check is removed, and the window offers to try again.
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z"));
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QString("page_1"));
    QCOMPARE(child<QPushButton>("pushButton_download")->text(), QString("重试"));
    QVERIFY(child<QPushButton>("pushButton_download")->isEnabled());
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
    Q_UNUSED(w);
}

void TestOstrelFlow::wrongPassword()
{
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)",
                                    "another password");
    publishUpgrade(pkg);
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
    QCOMPARE(VeskDialogSeam::last().title, QString("解压文件失败"));
    QCOMPARE(VeskDialogSeam::last().text, QString("无法解压文件。\n密码错误或文件已损坏"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
    for (const auto &r : VeskDialogSeam::records())
        QVERIFY(!r.text.contains(kPassword));
}

void TestOstrelFlow::missingDeltaInfo()
{
    const QString pkg =
        makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}}, QByteArray());
    publishUpgrade(pkg);
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::last().title, QString("解压文件失败"));
    QCOMPARE(VeskDialogSeam::last().text,
             QString("无法解压文件。\n压缩包中没有升级描述文件 DeltaInfo.xml"));
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
}

void TestOstrelFlow::hostileFileNames()
{
    const QString victim = m_root->filePath("apps/" + m_case + "/victim.txt");
    QVERIFY(writeFile(victim, "keep me"));
    const QByteArray delta = R"(<DeltaInfo>
  <item state="del" isFile="1" fileName="../victim.txt"/>
  <item state="add" isFile="1" fileName="/../../planted.txt"/>
  <item state="del" isFile="0" fileName="/"/>
  <item state="del" isFile="0" fileName="bin/../.."/>
  <item state="mod" isFile="1" fileName="bin/a.dll"/>
  <item state="add" isFile="1" fileName="bin/not-in-archive.dll"/>
</DeltaInfo>)";
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}}, delta);
    publishUpgrade(pkg);
    CheckUpdateWidget *w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    const QString upgradeDir = m_appDir + "_1.0.0.1";
    const VeskDialogSeam::Record done = VeskDialogSeam::last();
    // A file the archive lacks makes the whole upgrade fail: no folder that lacks it is left
    // looking like the new version.
    QCOMPARE(done.kind, QString("critical"));
    QCOMPARE(done.title, QString("升级失败"));
    QCOMPARE(done.text, QString("以下条目未能更新，升级已取消：\nbin/not-in-archive.dll"));
    QVERIFY(!w->lastApply().done);
    QVERIFY(!QFileInfo::exists(upgradeDir));
    QCOMPARE(QDir(QFileInfo(upgradeDir).absolutePath())
                 .entryList({"*.partial-*"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
    QCOMPARE(readFile(victim), QByteArray("keep me"));
    QVERIFY(!QFileInfo::exists(m_root->filePath("planted.txt")));
    QVERIFY(!QFileInfo::exists(m_root->filePath("apps/planted.txt")));
    QCOMPARE(child<QPushButton>("pushButton_download")->text(), QString("重试"));
}

void TestOstrelFlow::packageNamedOnlySuffix()
{
    // A package file named ".7z" has no base name: it is unpacked beside itself, and the
    // download folder with the package in it stays.
    const QString pkg = makeArchive(".7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg);
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QCOMPARE(VeskDialogSeam::last().title, QString("升级完成"));
    QCOMPARE(readFile(m_appDir + "_1.0.0.1/bin/a.dll"), QByteArray("new a"));
    // The package is removed once applied, and with it the download folder it emptied.
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/.7z"));
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage"));
}

void TestOstrelFlow::archiveLinkOutsideRefused()
{
    const QString outside = m_root->filePath("outside-" + m_case);
    QVERIFY(QDir().mkpath(outside));
    // Archive: DeltaInfo.xml plus a link "bin" pointing outside the extraction folder.
    const QString pkg = makeArchive(
        "Tool_1.0.0.1_upgrade.7z", {{"bin", "<link>" + outside.toUtf8()}},
        R"(<D><i state="add" isFile="1" fileName="bin/a.dll"/></D>)", kPassword, {"-snl"});
    QVERIFY(!pkg.isEmpty());
    publishUpgrade(pkg);
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::last().title, QString("解压文件失败"));
    QCOMPARE(VeskDialogSeam::last().text, QString("无法解压文件。\n压缩包含有指向外部的链接：bin"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
    QVERIFY(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestOstrelFlow::archiveEntryOutsideRefused_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("parent") << false;
    QTest::newRow("absolute") << true;
}

void TestOstrelFlow::archiveEntryOutsideRefused()
{
    QFETCH(bool, absolute);
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    QVERIFY(!pkg.isEmpty());
    // Add an entry that would land beside the extraction folder (or at an absolute path).
    const QString work = m_root->filePath("escape/" + m_case + (absolute ? "abs" : "rel") + "/sub");
    QVERIFY(writeFile(QFileInfo(work).path() + "/escaped.txt", "escaped"));
    QDir().mkpath(work);
    QProcess zip;
    zip.setWorkingDirectory(work);
    zip.start(m_sevenZip, {"a", "-y", "-spf", "-mhe=on", "-p" + kPassword, pkg,
                           absolute ? QFileInfo(work).path() + "/escaped.txt" : "../escaped.txt"});
    QVERIFY(zip.waitForFinished(60000));
    QCOMPARE(zip.exitCode(), 0);
    QFile::remove(QFileInfo(work).path() + "/escaped.txt");
    publishUpgrade(pkg);
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::last().title, QString("解压文件失败"));
    // The refusal names the entry that would land outside the folder.
    const QString escaped = QFileInfo(work).path() + "/escaped.txt";
    QCOMPARE(VeskDialogSeam::last().text,
             QString("无法解压文件。\n压缩包中有条目位于解压文件夹之外：%1")
                 .arg(absolute ? escaped : QString("../escaped.txt")));
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/escaped.txt"));
    QVERIFY(!QFileInfo::exists(QFileInfo(work).path() + "/escaped.txt"));
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
}

void TestOstrelFlow::q7zipDirect()
{
    const QString pkg = makeArchive("direct.7z", {{"a/b.txt", "bee"}, {"c.txt", "sea"}}, "<D/>");
    QVERIFY(!pkg.isEmpty());
    Q7Zip zip;
    zip.set7ZipExePath(Q7Zip::find7Zip(m_appDir));
    QCOMPARE(zip.exePath(), m_sevenZip);
    zip.setArchiveFilePath(pkg);
    QStringList entries;
    QVERIFY(zip.listEntries(kPassword, &entries));
    entries.sort();
    QCOMPARE(entries, (QStringList{"DeltaInfo.xml", "a", "a/b.txt", "c.txt"}));
    const QString out = m_root->filePath("direct-out");
    QVERIFY2(zip.extract(out, kPassword), qPrintable(zip.errorString()));
    QCOMPARE(readFile(out + "/a/b.txt"), QByteArray("bee"));
    QVERIFY(!zip.lastArguments().join(' ').contains(kPassword));

    QVERIFY(!zip.extract(m_root->filePath("direct-bad"), "wrong one"));
    QVERIFY(!zip.errorString().isEmpty());
    QVERIFY(!zip.errorString().contains("wrong one"));
    QVERIFY(!zip.lastArguments().join(' ').contains("wrong one"));

    zip.setArchiveFilePath(m_root->filePath("none.7z"));
    QVERIFY(!zip.extract(m_root->filePath("direct-none"), kPassword));
    zip.set7ZipExePath(QString());
    zip.setArchiveFilePath(pkg);
    QVERIFY(!zip.extract(m_root->filePath("direct-noexe"), kPassword));
}

void TestOstrelFlow::no7Zip()
{
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}},
                                    R"(<D><i state="mod" isFile="1" fileName="/bin/a.dll"/></D>)");
    publishUpgrade(pkg);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", m_root->filePath("empty-path").toUtf8());
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    qputenv("PATH", path);
    QCOMPARE(VeskDialogSeam::last().title, QString("解压文件失败"));
    QCOMPARE(VeskDialogSeam::last().text, QString("未发现7z.exe,无法解压文件。"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
}

void TestOstrelFlow::downloadFailureTold()
{
    QJsonObject latest = version("1.0.0.1", {});
    QJsonObject p;
    p["size"] = "1 MB";
    p["url"] = m_base + "/" + m_case + "/missing.7z";
    p["md5"] = "0123456789abcdef0123456789abcdef";
    latest["upgrade"] = p;
    publish({version("1.0.0.0", {}), latest});
    CheckUpdateWidget *w = widget();
    runManualDownload({}, {"critical"});
    QCOMPARE(VeskDialogSeam::last().title, QString("下载失败"));
    QVERIFY(VeskDialogSeam::last().text.startsWith("下载更新文件失败："));
    QVERIFY(w->property("isQuit").toBool());
    QVERIFY(QDir(m_appDir + "/UpdatePackage").entryList(QDir::Files).isEmpty());
    // Not a dead download page: back to the first page, with a way to try again (the frame
    // still offers closing).
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QString("page_1"));
    QCOMPARE(child<QPushButton>("pushButton_download")->text(), QString("重试"));
    QVERIFY(child<QPushButton>("pushButton_download")->isEnabled());
}

void TestOstrelFlow::portableEnding()
{
    const QString pkg = serve("Tool_1.0.0.2_portable.7z", QByteArray(200000, 'P'));
    QJsonObject latest = version("1.0.0.2", {});
    latest["portable"] = package(pkg);
    latest["installer"] = package(pkg);
    publish({version("1.0.0.0", {}), version("1.0.0.1", {}), latest});
    CheckUpdateWidget *w = widget();
    runManualDownload({}, {"information", "critical"});
    const QString file = m_appDir + "/UpdatePackage/Tool_1.0.0.2_portable.7z";
    QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
    QCOMPARE(VeskDialogSeam::last().title, QString("下载完成"));
    QCOMPARE(VeskDialogSeam::last().text,
             QString("新版本已下载完成，\n该版本是绿色免安装包，\n请自行解压替换运行"
                     "（请用 7z x -snld 解压，以保留其中的符号链接）。\n文件所在位置：%1")
                 .arg(file));
    QCOMPARE(readFile(file), readFile(pkg));
    QVERIFY(!RoundedWidget::GetRWidget("CheckUpdateWidget")->isVisible());
    QVERIFY(w->property("isQuit").toBool());
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.2"));
}

void TestOstrelFlow::installerEnding()
{
    const QString file = m_appDir + "/UpdatePackage/Tool_1.0.0.2_setup.run";
    const QString folder = QFileInfo(file).absolutePath();
    auto offer = [&](const QByteArray &content) {
        const QString pkg = serve("Tool_1.0.0.2_setup.run", content);
        QJsonObject latest = version("1.0.0.2", {});
        latest["installer"] = package(pkg);
        publish({version("1.0.0.1", {}), latest});
    };

    // Not a program this system can run: the user is told where the file is and why, and
    // the run ends as failed.
    offer("MZ: an installer for another system\n");
    CheckUpdateWidget *w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"critical"});
    QCOMPARE(VeskDialogSeam::last().title, QString("执行安装失败"));
    QCOMPARE(VeskDialogSeam::last().text,
             QString("无法执行该安装文件：%1，请自行点击安装。\n该文件不是可在本系统上运行的程序。")
                 .arg(file));
    QCOMPARE(w->exitCode(), 1);

    // Answering No starts nothing: the new file is not even made executable.
    cleanup();
    VeskDialogSeam::clear();
    offer("#!/bin/sh\npwd > started.txt\n");
    w = widget();
    runManualDownload({int(QMessageBox::No)}, {"question"});
    QVERIFY(QFileInfo(file).isFile());
    QVERIFY(!QFileInfo(file).isExecutable());
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QCOMPARE(w->exitCode(), 0);

    // A program: made executable and started as one, in its own folder; the window closes.
    cleanup();
    VeskDialogSeam::clear();
    w = widget();
    runManualDownload({int(QMessageBox::Yes)}, {"question"});
    QTRY_COMPARE_WITH_TIMEOUT(readFile(folder + "/started.txt"),
                              QFileInfo(folder).canonicalFilePath().toUtf8() + "\n", 20000);
    QVERIFY(QFileInfo(file).isExecutable());
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QVERIFY(w->downloader() == nullptr); // complete already: not fetched again
    QVERIFY(!RoundedWidget::GetRWidget("CheckUpdateWidget")->isVisible());
    QVERIFY(w->property("isQuit").toBool());
    QCOMPARE(w->exitCode(), 0);
}

// A system install: neither the application folder nor the folder holding it takes new files
// (decided by the seam, since root may write anywhere), so nothing is written there.
void TestOstrelFlow::readOnlyApplicationFolder()
{
    const QString holder = QFileInfo(m_appDir).absolutePath();
    CheckUpdateWidget::setFolderWritableCheck([&](const QString &folder) {
        return !(folder == holder || folder.startsWith(holder + "/"));
    });
    const QMap<QString, QByteArray> before = snapshot(holder);
    const QByteArray delta = R"(<?xml version="1.0" encoding="UTF-8"?>
<DeltaInfo>
  <item state="mod" isFile="1" fileName="/bin/a.dll"/>
</DeltaInfo>
)";
    const QString pkg = makeArchive("Tool_1.0.0.1_upgrade.7z", {{"bin/a.dll", "new a"}}, delta);
    QVERIFY(!pkg.isEmpty());
    const QJsonObject latest = publishUpgrade(pkg, {"升级"});

    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Each application has its own cache folder; the package is gone from it once applied.
    QVERIFY(!QFileInfo::exists(cache + "/Tool/UpdatePackage/Tool_1.0.0.1_upgrade.7z"));
    QVERIFY(!QFileInfo::exists(cache + "/UpdatePackage"));
    const QString upgradeDir = data + "/Tool_1.0.0.1";
    QCOMPARE(readFile(upgradeDir + "/bin/a.dll"), QByteArray("new a"));
    QCOMPARE(readFile(upgradeDir + "/bin/c.dll"), QByteArray("old c"));
    const VeskDialogSeam::Record done = VeskDialogSeam::last();
    QCOMPARE(done.title, QString("升级完成"));
    QCOMPARE(done.text, QString("升级完成,请重新启动吧！在该路径下: %1\n\n"
                                "程序所在的文件夹不可写入，新版本已放在您的用户数据文件夹中。")
                            .arg(upgradeDir));
    QCOMPARE(snapshot(holder), before);
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));

    // A complete package left in the cache by an earlier run is used, not fetched anew.
    QDir(upgradeDir).removeRecursively();
    cleanup();
    init();
    QVERIFY(QDir().mkpath(cache + "/Tool/UpdatePackage"));
    QVERIFY(QFile::copy(pkg, cache + "/Tool/UpdatePackage/Tool_1.0.0.1_upgrade.7z"));
    CheckUpdateWidget::setFolderWritableCheck([&](const QString &folder) {
        return !(folder == holder || folder.startsWith(holder + "/"));
    });
    publish({version("1.0.0.0", {}), latest});
    QFile::remove(pkg);
    widget();
    runManualDownload({int(QMessageBox::Yes)}, {"information", "critical"});
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QCOMPARE(readFile(upgradeDir + "/bin/a.dll"), QByteArray("new a"));
    QCOMPARE(snapshot(holder), before);
}

void TestOstrelFlow::waveProgressBar()
{
    VeskWaveProgressBar bar;
    bar.resize(300, 300);
    bar.setMinRange(0);
    bar.setMaxRange(200);
    bar.setValue(50);
    QCOMPARE(bar.percent(), 25);
    bar.setValue(500);
    QCOMPARE(bar.value(), 200);
    QCOMPARE(bar.percent(), 100);
    bar.setText("下载 ");
    QVERIFY(bar.showsPercent());
    bar.setText("升级完成");
    QVERIFY(!bar.showsPercent());
    // An empty range shows 0 rather than dividing by zero.
    bar.setRange(5, 5);
    QCOMPARE(bar.percent(), 0);
    QVERIFY(!bar.grab().isNull());
    bar.setMaxRange(1);
    QCOMPARE(bar.minRange(), 1);

    // A progress report of unknown size leaves the page's bar alone.
    CheckUpdateWidget *w = widget();
    auto *pageBar = child<VeskWaveProgressBar>("widget_progress");
    QCOMPARE(pageBar->minimumSize(), QSize(300, 300));
    pageBar->setValue(40);
    w->updateProgressSlot(1234, 0);
    w->updateProgressSlot(1234, -1);
    QCOMPARE(pageBar->value(), 40);
    w->updateProgressSlot(3, 4);
    QCOMPARE(pageBar->value(), 75);
}

void TestOstrelFlow::programWithoutArgument()
{
    QProcess p;
    p.start(VESK_BIN_DIR "/Ostrel", QStringList());
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Called wrongly: usage on standard error, status 2, nothing on standard output.
    QCOMPARE(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.contains("Ostrel") && err.contains("mode"), err.constData());
    QVERIFY(p.readAllStandardOutput().isEmpty());
}

// A settings folder that cannot be used is named with its reason, not taken for a missing
// update address; the updater then waits on its error box instead of going on.
void TestOstrelFlow::programWithUnusableSettingsFolder()
{
    QTemporaryDir home;
    const QString blocked = home.filePath("config-file");
    QFile f(blocked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", blocked);
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VESK_BIN_DIR "/Ostrel", {"--lang", "en", "1"});
    QVERIFY(p.waitForStarted(5000));
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("XDG_CONFIG_HOME"), 10000);
    QVERIFY2(err.contains("Cannot use the settings folder") &&
                 err.contains(QFile::encodeName(blocked) + " is a file, not a folder."),
             err.constData());
    p.terminate();
    if (!p.waitForFinished(5000))
        p.kill();
}

void TestOstrelFlow::programAutomaticLatest()
{
    publish({version("1.0.0.0", {"a"})});
    // The program is not in test mode: give it its own settings folder with the store.
    QTemporaryDir home;
    const QString config = home.filePath("config");
    QVERIFY(QDir().mkpath(config + "/VeskLib"));
    QSettings store(config + "/VeskLib/sysdata.ini", QSettings::IniFormat);
    store.setValue("softUpdateUrl", m_base + "/" + m_case + "/meta.json");
    store.setValue("softVersion", "1.0.0.0");
    store.sync();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(VESK_BIN_DIR "/Ostrel", {"0"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
}

void TestOstrelFlow::programSecondInstance()
{
    publish({version("1.0.0.0", {"a"})});
    QTemporaryDir home;
    const QString config = home.filePath("config");
    QVERIFY(QDir().mkpath(config + "/VeskLib"));
    QVERIFY(QDir().mkpath(home.filePath("run")));
    QFile::setPermissions(home.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings store(config + "/VeskLib/sysdata.ini", QSettings::IniFormat);
    store.setValue("softUpdateUrl", m_base + "/" + m_case + "/meta.json");
    store.setValue("softVersion", "1.0.0.0");
    store.sync();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The first start shows the version history and waits for the user.
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(VESK_BIN_DIR "/Ostrel", {"1"});
    QVERIFY(first.waitForStarted(10000));
    // Wait until the first start holds the instance lock (its file names the owner's process
    // id); a later start then hands over and ends with 0.
    const QDir runtime(home.filePath("run"));
    auto holdsLock = [&]() {
        for (const QString &name : runtime.entryList({"vesk-*.lock"}, QDir::Files)) {
            QFile f(runtime.filePath(name));
            if (f.open(QIODevice::ReadOnly) &&
                f.readLine().trimmed() == QByteArray::number(first.processId()))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(), 60000);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VESK_BIN_DIR "/Ostrel", QStringList());
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

// Tab visits the window's controls in the order they are read on screen, on the page that
// offers the update and on the one that shows its progress.
void TestOstrelFlow::tabFollowsTheScreen_data()
{
    TestSupport::addLanguageRows();
}

void TestOstrelFlow::tabFollowsTheScreen()
{
    QFETCH(QString, lang);
    const TestSupport::LanguageFor language(lang);
    QVERIFY(language.ok());
    offerPortableUpdate();
    CheckUpdateWidget *w = widget();
    QStringList problems;
    int offered = 0;
    RoundedWidget::setExecHook([&](RoundedWidget *frame) {
        offered = TestSupport::tabChain(frame).size();
        problems << TestSupport::keyboardProblems(frame);
        child<QStackedWidget>("stackedWidget")->setCurrentWidget(child<QWidget>("page_2"));
        problems << TestSupport::keyboardProblems(frame);
    });
    w->checkUpdate(true);
    RoundedWidget::setExecHook(nullptr);
    QVERIFY(offered >= 2);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TestOstrelFlow)
#include "tst_ostrelflow.moc"

void TestOstrelFlow::waveLabelFitsTheDisc_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    for (int side : {300, 200}) {
        const QByteArray at = " at " + QByteArray::number(side);
        QTest::newRow("Download 100%" + at) << side << "Download " << 100;
        QTest::newRow("Upgrade 100%" + at) << side << "Upgrade " << 100;
        QTest::newRow("Upgrade complete" + at) << side << "Upgrade complete" << 100;
        QTest::newRow("下载 100%" + at) << side << "下载 " << 100;
    }
}

// The circle's text stays inside the disc, whatever the language makes of it.
void TestOstrelFlow::waveLabelFitsTheDisc()
{
    QFETCH(int, side);
    QFETCH(QString, text);
    QFETCH(int, value);
    VeskWaveProgressBar bar;
    bar.resize(side, side);
    bar.setValue(value);
    bar.setText(text);
    const QFontMetrics metrics(bar.labelFont());
    const int disc = side - 8;
    QVERIFY2(metrics.horizontalAdvance(bar.labelText()) <= disc * 0.8,
             qPrintable(QStringLiteral("%1 needs %2 of %3")
                            .arg(bar.labelText())
                            .arg(metrics.horizontalAdvance(bar.labelText()))
                            .arg(disc)));
    QVERIFY(bar.labelFont().pixelSize() >= 6);
}

// Both progress widgets are progress bars to a screen reader, with their value.
void TestOstrelFlow::progressWidgetsReportTheirValue()
{
    VeskWaveProgressBar wave;
    wave.setRange(0, 200);
    wave.setValue(50);
    ProgressBarWidget bar;
    bar.setRange(0, 100);
    bar.setValue(40);
    const QList<QPair<QWidget *, int>> cases{{&wave, 50}, {&bar, 40}};
    for (const auto &c : cases) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(c.first);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface *value = face->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), c.second);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&wave)->text(QAccessible::Value),
             QString("25%"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&bar)->text(QAccessible::Value), QString("40%"));
}

// The update window starts with the keyboard on its first control, names every control and
// reads at 4.5:1 in a dark theme, on its first page and on the progress page.
void TestOstrelFlow::windowFocusedNamedAndReadableInTheDark_data()
{
    TestSupport::addLanguageRows();
}

void TestOstrelFlow::windowFocusedNamedAndReadableInTheDark()
{
    QFETCH(QString, lang);
    const TestSupport::LanguageFor language(lang);
    QVERIFY(language.ok());
    offerPortableUpdate();
    TestSupport::DarkFusion dark;
    CheckUpdateWidget *w = widget();
    QStringList problems;
    QWidget *focused = nullptr;
    RoundedWidget::setExecHook([&](RoundedWidget *frame) {
        focused = frame->focusWidget();
        problems << TestSupport::readingProblems(frame);
        // The flat download button shows a ring when it has the keyboard.
        auto *download = child<QPushButton>("pushButton_download");
        QVERIFY(QTest::qWaitForWindowActive(frame));
        child<QPushButton>("pushButton_ignore")->setFocus();
        QTRY_VERIFY(!download->hasFocus());
        const QImage plain = download->grab().toImage();
        download->setFocus();
        QTRY_VERIFY(download->hasFocus());
        if (download->grab().toImage() == plain)
            problems << "the focused download button looks as without focus";
        child<QStackedWidget>("stackedWidget")->setCurrentWidget(child<QWidget>("page_2"));
        problems << TestSupport::lowContrastTexts(frame);
    });
    w->checkUpdate(true);
    RoundedWidget::setExecHook(nullptr);
    QVERIFY(focused);
    QVERIFY(w->isAncestorOf(focused));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}
