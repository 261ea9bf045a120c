// Downloads a large package from a local HTTP server and verifies it as the updater does with a
// signed document (exact length, SHA-256 computed while the bytes arrive), against `curl -o`
// plus `sha256sum` on the same file in the same run. Prints both times, the ratio and the peak
// memory of this process.
//   bench_ostreldownload [size in MB, default 200]
#include "netapi.h"
#include "packagesignature.h"
#include "veskdownloader.h"
#include "veskhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>

static qint64 peakKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

static bool runOurs(const QString &url, const QString &dir, const QString &sha256, qint64 length,
                    double *secs)
{
    QElapsedTimer timer;
    timer.start();
    VeskDownloader downloader;
    downloader.setDownloadDir(dir);
    downloader.setExpectedSize(length);
    downloader.setMinimumRate(32 * 1024, 60000);
    QEventLoop loop;
    QString saved;
    QObject::connect(&downloader, &VeskDownloader::downloadFinished, &loop, [&](const QString &p) {
        saved = p;
        loop.quit();
    });
    QObject::connect(&downloader, &VeskDownloader::downloadFailedSig, &loop, [&](const QString &r) {
        std::fprintf(stderr, "download failed: %s\n", qPrintable(r));
        loop.quit();
    });
    if (!downloader.startDownload(QUrl(url)))
        return false;
    loop.exec();
    if (saved.isEmpty())
        return false;
    const bool ok = QFileInfo(saved).size() == length &&
                    downloader.sha256().compare(sha256, Qt::CaseInsensitive) == 0;
    *secs = timer.elapsed() / 1000.0;
    QFile::remove(saved);
    return ok;
}

static bool runReference(const QString &url, const QString &dir, const QString &sha256,
                         double *secs)
{
    const QString out = dir + "/reference.bin";
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start("curl", {"-s", "-f", "-o", out, url});
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0)
        return false;
    QProcess sum;
    sum.start("sha256sum", {out});
    if (!sum.waitForFinished(-1) || sum.exitCode() != 0)
        return false;
    *secs = timer.elapsed() / 1000.0;
    const bool ok = sum.readAllStandardOutput().split(' ').first() == sha256.toLatin1();
    QFile::remove(out);
    return ok;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 sizeMb = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    for (const char *tool : {"python3", "curl", "sha256sum"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::fprintf(stderr, "%s is needed\n", tool);
            return 2;
        }
    }
    QTemporaryDir root;
    const QString www = root.filePath("www");
    QDir().mkpath(www);
    QDir().mkpath(root.filePath("ours"));
    QDir().mkpath(root.filePath("ref"));
    {
        QFile f(www + "/package.7z");
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (qint64 i = 0; i < sizeMb; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(chunk.data()),
                                                  chunk.size() / 4);
            f.write(chunk);
        }
    }
    QString sha256;
    if (!PackageSignature::sha256File(www + "/package.7z", &sha256))
        return 1;
    const qint64 length = QFileInfo(www + "/package.7z").size();

    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start("python3", {"-m", "http.server", "--bind", "127.0.0.1", "--directory", www,
                             QString::number(port)});
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QElapsedTimer wait;
    wait.start();
    QByteArray listing;
    while ((!NetApi::GetData(QString(base + "/"), &listing, nullptr, 500) || listing.isEmpty()) &&
           wait.elapsed() < 15000)
        QThread::msleep(50);
    const QString url = base + "/package.7z";

    // Alternate the two and keep the best of each, so both see the same cache state.
    double ours = 1e9, ref = 1e9;
    for (int round = 0; round < 2; ++round) {
        double t = 0;
        if (!runReference(url, root.filePath("ref"), sha256, &t)) {
            std::fprintf(stderr, "reference run failed\n");
            return 1;
        }
        ref = qMin(ref, t);
        if (!runOurs(url, root.filePath("ours"), sha256, length, &t)) {
            std::fprintf(stderr, "kit run failed\n");
            return 1;
        }
        ours = qMin(ours, t);
    }
    server.kill();
    server.waitForFinished(5000);

    const double ratio = ours / ref;
    const double peakMb = peakKiB() / 1024.0;
    std::printf("package: %lld MB\n", sizeMb);
    std::printf("kit (VeskDownloader, SHA-256 while receiving): %.3f s\n", ours);
    std::printf("reference (curl -o + sha256sum):               %.3f s\n", ref);
    std::printf("ratio: %.3f (target <= 1.1)\n", ratio);
    std::printf("peak memory: %.1f MB (target <= 64)\n", peakMb);
    const bool pass = ratio <= 1.1 && peakMb <= 64.0;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
