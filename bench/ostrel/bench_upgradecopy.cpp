// Times the updater's side-by-side copy of an application folder (a StagedFolder filled by
// UpdateFolders::copyApplication and renamed into place) against `cp -a` of the same folder,
// alternating in one run. Prints min and median of each and their ratios.
//   bench_upgradecopy [files, default 5000] [runs, default 7] [scratch folder]
#include "foldertree.h"
#include "stagedfolder.h"
#include "updatefolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace
{

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

double minimum(const QVector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// Drops what the kernel holds unwritten, so one run's writeback does not land in the next.
void settle()
{
    QProcess::execute(QStringLiteral("sync"), {});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = args.size() > 1 ? args.at(1).toInt() : 5000;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 7;
    QTemporaryDir scratch(args.size() > 3
                              ? args.at(3) + QStringLiteral("/upgradecopy-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/upgradecopy-XXXXXX"));
    if (files <= 0 || !scratch.isValid()) {
        std::fprintf(stderr, "usage: bench_upgradecopy [files] [runs] [scratch folder]\n");
        return 2;
    }

    // An application folder: files of 4 KiB in folders of 100, a few links as real ones have.
    const QString src = scratch.filePath(QStringLiteral("app"));
    QByteArray block(4096, Qt::Uninitialized);
    for (int i = 0; i < files; ++i) {
        const QString folder = src + QStringLiteral("/lib%1").arg(i / 100, 3, 10, QLatin1Char('0'));
        if (i % 100 == 0)
            QDir().mkpath(folder);
        for (int b = 0; b < block.size(); b += 4)
            *reinterpret_cast<quint32 *>(block.data() + b) = QRandomGenerator::global()->generate();
        QFile f(folder + QStringLiteral("/file%1.dat").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(block) != block.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    QFile::link(QStringLiteral("lib000"), src + QStringLiteral("/lib-current"));
    QFile::link(QStringLiteral("../lib000/file0.dat"), src + QStringLiteral("/lib001/first.dat"));

    const QString cpTarget = scratch.filePath(QStringLiteral("cp"));
    const QString kitTarget = scratch.filePath(QStringLiteral("app_2.0"));
    // One untimed copy each warms the caches.
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), src, cpTarget});
    (void)FolderTree::removeTree(cpTarget);

    QVector<double> cpTimes, kitTimes;
    for (int run = 0; run < runs + 1; ++run) {
        settle();
        QElapsedTimer timer;
        timer.start();
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), src, cpTarget}) != 0) {
            std::fprintf(stderr, "cp -a failed\n");
            return 1;
        }
        const double cp = timer.nsecsElapsed() / 1e9;
        settle();
        timer.restart();
        {
            StagedFolder staged(kitTarget);
            QString error;
            if (!staged.isValid() ||
                !UpdateFolders::copyApplication(src, staged.path(), false, {}, &error) ||
                !staged.commit(&error)) {
                std::fprintf(stderr, "copy failed: %s\n", qPrintable(error));
                return 1;
            }
        }
        const double kit = timer.nsecsElapsed() / 1e9;
        if (run > 0) { // the first pair is a warm-up
            cpTimes << cp;
            kitTimes << kit;
        }
        (void)FolderTree::removeTree(cpTarget);
        (void)FolderTree::removeTree(kitTarget);
    }

    std::printf("side-by-side copy of %d files of 4 KiB, %d runs\n", files, runs);
    std::printf("cp -a          min %.4f s  median %.4f s\n", minimum(cpTimes), median(cpTimes));
    std::printf("upgrade copy   min %.4f s  median %.4f s\n", minimum(kitTimes), median(kitTimes));
    std::printf("ratio (goal <= 1.10)  min %.3f  median %.3f\n",
                minimum(kitTimes) / minimum(cpTimes), median(kitTimes) / median(cpTimes));
    return 0;
}
