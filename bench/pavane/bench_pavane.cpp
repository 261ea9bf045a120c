// Installs a package with the installer's own window code and copies the same folder with
// cp(1), alternately in one run; prints min and median of both times, their ratio (the
// installer's 10 ms pauses between files taken out, as timed where they run and, for
// comparison, as long as the same number of idle pauses lasts) and the peak memory.
#include "Pavane/mainwidget.h"
#include "Pavane/pavaneresources.h"
#include "checkboxwidget.h"
#include "filepathwidget.h"
#include "installerinfodata.h"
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
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace
{

bool makePackage(const QString &dir, int files, qint64 bytesPerFile)
{
    QDir().mkpath(dir);
    QByteArray block(1 << 20, Qt::Uninitialized);
    auto *words = reinterpret_cast<quint32 *>(block.data());
    QRandomGenerator rng(42);
    rng.fillRange(words, block.size() / int(sizeof(quint32)));
    for (int i = 0; i < files; ++i) {
        // Folders of 100 files, as in a real application tree.
        QFile f(QStringLiteral("%1/data/d%2/file%3.bin")
                    .arg(dir)
                    .arg(i / 100, 3, 10, QLatin1Char('0'))
                    .arg(i, 5, 10, QLatin1Char('0')));
        QDir().mkpath(QFileInfo(f).absolutePath());
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (qint64 left = bytesPerFile; left > 0; left -= block.size()) {
            block[0] = char(i); // files differ from one another
            block[1] = char(i >> 8);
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

double runInstaller(const QString &package, const QString &target, int *files, double *pauseMs)
{
    // The window's own pause, timed where it runs (its event loop runs inside it).
    *pauseMs = 0;
    MainWidget::setPauseWrapper([pauseMs](const std::function<void()> &pause) {
        QElapsedTimer t;
        t.start();
        pause();
        *pauseMs += t.nsecsElapsed() / 1e6;
    });
    auto *widget = new MainWidget(nullptr, package);
    widget->findChild<CheckBoxWidget *>(QStringLiteral("widget_deskLink"))->setChecked(false);
    widget->findChild<CheckBoxWidget *>(QStringLiteral("widget_setupLink"))->setChecked(false);
    widget->findChild<FilePathWidget *>(QStringLiteral("lineEdit_installPath"))->setText(target);
    // Shown, as the installer is, so its repaints are part of the run.
    widget->showWindow();
    QCoreApplication::processEvents();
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
        std::fprintf(stderr, "installed %d of %d files\n", int(widget->installedFiles().size()),
                     *files);
    MainWidget::setPauseWrapper(nullptr);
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
    const QCommandLineOption sizeOpt(QStringLiteral("mb"),
                                     QStringLiteral("Size of each file in MB."),
                                     QStringLiteral("mb"), QStringLiteral("50"));
    const QCommandLineOption kbOpt(QStringLiteral("kb"),
                                   QStringLiteral("Size of each file in KiB (instead of --mb)."),
                                   QStringLiteral("kb"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed runs of each."),
                                     QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption dirOpt(
        QStringLiteral("dir"),
        QStringLiteral("Scratch folder (default: the system's temp folder)."),
        QStringLiteral("dir"), QDir::tempPath());
    parser.addOptions({filesOpt, sizeOpt, kbOpt, runsOpt, dirOpt});
    parser.process(app);
    const int fileCount = parser.value(filesOpt).toInt();
    const qint64 bytes = parser.isSet(kbOpt) ? parser.value(kbOpt).toLongLong() << 10
                                             : parser.value(sizeOpt).toLongLong() << 20;
    const int runs = qMax(1, parser.value(runsOpt).toInt());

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

    QVector<double> cpTimes, installTimes, pauseTimes, idleTimes, workTimes, idleWorkTimes;
    for (int run = 0; run < runs; ++run) {
        const QString cpTarget = scratch.filePath(QStringLiteral("cp_copy"));
        const QString installTarget = scratch.filePath(QStringLiteral("installed"));
        cpTimes << runCp(package, cpTarget);
        syncDisks();
        QDir(cpTarget).removeRecursively();
        syncDisks();
        int files = 0;
        double pauseMs = 0;
        const double installMs = runInstaller(package, installTarget, &files, &pauseMs);
        syncDisks();
        if (installMs < 0)
            return 1;
        QDir(installTarget).removeRecursively();
        syncDisks();
        // The same number of pauses with nothing else to do, right after the install: how
        // much longer the install's own pauses lasted shows work done inside them.
        QElapsedTimer idleTimer;
        idleTimer.start();
        for (int i = 0; i < files; ++i)
            VeskHelper::Sleep(10);
        const double idleMs = idleTimer.nsecsElapsed() / 1e6;
        installTimes << installMs;
        pauseTimes << pauseMs;
        idleTimes << idleMs;
        workTimes << installMs - pauseMs;
        idleWorkTimes << installMs - idleMs;
        std::printf("run %d: cp -r %.1f ms, installer %.1f ms, its pauses %.1f ms, idle pauses "
                    "%.1f ms, without its pauses %.1f ms, without idle pauses %.1f ms\n",
                    run + 1, cpTimes.last(), installMs, pauseMs, idleMs, workTimes.last(),
                    idleWorkTimes.last());
        std::fflush(stdout);
    }
    auto minOf = [](QVector<double> v) { return *std::min_element(v.begin(), v.end()); };
    auto medianOf = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v.at(v.size() / 2)
                            : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
    };
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    if (bytes >= (1 << 20))
        std::printf("package: %d files of %lld MB, %d runs\n", fileCount, bytes >> 20, runs);
    else
        std::printf("package: %d files of %lld KiB, %d runs\n", fileCount, bytes >> 10, runs);
    auto line = [&](const char *what, const QVector<double> &v) {
        std::printf("%-30s min %9.1f ms  median %9.1f ms\n", what, minOf(v), medianOf(v));
    };
    line("cp -r:", cpTimes);
    line("installer:", installTimes);
    line("its pauses (timed inside):", pauseTimes);
    line("idle pauses (same count):", idleTimes);
    line("installer without its pauses:", workTimes);
    line("installer without idle pauses:", idleWorkTimes);
    std::printf("%-30s min %9.2f     median %9.2f\n",
                "ratio to cp -r:", minOf(workTimes) / minOf(cpTimes),
                medianOf(workTimes) / medianOf(cpTimes));
    std::printf("%-30s min %9.2f     median %9.2f\n",
                "ratio, idle pauses taken out:", minOf(idleWorkTimes) / minOf(cpTimes),
                medianOf(idleWorkTimes) / medianOf(cpTimes));
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
