// Installs a package without a window (Pavane --target, as a program) and with the
// installer's own window code, and copies the same folder with cp -a, interleaved in one run;
// prints min and median of each, the ratio of the headless route's wall time to cp -a's, of
// the window install's CPU time to cp -a's and to the headless route's, each with its goal,
// and the peak memory.
#include "Pavane/mainwidget.h"
#include "Pavane/pavanedesktop.h"
#include "Pavane/pavaneresources.h"
#include "checkboxwidget.h"
#include "filepathwidget.h"
#include "installerinfodata.h"
#include "roundedwidget.h"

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
    if (!QDir().mkpath(dir))
        return false;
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
        if (!QDir().mkpath(QFileInfo(f).absolutePath()) || !f.open(QIODevice::WriteOnly))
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

// Wall and CPU time (user and system) of one timed step.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

double cpuMsOf(int who)
{
    struct rusage u = {};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// A program run to its end; its CPU time is what the finished child adds to this process's
// children.
Timing runProgram(const QString &program, const QStringList &args)
{
    const double cpuBefore = cpuMsOf(RUSAGE_CHILDREN);
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForFinished(-1);
    Timing r;
    r.wallMs = t.nsecsElapsed() / 1e6;
    r.cpuMs = cpuMsOf(RUSAGE_CHILDREN) - cpuBefore;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (%d)\n", qPrintable(program), p.exitCode());
        r.wallMs = -1;
    }
    return r;
}

Timing runCp(const QString &from, const QString &to)
{
    return runProgram(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
}

// The installer without a window, as a user runs it: the program at the package's top.
Timing runHeadless(const QString &package, const QString &target)
{
    return runProgram(package + QStringLiteral("/Pavane"), {QStringLiteral("--target"), target});
}

// The window's install, from the click to the end; its CPU time is this process's (the
// window's thread and its copy thread) over the same span.
Timing runWindow(const QString &package, const QString &target, int *files)
{
    auto *widget = new Pavane::MainWidget(nullptr, package);
    widget->findChild<CheckBoxWidget *>(QStringLiteral("widget_deskLink"))->setChecked(false);
    widget->findChild<CheckBoxWidget *>(QStringLiteral("widget_setupLink"))->setChecked(false);
    widget->findChild<FilePathWidget *>(QStringLiteral("lineEdit_installPath"))->setText(target);
    // Shown, as the installer is, so its repaints are part of the run.
    widget->showWindow();
    QCoreApplication::processEvents();
    auto *button = widget->findChild<QPushButton *>(QStringLiteral("pushButton_setup"));
    *files = widget->sourceFiles().size();
    Timing r;
    if (!button->isEnabled()) {
        std::fprintf(stderr, "install button disabled (target %s)\n", qPrintable(target));
        r.wallMs = -1;
        return r;
    }
    const double cpuBefore = cpuMsOf(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    button->click();
    r.wallMs = t.nsecsElapsed() / 1e6;
    r.cpuMs = cpuMsOf(RUSAGE_SELF) - cpuBefore;
    if (widget->installedFiles().size() != *files) {
        std::fprintf(stderr, "installed %d of %d files\n", int(widget->installedFiles().size()),
                     *files);
        r.wallMs = -1;
    }
    RoundedWidget::CloseRWidget(QStringLiteral("MainWidget"), true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Test mode: no dialog waits and the registration goes into a scratch data folder.
    QStandardPaths::setTestModeEnabled(true);
    initPavaneResources();
    Pavane::usePlatformDesktop();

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
    // The installer sits at the package's top, as mkpackage puts it; the listing passes over it.
    const QString installer = QCoreApplication::applicationDirPath() + QStringLiteral("/Pavane");
    if (!QFile::copy(installer, package + QStringLiteral("/Pavane"))) {
        std::fprintf(stderr, "cannot copy %s into the package\n", qPrintable(installer));
        return 1;
    }
    if (!QFile(package + QStringLiteral("/Pavane"))
             .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner)) {
        std::fprintf(stderr, "cannot make the installer in the package executable\n");
        return 1;
    }
    syncDisks();
    // Warm-up pass so that no side pays for reading the package from disk first.
    const QString cpTarget = scratch.filePath(QStringLiteral("cp_copy"));
    const QString headlessTarget = scratch.filePath(QStringLiteral("headless"));
    const QString windowTarget = scratch.filePath(QStringLiteral("window"));
    // A copy left in place would make the next run an install over it.
    auto clear = [&](const QString &path) {
        syncDisks();
        const bool removed = QDir(path).removeRecursively();
        if (!removed)
            std::fprintf(stderr, "cannot remove %s\n", qPrintable(path));
        syncDisks();
        return removed;
    };
    if (runCp(package, cpTarget).wallMs < 0)
        return 1;
    if (!clear(cpTarget))
        return 1;

    QVector<double> cpWall, cpCpu, headlessWall, headlessCpu, windowWall, windowCpu;
    for (int run = 0; run < runs; ++run) {
        const Timing cp = runCp(package, cpTarget);
        const bool cpCleared = clear(cpTarget);
        const Timing headless = runHeadless(package, headlessTarget);
        const bool headlessCleared = clear(headlessTarget);
        int files = 0;
        const Timing window = runWindow(package, windowTarget, &files);
        if (!cpCleared || !headlessCleared || !clear(windowTarget))
            return 1;
        if (cp.wallMs < 0 || headless.wallMs < 0 || window.wallMs < 0)
            return 1;
        cpWall << cp.wallMs;
        cpCpu << cp.cpuMs;
        headlessWall << headless.wallMs;
        headlessCpu << headless.cpuMs;
        windowWall << window.wallMs;
        windowCpu << window.cpuMs;
        std::printf("run %d: cp -a %.1f ms (CPU %.1f ms), Pavane --target %.1f ms, window %.1f ms "
                    "(CPU %.1f ms, %d files)\n",
                    run + 1, cp.wallMs, cp.cpuMs, headless.wallMs, window.wallMs, window.cpuMs,
                    files);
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
    line("cp -a:", cpWall);
    line("cp -a CPU:", cpCpu);
    line("Pavane --target:", headlessWall);
    line("Pavane --target CPU:", headlessCpu);
    line("window install (pauses in):", windowWall);
    line("window install CPU:", windowCpu);
    // Files of a megabyte and more are bound by the data, small ones by the calls per file.
    const bool large = bytes >= (1 << 20);
    auto ratio = [&](const char *what, const QVector<double> &ours, const QVector<double> &ref,
                     double goal) {
        std::printf("%-30s min %9.2f     median %9.2f     goal <= %.2f\n", what,
                    minOf(ours) / minOf(ref), medianOf(ours) / medianOf(ref), goal);
    };
    ratio("Pavane --target / cp -a:", headlessWall, cpWall, large ? 1.05 : 1.20);
    // The window copies with the same code: its pauses and its display add next to nothing.
    // Large files carry the digest, which alone costs about twice cp's CPU time (see
    // bench/README.md).
    ratio("window CPU / cp -a CPU:", windowCpu, cpCpu, large ? 3.00 : 1.50);
    ratio("window CPU / --target CPU:", windowCpu, headlessCpu, 1.10);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
