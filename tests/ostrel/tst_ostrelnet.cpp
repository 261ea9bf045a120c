// Network rules of the kit against loopback servers with canned replies.
#include "cannedserver.h"
#include "checkupdatewidget.h"
#include "dripserver.h"
#include "netapi.h"
#include "qsystemdata.h"
#include "rangeserver.h"
#include "streamserver.h"
#include "testfiles.h"
#include "veskdownloader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The body NetApi::GetData fetched; its result must say false exactly when it gives a reason.
QByteArray getData(const QUrl &url, QString *error, int timeoutMs = NetApi::DefaultTimeoutMs,
                   qint64 maxBytes = 4 * 1024 * 1024)
{
    QByteArray body = "stale";
    const bool ok = NetApi::GetData(url, &body, error, timeoutMs, maxBytes);
    (void)QTest::qVerify(ok == error->isEmpty(), "ok == error->isEmpty()", "", __FILE__, __LINE__);
    (void)QTest::qVerify(ok || body.isEmpty(), "ok || body.isEmpty()", "", __FILE__, __LINE__);
    return body;
}
} // namespace

class TestOstrelNet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void getDataOk();
    void getDataErrors_data();
    void getDataErrors();
    void getDataTimeout();
    void getDataStopsAtLimit_data();
    void getDataStopsAtLimit();
    void getDataUnsupported();
    void getDataEmptyBody();
    void redirectSameOrigin();
    void redirectOtherOriginRefused();
    void tlsUntrustedFails();
    void httpsToHttpRefused();

    void downloadOk();
    void downloadReplacesOld();
    void downloadFailedReplaceKeepsOld_data();
    void downloadFailedReplaceKeepsOld();
    void downloadErrors_data();
    void downloadErrors();
    void downloadTimeout();
    void downloadHostileBodies_data();
    void downloadHostileBodies();
    void downloadHashedWhileReceived();
    void downloadResumes_data();
    void downloadResumes();
    void downloadUnknownSize();
    void downloadDiskError();
    void downloadDiskFull();
    void timeRemaining();
    void networkErrorTexts_data();
    void networkErrorTexts();
    void systemProxy_data();
    void systemProxy();

private:
    QByteArray readFile(const QString &path);
    QList<QSslCertificate> m_certs;
    QSslKey m_key;
};

void TestOstrelNet::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile crt(VESK_TEST_DATA "/loopback.crt");
    QVERIFY(crt.open(QIODevice::ReadOnly));
    m_certs = QSslCertificate::fromData(crt.readAll());
    QCOMPARE(m_certs.size(), 1);
    QFile key(VESK_TEST_DATA "/loopback.key");
    QVERIFY(key.open(QIODevice::ReadOnly));
    m_key = QSslKey(key.readAll(), QSsl::Rsa);
    QVERIFY(!m_key.isNull());
}

void TestOstrelNet::systemProxy_data()
{
    QTest::addColumn<QString>("noProxy");
    QTest::addColumn<bool>("throughProxy");
    QTest::newRow("http_proxy set") << "" << true;
    QTest::newRow("host listed in no_proxy") << "localhost,update.invalid" << false;
}

void TestOstrelNet::systemProxy()
{
    QFETCH(QString, noProxy);
    QFETCH(bool, throughProxy);
    // A network where only the proxy reaches out: the update host's name does not resolve
    // here at all, the proxy answers for it.
    const QByteArray doc = R"({"versions":[{"version":"1.0.0.0","features":["a"]}]})";
    CannedServer proxy;
    proxy.replies["http://update.invalid/qapp/Tool/Tool.json"] = CannedServer::ok(doc);
    QVERIFY(proxy.start());
    qputenv("http_proxy", proxy.base());
    qputenv("no_proxy", noProxy.toUtf8());
    struct Restore {
        ~Restore()
        {
            qunsetenv("http_proxy");
            qunsetenv("no_proxy");
        }
    } restore;

    QString error;
    const QByteArray body =
        getData(QString("http://update.invalid/qapp/Tool/Tool.json"), &error, 5000);
    QCOMPARE(NetApi::usesProxy(QUrl("http://update.invalid/qapp/Tool/Tool.json")), throughProxy);
    QCOMPARE(body, throughProxy ? doc : QByteArray());
    QCOMPARE(error, throughProxy ? QString() : QString("找不到服务器"));

    // The updater behind it: no name lookup of its own, the check goes through.
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl",
                                                 "http://update.invalid/qapp/Tool/Tool.json"));
    QVERIFY(QSystemData::instance()->setSysParam("softVersion", "1.0.0.0"));
    CheckUpdateWidget w;
    const int result = w.checkNewVersion();
    if (throughProxy) {
        QCOMPARE(result, int(UpdateInfoHelper::LatestVersion));
        QVERIFY(proxy.requests.contains("http://update.invalid/qapp/Tool/Tool.json"));
    } else {
        QCOMPARE(result, int(UpdateInfoHelper::NoNetwork));
        QCOMPARE(w.failReason(), QString("找不到服务器：update.invalid"));
    }
}

QByteArray TestOstrelNet::readFile(const QString &path)
{
    return TestSupport::readFile(path);
}

void TestOstrelNet::getDataOk()
{
    CannedServer server;
    server.replies["/meta.json"] = CannedServer::ok("{\"versions\":[]}", "application/json");
    QVERIFY(server.start());
    QString error = "stale";
    const QByteArray body = getData(QString(server.base() + "/meta.json"), &error);
    QCOMPARE(body, QByteArray("{\"versions\":[]}"));
    QVERIFY(error.isEmpty());
}

void TestOstrelNet::getDataErrors_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("maxBytes");
    QTest::newRow("404") << QByteArray() << qint64(1024);
    QTest::newRow("500") << QByteArray("HTTP/1.1 500 Oops\r\nContent-Length: 2\r\n\r\nno")
                         << qint64(1024);
    QTest::newRow("body cut short")
        << QByteArray(
               "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n{\"versions\"")
        << qint64(4096);
    QTest::newRow("declared too large")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n{}") << qint64(1024);
    QTest::newRow("too large without length")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(5000, 'x'))
        << qint64(1024);
}

void TestOstrelNet::getDataErrors()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, maxBytes);
    CannedServer server;
    if (!reply.isEmpty())
        server.replies["/meta.json"] = reply;
    QVERIFY(server.start());
    QString error;
    const QByteArray body = getData(QUrl(server.base() + "/meta.json"), &error, 10000, maxBytes);
    QVERIFY(body.isEmpty());
    QVERIFY(!error.isEmpty());
}

void TestOstrelNet::getDataTimeout()
{
    CannedServer server;
    server.silent << "/meta.json";
    QVERIFY(server.start());
    QString error;
    // Long enough for the request to reach the server on a loaded machine.
    const QByteArray body = getData(QUrl(server.base() + "/meta.json"), &error, 1500);
    QVERIFY(body.isEmpty());
    QCOMPARE(error, QString("连接超时"));
    QCOMPARE(server.requests, QList<QByteArray>{"/meta.json"});
}

void TestOstrelNet::getDataStopsAtLimit_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::newRow("no Content-Length") << false;
    QTest::newRow("chunked") << true;
}

void TestOstrelNet::getDataStopsAtLimit()
{
    // The server would send 1 GiB as fast as it is taken. The fetch must stop reading once
    // the limit is passed, so the server gets rid of little more than the limit plus what
    // the socket buffers of both sides hold.
    QFETCH(bool, chunked);
    StreamServer server(chunked);
    const quint16 port = server.startServer();
    const qint64 maxBytes = 1024 * 1024;
    // A busy GUI thread (the progress window paints meanwhile) gives the network thread time
    // to run ahead; it must still not take more from the socket.
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [] {
        QElapsedTimer spin;
        spin.start();
        while (spin.elapsed() < 40) {
        }
    });
    busy.start(0);
    QString error;
    const QByteArray body = getData(QUrl(QStringLiteral("http://127.0.0.1:%1/meta.json").arg(port)),
                                    &error, 60000, maxBytes);
    busy.stop();
    QVERIFY(body.isEmpty());
    QVERIFY2(error.startsWith("数据过大"), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(server.finished(), 20000);
    QVERIFY2(server.sent() < 24 * 1024 * 1024, qPrintable(QString::number(server.sent())));
}

void TestOstrelNet::getDataUnsupported()
{
    QString error;
    QVERIFY(getData(QString("file:///etc/passwd"), &error).isEmpty());
    QVERIFY(error.startsWith("不支持的地址"));
    QVERIFY(getData(QString(""), &error).isEmpty());
}

// A reply with no body is a fetch that worked: told apart from a failure by the result.
void TestOstrelNet::getDataEmptyBody()
{
    CannedServer server;
    server.replies["/empty.json"] = CannedServer::ok("");
    QVERIFY(server.start());
    QString error = "stale";
    QByteArray body = "stale";
    QVERIFY(NetApi::GetData(QUrl(server.base() + "/empty.json"), &body, &error));
    QVERIFY(body.isEmpty());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    server.replies.remove("/empty.json");
    QVERIFY(!NetApi::GetData(QUrl(server.base() + "/empty.json"), &body, &error));
    QVERIFY(!error.isEmpty());
}

void TestOstrelNet::redirectSameOrigin()
{
    CannedServer server;
    QVERIFY(server.start());
    server.replies["/old.json"] = CannedServer::redirect("/new.json");
    server.replies["/new.json"] = CannedServer::ok("moved");
    QString error;
    QCOMPARE(getData(QUrl(server.base() + "/old.json"), &error), QByteArray("moved"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestOstrelNet::redirectOtherOriginRefused()
{
    CannedServer target;
    target.replies["/evil.json"] = CannedServer::ok("evil");
    QVERIFY(target.start());
    CannedServer server;
    QVERIFY(server.start());
    server.replies["/meta.json"] = CannedServer::redirect(target.base() + "/evil.json");
    QString error;
    QVERIFY(getData(QUrl(server.base() + "/meta.json"), &error).isEmpty());
    QVERIFY2(error.startsWith("拒绝不安全的重定向"), qPrintable(error));
    QVERIFY(target.requests.isEmpty());

    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    server.replies["/pkg.7z"] = CannedServer::redirect(target.base() + "/evil.json");
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(failed.wait(10000));
    QVERIFY(failed.first().first().toString().startsWith("拒绝不安全的重定向"));
    QVERIFY(target.requests.isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestOstrelNet::tlsUntrustedFails()
{
    CannedServer server;
    server.tls = true;
    server.certificate = m_certs.first();
    server.key = m_key;
    server.replies["/meta.json"] = CannedServer::ok("secret");
    QVERIFY(server.start());
    QString error;
    QVERIFY(getData(QUrl(server.base() + "/meta.json"), &error).isEmpty());
    // Said in so many words, not Qt's English text nor "unknown error".
    QCOMPARE(error, QString("服务器的证书不受信任（证书是自签名的）"));

    // The downloader refuses the same certificate; nothing stays in the folder.
    server.replies["/pkg.7z"] = CannedServer::ok(QByteArray(1000, 'p'));
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toString(), QString("服务器的证书不受信任（证书是自签名的）"));
    QVERIFY(done.isEmpty());
    QVERIFY(!server.requests.contains("/pkg.7z"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestOstrelNet::httpsToHttpRefused()
{
    // Trust the loopback certificate the way a system CA would be trusted.
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration original = conf;
    conf.addCaCertificates(m_certs);
    QSslConfiguration::setDefaultConfiguration(conf);

    CannedServer plain;
    plain.replies["/meta.json"] = CannedServer::ok("downgraded");
    QVERIFY(plain.start());
    CannedServer server;
    server.tls = true;
    server.certificate = m_certs.first();
    server.key = m_key;
    QVERIFY(server.start());
    server.replies["/ok.json"] = CannedServer::ok("secure");
    server.replies["/meta.json"] = CannedServer::redirect(plain.base() + "/meta.json");
    QString error;
    QCOMPARE(getData(QUrl(server.base() + "/ok.json"), &error), QByteArray("secure"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(getData(QUrl(server.base() + "/meta.json"), &error).isEmpty());
    QVERIFY2(error.startsWith("拒绝不安全的重定向"), qPrintable(error));
    QVERIFY(plain.requests.isEmpty());
    QSslConfiguration::setDefaultConfiguration(original);
}

void TestOstrelNet::downloadOk()
{
    const QByteArray data(300000, 'p');
    CannedServer server;
    server.replies["/files/pkg.7z?token=1"] = CannedServer::ok(data);
    QVERIFY(server.start());
    QTemporaryDir dir;
    const QString target = dir.filePath("UpdatePackage");
    VeskDownloader downloader;
    downloader.setDownloadDir(target);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QSignalSpy progress(&downloader, &VeskDownloader::updateProgressSig);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/files/pkg.7z?token=1")));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().toString(), target + "/pkg.7z");
    QCOMPARE(readFile(target + "/pkg.7z"), data);
    QVERIFY(!QFileInfo::exists(target + "/pkg.7z.part"));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(data.size()));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(data.size()));
    QVERIFY(!downloader.isRunning());
}

void TestOstrelNet::downloadReplacesOld()
{
    CannedServer server;
    server.replies["/pkg.7z"] = CannedServer::ok("fresh");
    QVERIFY(server.start());
    QTemporaryDir dir;
    QFile old(dir.filePath("pkg.7z"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("stale package with other content");
    old.close();
    QFile part(dir.filePath("pkg.7z.part"));
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.write(QByteArray(100000, 'j'));
    part.close();
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(done.wait(10000));
    QCOMPARE(readFile(dir.filePath("pkg.7z")), QByteArray("fresh"));
    QVERIFY(!QFileInfo::exists(dir.filePath("pkg.7z.part")));
}

void TestOstrelNet::downloadFailedReplaceKeepsOld_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("partial file taken away before the rename") << false;
    QTest::newRow("folder in the package's place") << true;
}

void TestOstrelNet::downloadFailedReplaceKeepsOld()
{
    // The finished download is renamed over the earlier package in one step; when that step
    // fails, the earlier package (or whatever holds its name) is still there.
    QFETCH(bool, folder);
    const QByteArray data(300000, 'n');
    CannedServer server;
    server.replies["/pkg.7z"] = CannedServer::ok(data);
    QVERIFY(server.start());
    QTemporaryDir dir;
    const QString target = dir.filePath("pkg.7z");
    if (folder) {
        QVERIFY(QDir().mkpath(target + "/inner"));
    } else {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier package");
    }
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    if (!folder) {
        // Someone (a cleaner of old files) removes the partial file once all of it is there.
        connect(&downloader, &VeskDownloader::updateProgressSig, this,
                [&](qint64 received, qint64 total) {
                    if (received == total && total == data.size())
                        QFile::remove(target + ".part");
                });
    }
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(failed.wait(10000));
    QVERIFY(done.isEmpty());
    if (folder)
        QVERIFY(QFileInfo(target + "/inner").isDir());
    else
        QCOMPARE(readFile(target), QByteArray("earlier package"));
    const QString reason = failed.first().first().toString();
    QCOMPARE(reason, QString("无法替换文件：%1（%2）")
                         .arg(target, folder ? "目标是一个文件夹" : "文件或文件夹不存在"));
    QVERIFY(!QFileInfo::exists(target + ".part"));
}

void TestOstrelNet::downloadErrors_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("404") << QByteArray();
    QTest::newRow("403") << QByteArray("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    QTest::newRow("body cut short")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\nConnection: close\r\n\r\n" +
                      QByteArray(20000, 'c'));
    QTest::newRow("not followed 3xx")
        << QByteArray("HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n");
}

void TestOstrelNet::downloadErrors()
{
    QFETCH(QByteArray, reply);
    CannedServer server;
    if (!reply.isEmpty())
        server.replies["/pkg.7z"] = reply;
    QVERIFY(server.start());
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(failed.wait(10000));
    QVERIFY(!failed.first().first().toString().isEmpty());
    QCOMPARE(downloader.errorString(), failed.first().first().toString());
    QVERIFY(done.isEmpty());
    QVERIFY2(QDir(dir.path()).entryList(QDir::Files).isEmpty(),
             qPrintable(QDir(dir.path()).entryList(QDir::Files).join(",")));
}

void TestOstrelNet::downloadTimeout()
{
    CannedServer server;
    server.silent << "/pkg.7z";
    QVERIFY(server.start());
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    downloader.setTimeout(300);
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(failed.wait(10000));
    QVERIFY2(failed.first().first().toString().startsWith("连接超时"),
             qPrintable(failed.first().first().toString()));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestOstrelNet::downloadHostileBodies_data()
{
    // The package's exact length comes from the signed metadata: 100000 bytes.
    QTest::addColumn<QString>("server"); // "endless", "endless chunked", "canned", "drip"
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("reason");
    QTest::newRow("endless body without a length")
        << "endless" << QByteArray() << "数据超过更新信息中的长度（100000 字节）";
    QTest::newRow("endless chunked body")
        << "endless chunked" << QByteArray() << "数据超过更新信息中的长度（100000 字节）";
    QTest::newRow("64 GiB announced")
        << "canned"
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 68719476736\r\nConnection: "
                      "close\r\n\r\n" +
                      QByteArray(200000, 'g'))
        << "服务器给出的文件长度（68719476736 字节）与更新信息中的（100000 字节）不符";
    QTest::newRow("one byte more, announced")
        << "canned" << CannedServer::ok(QByteArray(100001, 'm'))
        << "服务器给出的文件长度（100001 字节）与更新信息中的（100000 字节）不符";
    QTest::newRow("one byte more, unannounced")
        << "canned"
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(100001, 'm'))
        << "数据超过更新信息中的长度（100000 字节）";
    QTest::newRow("one byte less, unannounced")
        << "canned"
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(99999, 'l'))
        << "数据不完整（收到 99999 / 100000 字节）";
    QTest::newRow("dripping body") << "drip" << QByteArray() << "下载速度过慢";
}

void TestOstrelNet::downloadHostileBodies()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, reply);
    QFETCH(QString, reason);
    QScopedPointer<StreamServer> stream;
    CannedServer canned;
    DripServer drip(100000, 40);
    QString base;
    if (server.startsWith("endless")) {
        stream.reset(new StreamServer(server.endsWith("chunked")));
        base = "http://127.0.0.1:" + QString::number(stream->startServer());
    } else if (server == "drip") {
        QVERIFY(drip.start());
        base = drip.base();
    } else {
        canned.replies["/pkg.7z"] = reply;
        QVERIFY(canned.start());
        base = canned.base();
    }
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    downloader.setExpectedSize(100000);
    // At least 1000 bytes in every half second; the drip gives about 12.
    downloader.setMinimumRate(1000, 500);
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QVERIFY(downloader.startDownload(QUrl(base + "/pkg.7z")));
    QVERIFY(failed.wait(20000));
    QVERIFY2(failed.first().first().toString().startsWith(reason),
             qPrintable(failed.first().first().toString()));
    QVERIFY(done.isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // Reading stopped: what the endless server got rid of is bounded by the socket buffers,
    // not by its patience.
    if (stream)
        QVERIFY2(stream->sent() < 64 * 1024 * 1024, qPrintable(QString::number(stream->sent())));
    if (server == "drip")
        QVERIFY(drip.dripped() < 1000);
}

void TestOstrelNet::downloadHashedWhileReceived()
{
    const QByteArray body = QByteArray(300000, 'h') + "end";
    CannedServer server;
    server.replies["/pkg.7z"] = CannedServer::ok(body);
    server.twoParts << "/pkg.7z";
    QVERIFY(server.start());
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    downloader.setExpectedSize(body.size());
    downloader.setMinimumRate(1, 5000);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(done.wait(10000));
    QCOMPARE(readFile(dir.filePath("pkg.7z")), body);
    QCOMPARE(
        downloader.sha256(),
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex()));
}

void TestOstrelNet::downloadResumes_data()
{
    QTest::addColumn<bool>("ranges");    // the server answers ranges
    QTest::addColumn<bool>("changed");   // the file changed on the server meanwhile
    QTest::addColumn<qint64>("resumed"); // where the second start continued
    QTest::newRow("continued from where it broke off") << true << false << qint64(150000);
    QTest::newRow("server without ranges: from the start") << false << false << qint64(0);
    QTest::newRow("file changed: from the start") << true << true << qint64(0);
}

void TestOstrelNet::downloadResumes()
{
    QFETCH(bool, ranges);
    QFETCH(bool, changed);
    QFETCH(qint64, resumed);
    QByteArray body(400000, Qt::Uninitialized);
    for (int i = 0; i < body.size(); ++i)
        body[i] = char((i * 7) ^ (i >> 8));
    RangeServer server;
    server.body = body;
    server.ranges = ranges;
    server.cutAfter = 150000;
    QVERIFY(server.start());
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    downloader.setExpectedSize(body.size());
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    const QUrl url(server.base() + "/pkg.7z");
    QVERIFY(downloader.startDownload(url));
    QVERIFY(failed.wait(10000));
    // The network broke off: the bytes so far stay for the next start.
    QCOMPARE(QFileInfo(dir.filePath("pkg.7z.part")).size(), qint64(150000));
    QVERIFY(!QFileInfo::exists(dir.filePath("pkg.7z")));

    if (changed) {
        body[10] = 'X';
        server.body = body;
        server.etag = "\"v2\"";
    }
    QVERIFY(downloader.startDownload(url));
    QVERIFY(done.wait(10000));
    // (Qt may send a cut-off request again on a new connection; the answer that made the file
    // is the last one.)
    QVERIFY(server.requests.size() >= 2);
    QCOMPARE(RangeServer::header(server.requests.last(), "Range"), QByteArray("bytes=150000-"));
    QCOMPARE(RangeServer::header(server.requests.last(), "If-Range"), QByteArray("\"v1\""));
    QCOMPARE(downloader.resumedFrom(), resumed);
    // Verified whole, as if it had come in one piece.
    QCOMPARE(readFile(dir.filePath("pkg.7z")), body);
    QCOMPARE(
        downloader.sha256(),
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"pkg.7z"});
}

void TestOstrelNet::downloadUnknownSize()
{
    CannedServer server;
    server.replies["/pkg.7z"] =
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(70000, 'u');
    server.twoParts << "/pkg.7z";
    QVERIFY(server.start());
    QTemporaryDir dir;
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QSignalSpy progress(&downloader, &VeskDownloader::updateProgressSig);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(done.wait(10000));
    QCOMPARE(readFile(dir.filePath("pkg.7z")).size(), 70000);
    QVERIFY(!progress.isEmpty());
    QVERIFY(progress.first().at(1).toLongLong() <= 0);
    QCOMPARE(downloader.calculateTimeRemaining(70000, -1), QString("已下载 0.07 MB"));
    QCOMPARE(downloader.calculateTimeRemaining(0, 0), QString("已下载 0.00 MB"));
}

void TestOstrelNet::downloadDiskError()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.filePath("file/UpdatePackage"));
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QVERIFY(!downloader.startDownload(QUrl("http://127.0.0.1:9/pkg.7z")));
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().startsWith("无法创建下载目录"));

    // The .part name taken by a folder: the file cannot be opened for writing.
    QVERIFY(QDir(dir.path()).mkpath("d/pkg.7z.part"));
    downloader.setDownloadDir(dir.filePath("d"));
    QVERIFY(!downloader.startDownload(QUrl("http://127.0.0.1:9/pkg.7z")));
    QCOMPARE(failed.size(), 2);
    QVERIFY(failed.last().first().toString().startsWith("无法写入文件"));
}

void TestOstrelNet::downloadDiskFull()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full");
    CannedServer server;
    server.replies["/pkg.7z"] = CannedServer::ok(QByteArray(300000, 'f'));
    QVERIFY(server.start());
    QTemporaryDir dir;
    // Every write into the partial file fails as on a full disk.
    QVERIFY(QFile::link("/dev/full", dir.filePath("pkg.7z.part")));
    VeskDownloader downloader;
    downloader.setDownloadDir(dir.path());
    QSignalSpy failed(&downloader, &VeskDownloader::downloadFailedSig);
    QSignalSpy done(&downloader, &VeskDownloader::downloadFinished);
    QVERIFY(downloader.startDownload(QUrl(server.base() + "/pkg.7z")));
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toString(),
             QString("写入文件失败：%1（磁盘空间不足）").arg(dir.filePath("pkg.7z.part")));
    QVERIFY(done.isEmpty());
    QVERIFY(!QFileInfo(dir.filePath("pkg.7z.part")).isSymLink());
    QVERIFY(!QFileInfo::exists(dir.filePath("pkg.7z")));
}

void TestOstrelNet::networkErrorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    using R = QNetworkReply;
    QTest::newRow("refused") << int(R::ConnectionRefusedError) << 0 << "服务器拒绝连接";
    QTest::newRow("closed") << int(R::RemoteHostClosedError) << 0 << "服务器提前关闭了连接";
    QTest::newRow("no host") << int(R::HostNotFoundError) << 0 << "找不到服务器";
    QTest::newRow("tls") << int(R::SslHandshakeFailedError) << 0
                         << "无法建立安全连接（TLS 握手失败）";
    QTest::newRow("404") << int(R::ContentNotFoundError) << 404 << "服务器上没有该文件（404）";
    QTest::newRow("403") << int(R::ContentAccessDenied) << 403 << "服务器拒绝访问（403）";
    QTest::newRow("500") << int(R::InternalServerError) << 500 << "服务器返回 500";
    QTest::newRow("unknown content") << int(R::UnknownContentError) << 418 << "服务器返回 418";
    QTest::newRow("no status, unknown")
        << int(R::UnknownNetworkError) << 0 << "网络错误（代码 99）";
    QTest::newRow("proxy") << int(R::ProxyNotFoundError) << 0 << "代理服务器出错";
}

void TestOstrelNet::networkErrorTexts()
{
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(NetApi::errorText(QNetworkReply::NetworkError(code), status), text);
    // Certificate reasons win over the code and are listed once each.
    const QList<QSslError> ssl{QSslError(QSslError::CertificateExpired),
                               QSslError(QSslError::HostNameMismatch),
                               QSslError(QSslError::CertificateExpired)};
    QCOMPARE(NetApi::errorText(QNetworkReply::NetworkError(code), status, ssl),
             QString("服务器的证书不受信任（证书已过期；证书与服务器名称不符）"));
}

void TestOstrelNet::timeRemaining()
{
    VeskDownloader downloader;
    QCOMPARE(downloader.calculateTimeRemaining(0, 100), QString("正在计算剩余时间..."));
    QCOMPARE(VeskDownloader::fileNameFor(QUrl("https://a.org/x/pkg.7z?x=1")), QString("pkg.7z"));
    QCOMPARE(VeskDownloader::fileNameFor(QUrl("https://a.org/")), QString("download"));
    QCOMPARE(VeskDownloader::fileNameFor(QUrl("https://a.org/x/..")), QString("download"));
}

QTEST_MAIN(TestOstrelNet)
#include "tst_ostrelnet.moc"
