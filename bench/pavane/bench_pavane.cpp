// Installs a package of big files with the installer's own code and copies the same folder
// with cp(1), in one run; prints both times, their ratio (the installer's 10 ms pauses
// between files taken out) and the peak memory of this process.
#include "checkboxwidget.h"
#include "filepathwidget.h"
#include "installerinfodata.h"
#include "Pavane/mainwidget.h"
#include "Pavane/pavaneresources.h"
#include "roundedwidget.h"
#include "veskhelper.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

bool makePackage(const QString &dir, int files, qint64 bytesPerFile)
{
    QDir().mkpath(dir);
    QByteArray block(1 << 20, Qt::Uninitialized);
    auto *words = reinterpret_cast<quint32 *>(block.data());
    QRandomGenerator rng(42);
    rng.fillRange(words, block.size() / int(sizeof(quint32)));
    for (int i = 0; i < files; ++i) {
        QFile f(QStringLiteral("%1/data/file%2.bin").arg(dir).arg(i, 2, 10, QLatin1Char('0')));
        QDir().mkpath(QFileInfo(f).absolutePath());
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (qint64 left = bytesPerFile; left > 0; left -= block.size()) {
            block[0] = char(i);  // files differ from one another
            if (f.write(block.constData(), qMin<qint64>(left, block.size())) < 0)
                return false;
        }
    }
    InstallerInfoData::InstallData d;
    d.appName = QStringLiteral("BenchApp");
    d.displayName = QStringLiteral("BenchApp");
    return InstallerInfoData::SaveInstallData(dir + QStringLiteral("/install.dat"), d);
}

void syncDisks()
{
    QProcess::execute(QStringLiteral("sync"), {});
}

double runCp(const QString &from, const QString &to)
{
    QElapsedTimer t;
    t.start();
    const int rc = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), from, to});
    const double ms = t.nsecsElapsed() / 1e6;
    if (rc != 0)
        std::fprintf(stderr, "cp failed (%d)\n", rc);
    return ms;
}

double runInstaller(const QString &package, const QString &target, int *files)
{
    auto *widget = new MainWidget(nullptr, package);
    widget->findChild<CheckBoxWidget *>(QStringLiteral("widget_deskLink"))->setChecked(false);
    widget->findChild<CheckBoxWidget *>(QStringLiteral("widget_setupLink"))->setChecked(false);
    widget->findChild<FilePathWidget *>(QStringLiteral("lineEdit_installPath"))->setText(target);
    auto *button = widget->findChild<QPushButton *>(QStringLiteral("pushButton_setup"));
    *files = widget->sourceFiles().size();
    if (!button->isEnabled()) {
        std::fprintf(stderr, "install button disabled (target %s)\n", qPrintable(target));
        return -1;
    }
    QElapsedTimer t;
    t.start();
    button->click();
    const double ms = t.nsecsElapsed() / 1e6;
    if (widget->installedFiles().size() != *files)
        std::fprintf(stderr, "installed %d of %d files\n", int(widget->installedFiles().size()), *files);
    RoundedWidget::CloseRWidget(QStringLiteral("MainWidget"), true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Test mode: no dialog waits and the registration goes into a scratch data folder.
    QStandardPaths::setTestModeEnabled(true);
    initPavaneResources();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption filesOpt(QStringLiteral("files"), QStringLiteral("Number of files."),
                                      QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption sizeOpt(QStringLiteral("mb"), QStringLiteral("Size of each file in MB."),
                                     QStringLiteral("mb"), QStringLiteral("50"));
    const QCommandLineOption dirOpt(QStringLiteral("dir"),
                                    QStringLiteral("Scratch folder (default: the system's temp folder)."),
                                    QStringLiteral("dir"), QDir::tempPath());
    parser.addOptions({filesOpt, sizeOpt, dirOpt});
    parser.process(app);
    const int fileCount = parser.value(filesOpt).toInt();
    const qint64 bytes = parser.value(sizeOpt).toLongLong() << 20;

    QTemporaryDir scratch(parser.value(dirOpt) + QStringLiteral("/bench_pavane-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    const QString package = scratch.filePath(QStringLiteral("package"));
    if (!makePackage(package, fileCount, bytes)) {
        std::fprintf(stderr, "cannot write the package\n");
        return 1;
    }
    syncDisks();
    // Warm-up pass so that neither side pays for reading the package from disk first.
    runCp(package, scratch.filePath(QStringLiteral("warm")));
    QDir(scratch.filePath(QStringLiteral("warm"))).removeRecursively();
    syncDisks();

    const double cpMs = runCp(package, scratch.filePath(QStringLiteral("cp_copy")));
    syncDisks();
    QDir(scratch.filePath(QStringLiteral("cp_copy"))).removeRecursively();
    syncDisks();
    int files = 0;
    const double installMs = runInstaller(package, scratch.filePath(QStringLiteral("installed")), &files);
    syncDisks();
    if (installMs < 0)
        return 1;

    // The pauses as they really last here (the event loop runs inside them).
    QElapsedTimer pauseTimer;
    pauseTimer.start();
    for (int i = 0; i < files; ++i)
        VeskHelper::Sleep(10);
    const double pauseMs = pauseTimer.nsecsElapsed() / 1e6;
    const double work = installMs - pauseMs;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("package: %d files of %lld MB\n", fileCount, bytes >> 20);
    std::printf("cp -r:      %9.1f ms\n", cpMs);
    std::printf("installer:  %9.1f ms (%.1f ms of pauses between files, measured)\n", installMs, pauseMs);
    std::printf("ratio (installer without pauses / cp): %.2f  (target <= 1.30)\n", work / cpMs);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
