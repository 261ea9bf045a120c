// Burst benchmark of the .qrc editor's folder watcher: 1,000 new files written into
// resource/image while the watcher is on, all at once and paced over about a second. Prints
// the time from the last write until the collection (automatic adding on) or the not-added
// list (automatic adding off) reaches its final state and the number of reloads; the
// reference is one reload of that final state, the cost that every single event would have
// without coalescing.
#include "qrcfile.h"
#include "qrcfolderwatcher.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <cstdio>

extern void initFendrelResources();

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
    int reloads = 0;
    QObject::connect(watcher, &QrcFolderWatcher::changedSig, [&] { ++reloads; });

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

    // Reference: one reload of the final state, run by hand.
    QElapsedTimer one;
    one.start();
    QMetaObject::invokeMethod(&editor, "watcherChangedSlot",
                              Q_ARG(QString, root + "/resource/image"));
    const qint64 single = one.elapsed();

    std::printf("%-15s %-7s files %d  burst %lld ms  last write -> final state %lld ms  "
                "reloads %d  one reload (reference) %lld ms  ratio %.2f\n",
                autoAdd ? "auto add" : "not-added list", paced ? "paced" : "at once", files, burst,
                settle, reloads, single, single > 0 ? double(settle) / double(single) : 0.0);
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
    const int files = argc > 1 ? QString(argv[1]).toInt() : 1000;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    bool ok = true;
    for (bool paced : {false, true}) {
        for (bool autoAdd : {true, false})
            ok = ok && run(files, autoAdd, paced, png);
    }
    return ok ? 0 : 1;
}
