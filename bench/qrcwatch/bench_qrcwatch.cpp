// Benchmarks of the .qrc editor's folder watcher over resource/.
// Burst (default): 1,000 new files written into resource/image while the watcher is on, all at
// once and paced over about a second. Prints the time from the last write until the collection
// (automatic adding on) or the not-added list (automatic adding off) reaches its final state
// and the number of batches handled; the reference is one pass over the changed folder in
// that final state, the cost that every single event would have without coalescing.
// "newfile": one new file in a resource folder of 25,000, 50,000 and 100,000 files that the
// collection holds, from its creation until the not-added list shows it.
// "open": opening a collection whose resource folder has 2,500, 10,000 and 20,000 subfolders,
// each holding a file the collection does not name, until the not-added list is filled.
#include "benchstats.h"
#include "qrcfile.h"
#include "qrcfolderwatcher.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QVector>
#include <algorithm>
#include <cstdio>

extern void initFendrelResources();

using BenchStats::medianOf;
using BenchStats::minOf;
using BenchStats::writeFile;

namespace
{
int notAddedCount(QRCMainWidget &editor)
{
    auto *list = editor.findChild<QTreeWidget *>("treeWidget_noAdd");
    int n = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        n += list->topLevelItem(i)->childCount();
    return n;
}

int savedCount(const QString &qrc)
{
    QFile f(qrc);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QrcDocument doc = QrcFile::read(f.readAll());
    return doc.prefixes.isEmpty() ? 0 : doc.prefixes.first().files.size();
}

bool run(int files, bool autoAdd, bool paced, const QByteArray &png)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(root + "/resource/image");
    {
        QFile f(root + "/resource/image/app.png");
        f.open(QIODevice::WriteOnly);
        f.write(png);
    }
    QrcDocument doc;
    doc.prefixes << QrcPrefixEntry{"/", {}, {QrcFileEntry{"resource/image/app.png", {}, {}}}};
    {
        QFile f(root + "/app.qrc");
        f.open(QIODevice::WriteOnly);
        f.write(QrcFile::write(doc));
    }

    QRCMainWidget editor;
    editor.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
    editor.loadFile(root + "/app.qrc");
    editor.findChild<QCheckBox *>("checkBox_newFileAdd")->setChecked(autoAdd);
    auto *watcher = editor.findChild<QrcFolderWatcher *>();
    if (!watcher || !editor.findChild<QGroupBox *>("groupBox_useWatcher")->isChecked()) {
        std::fprintf(stderr, "watcher did not start\n");
        return false;
    }
    int batches = 0;
    QObject::connect(watcher, &QrcFolderWatcher::changedSig, [&] { ++batches; });

    QElapsedTimer burstTimer;
    burstTimer.start();
    for (int i = 0; i < files; ++i) {
        QFile f(QStringLiteral("%1/resource/image/n%2.png").arg(root).arg(i, 4, 10, QChar('0')));
        f.open(QIODevice::WriteOnly);
        f.write(png);
        f.close();
        // Let the editor see events while the burst goes on, as a copying file manager would;
        // paced, the burst lasts about a second instead of a few milliseconds.
        if (paced) {
            QCoreApplication::processEvents();
            QThread::usleep(800);
        } else if (i % 50 == 0) {
            QCoreApplication::processEvents();
        }
    }
    const qint64 burst = burstTimer.elapsed();
    QElapsedTimer sinceLastWrite;
    sinceLastWrite.start();
    auto done = [&] {
        if (watcher->hasPending())
            return false;
        return autoAdd
                   ? savedCount(root + "/app.qrc") == files + 1 &&
                         editor.model()->rowCount(editor.model()->prefixIndex(0)) == files + 1 &&
                         notAddedCount(editor) == 0
                   : notAddedCount(editor) == files;
    };
    while (!done()) {
        if (sinceLastWrite.elapsed() > 60000) {
            std::fprintf(stderr, "final state not reached\n");
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const qint64 settle = sinceLastWrite.elapsed();

    // Reference: one pass over the changed folder in the final state, run by hand.
    QElapsedTimer one;
    one.start();
    QMetaObject::invokeMethod(&editor, "watcherChangedSlot",
                              Q_ARG(QString, root + "/resource/image"));
    const qint64 single = one.elapsed();

    std::printf("%-15s %-7s files %d  burst %lld ms  last write -> final state %lld ms  "
                "batches %d  one pass (reference) %lld ms  ratio %.2f\n",
                autoAdd ? "auto add" : "not-added list", paced ? "paced" : "at once", files, burst,
                settle, batches, single, single > 0 ? double(settle) / double(single) : 0.0);
    return true;
}

// Runs the event loop until nothing is left for it (the watcher's batch timers included).
void settle(QRCMainWidget &editor)
{
    auto *watcher = editor.findChild<QrcFolderWatcher *>();
    QCoreApplication::processEvents();
    while (watcher && watcher->hasPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
}

bool hasNotAdded(QRCMainWidget &editor, const QString &file)
{
    auto *list = editor.findChild<QTreeWidget *>("treeWidget_noAdd");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *folder = list->topLevelItem(i);
        for (int j = 0; j < folder->childCount(); ++j) {
            if (folder->child(j)->data(1, Qt::UserRole + 1).toString() == file)
                return true;
        }
    }
    return false;
}

// Every file below folder, as a full rescan of the watched folders lists them.
qint64 walkAll(const QString &folder)
{
    qint64 n = 0;
    for (const QString &sub : QrcFolderWatcher::listFolderTree(folder))
        n += QDir(sub).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase).size();
    return n;
}

// A collection of one prefix naming all files of resource/ in folders of 100.
bool makeFullTree(const QString &root, int files, const QByteArray &png)
{
    QrcDocument doc;
    QrcPrefixEntry prefix{"/", {}, {}};
    for (int i = 0; i < files; ++i) {
        const QString rel =
            QStringLiteral("resource/d%1/f%2.png").arg(i / 100, 4, 10, QChar('0')).arg(i);
        if (i % 100 == 0 && !QDir().mkpath(root + "/" + QFileInfo(rel).path()))
            return false;
        if (!writeFile(root + "/" + rel, png))
            return false;
        prefix.files << QrcFileEntry{rel, {}, {}};
    }
    doc.prefixes << prefix;
    return writeFile(root + "/app.qrc", QrcFile::write(doc));
}

bool benchNewFile(int runs, const QByteArray &png)
{
    const QVector<int> sizes = {25000, 50000, 100000};
    QTemporaryDir dir;
    std::printf("generating %d, %d and %d files ...\n", sizes[0], sizes[1], sizes[2]);
    for (int size : sizes) {
        if (!makeFullTree(dir.filePath(QString::number(size)), size, png)) {
            std::fprintf(stderr, "cannot write the files\n");
            return false;
        }
    }
    QVector<QVector<double>> listed(sizes.size()), walked(sizes.size());
    for (int run = 0; run < runs; ++run) {
        for (int s = 0; s < sizes.size(); ++s) {
            const QString root = dir.filePath(QString::number(sizes[s]));
            // Reference: one listing of every folder below resource/.
            QElapsedTimer walk;
            walk.start();
            if (walkAll(root + "/resource") != sizes[s]) {
                std::fprintf(stderr, "wrong file count\n");
                return false;
            }
            walked[s] << walk.nsecsElapsed() / 1e6;

            QRCMainWidget editor;
            editor.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
            editor.findChild<QCheckBox *>("checkBox_newFileAdd")->setChecked(false);
            editor.loadFile(root + "/app.qrc");
            if (!editor.findChild<QrcFolderWatcher *>()) {
                std::fprintf(stderr, "watcher did not start\n");
                return false;
            }
            settle(editor);
            const QString file = root + QStringLiteral("/resource/d0007/new%1.png").arg(run);
            QElapsedTimer t;
            t.start();
            if (!writeFile(file, png))
                return false;
            while (!hasNotAdded(editor, file)) {
                if (t.elapsed() > 60000) {
                    std::fprintf(stderr, "the new file was not listed\n");
                    return false;
                }
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
            }
            listed[s] << t.nsecsElapsed() / 1e6;
            settle(editor);
            QFile::remove(file);
        }
    }
    std::printf("%d runs interleaved, min / median\n", runs);
    for (int s = 0; s < sizes.size(); ++s) {
        std::printf("%6d files: new file listed %8.1f / %8.1f ms (goal <= 300)  listing all "
                    "folders (reference) %8.1f / %8.1f ms  ratio %.2f / %.2f\n",
                    sizes[s], minOf(listed[s]), medianOf(listed[s]), minOf(walked[s]),
                    medianOf(walked[s]), minOf(listed[s]) / minOf(walked[s]),
                    medianOf(listed[s]) / medianOf(walked[s]));
    }
    std::printf("growth from %d to %d files (4x): %.2f (goal: the time does not follow the "
                "size, <= 2)\n",
                sizes[0], sizes[2], medianOf(listed[2]) / medianOf(listed[0]));
    return true;
}

// resource/ with the given number of subfolders, each holding one file the collection (one
// entry, resource/app.png) does not name.
bool makeFolderTree(const QString &root, int folders, const QByteArray &png)
{
    if (!QDir().mkpath(root + "/resource") || !writeFile(root + "/resource/app.png", png))
        return false;
    for (int i = 0; i < folders; ++i) {
        const QString sub = QStringLiteral("%1/resource/s%2").arg(root).arg(i, 5, 10, QChar('0'));
        if (!QDir().mkpath(sub) || !writeFile(sub + "/a.png", png))
            return false;
    }
    QrcDocument doc;
    doc.prefixes << QrcPrefixEntry{"/", {}, {QrcFileEntry{"resource/app.png", {}, {}}}};
    return writeFile(root + "/app.qrc", QrcFile::write(doc));
}

bool benchOpen(int runs, const QByteArray &png)
{
    const QVector<int> sizes = {2500, 10000, 20000};
    QTemporaryDir dir;
    std::printf("generating %d, %d and %d folders ...\n", sizes[0], sizes[1], sizes[2]);
    for (int size : sizes) {
        if (!makeFolderTree(dir.filePath(QString::number(size)), size, png)) {
            std::fprintf(stderr, "cannot write the files\n");
            return false;
        }
    }
    QVector<QVector<double>> opened(sizes.size()), walked(sizes.size());
    for (int run = 0; run < runs; ++run) {
        for (int s = 0; s < sizes.size(); ++s) {
            const QString root = dir.filePath(QString::number(sizes[s]));
            QElapsedTimer walk;
            walk.start();
            if (walkAll(root + "/resource") != sizes[s] + 1) {
                std::fprintf(stderr, "wrong file count\n");
                return false;
            }
            walked[s] << walk.nsecsElapsed() / 1e6;

            QRCMainWidget editor;
            editor.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
            QElapsedTimer t;
            t.start();
            editor.loadFile(root + "/app.qrc");
            QCoreApplication::processEvents();
            const double ms = t.nsecsElapsed() / 1e6;
            if (notAddedCount(editor) != sizes[s]) {
                std::fprintf(stderr, "not-added list has %d files, not %d\n", notAddedCount(editor),
                             sizes[s]);
                return false;
            }
            opened[s] << ms;
        }
    }
    std::printf("%d runs interleaved, min / median\n", runs);
    for (int s = 0; s < sizes.size(); ++s) {
        std::printf("%6d folders: open %8.1f / %8.1f ms  listing all folders (reference) "
                    "%8.1f / %8.1f ms  ratio %.2f / %.2f\n",
                    sizes[s], minOf(opened[s]), medianOf(opened[s]), minOf(walked[s]),
                    medianOf(walked[s]), minOf(opened[s]) / minOf(walked[s]),
                    medianOf(opened[s]) / medianOf(walked[s]));
    }
    const double first = medianOf(opened[0]) / medianOf(walked[0]);
    const double last = medianOf(opened[2]) / medianOf(walked[2]);
    std::printf("ratio at %d folders / ratio at %d folders: %.2f (goal <= 1.50: as linear as "
                "the listing)\n",
                sizes[2], sizes[0], last / first);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initFendrelResources();
    const QString mode = argc > 1 ? QString(argv[1]) : QString();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    if (mode == QLatin1String("newfile"))
        return benchNewFile(argc > 2 ? qMax(1, QString(argv[2]).toInt()) : 5, png) ? 0 : 1;
    if (mode == QLatin1String("open"))
        return benchOpen(argc > 2 ? qMax(1, QString(argv[2]).toInt()) : 5, png) ? 0 : 1;
    const int files = argc > 1 ? mode.toInt() : 1000;
    bool ok = true;
    for (bool paced : {false, true}) {
        for (bool autoAdd : {true, false})
            ok = ok && run(files, autoAdd, paced, png);
    }
    return ok ? 0 : 1;
}
