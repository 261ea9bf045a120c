// Adding files to a collection of many prefixes: N files added at once (one batch, one save)
// to the last of N prefixes in the editor, at three sizes. The reference is writing and
// reading the resulting collection, in the same run; a ratio that stays flat as N grows means
// the adding is as linear as the format.
#include "benchstats.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <cstdio>

extern void initFendrelResources();

using BenchStats::medianOf;
using BenchStats::minOf;
using BenchStats::writeFile;

namespace
{
// n prefixes "/p0" ... each naming one file of files/, and n more files nobody names yet.
bool makeCollection(const QString &root, int n, QStringList *fresh)
{
    if (!QDir().mkpath(root + "/files"))
        return false;
    QrcDocument doc;
    for (int i = 0; i < n; ++i) {
        const QString named = QStringLiteral("files/a%1.txt").arg(i);
        const QString added = QStringLiteral("%1/files/b%2.txt").arg(root).arg(i);
        if (!writeFile(root + "/" + named, "a") || !writeFile(added, "b"))
            return false;
        doc.prefixes << QrcPrefixEntry{
            QStringLiteral("/p%1").arg(i), {}, {QrcFileEntry{named, {}, {}}}};
        *fresh << added;
    }
    return writeFile(root + "/app.qrc", QrcFile::write(doc));
}
} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initFendrelResources();
    const int runs = argc > 1 ? qMax(1, QString(argv[1]).toInt()) : 5;
    const QVector<int> sizes = {5000, 10000, 20000};
    QTemporaryDir dir;
    QVector<QStringList> fresh(sizes.size());
    for (int s = 0; s < sizes.size(); ++s) {
        if (!makeCollection(dir.filePath(QString::number(sizes[s])), sizes[s], &fresh[s])) {
            std::fprintf(stderr, "cannot write the files\n");
            return 1;
        }
    }
    QVector<QVector<double>> added(sizes.size()), reference(sizes.size());
    for (int run = 0; run < runs; ++run) {
        for (int s = 0; s < sizes.size(); ++s) {
            const int n = sizes[s];
            const QString root = dir.filePath(QString::number(n));
            QFile original(root + "/app.qrc");
            if (!original.open(QIODevice::ReadOnly))
                return 1;
            const QByteArray before = original.readAll();
            original.close();

            QRCMainWidget editor;
            editor.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
            editor.loadFile(root + "/app.qrc");
            QCoreApplication::processEvents();
            const QString last = QStringLiteral("/p%1").arg(n - 1);
            QElapsedTimer t;
            t.start();
            editor.addFilesToPrefix(fresh[s], last, false);
            added[s] << t.nsecsElapsed() / 1e6;

            const QrcDocument doc = editor.document();
            if (doc.prefixes.size() != n || doc.prefixes.last().files.size() != n + 1) {
                std::fprintf(stderr, "the files were not added\n");
                return 1;
            }
            QElapsedTimer r;
            r.start();
            const QrcDocument again = QrcFile::read(QrcFile::write(doc));
            reference[s] << r.nsecsElapsed() / 1e6;
            if (again.prefixes.size() != n)
                return 1;
            if (!writeFile(root + "/app.qrc", before))
                return 1;
        }
    }
    std::printf("%d runs interleaved, min / median\n", runs);
    QVector<double> ratios;
    for (int s = 0; s < sizes.size(); ++s) {
        const double ratio = medianOf(added[s]) / medianOf(reference[s]);
        ratios << ratio;
        std::printf("%6d prefixes, %6d files added: %8.1f / %8.1f ms  write + read of the "
                    "collection (reference) %8.1f / %8.1f ms  ratio %.2f / %.2f\n",
                    sizes[s], sizes[s], minOf(added[s]), medianOf(added[s]), minOf(reference[s]),
                    medianOf(reference[s]), minOf(added[s]) / minOf(reference[s]), ratio);
    }
    std::printf("ratio at %d / ratio at %d: %.2f (goal <= 1.50: linear in files and prefixes)\n",
                sizes.last(), sizes.first(), ratios.last() / ratios.first());
    return 0;
}
