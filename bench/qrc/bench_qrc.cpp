// Opens a generated collection of PNG entries in the editor and fills the resource browser
// with them; the reference is decoding every image once with QImageReader, in the same run.
#include "lookresourcewidget.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"
#include "resourceitem.h"

#include <QPushButton>
#include <QScrollBar>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

// A field of /proc/self/status in KB: VmHWM (peak resident) or VmRSS (resident now).
static qint64 statusKb(const char *field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

static double minOf(QVector<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

static double medianOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// New modification times for every file, the same for all (whole seconds, a round apart): the
// thumbnail cache shared by the process keys its pictures by the file's time, so a round after
// this finds none of the last round's and decodes every icon again.
static bool retime(const QStringList &files, int round)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time_t(1700000000 + 10 * round);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    for (const QString &f : files) {
        if (::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), times, 0) != 0)
            return false;
    }
    return true;
}

static double referenceDecode(const QStringList &files)
{
    QElapsedTimer t;
    t.start();
    qint64 pixels = 0;
    for (const QString &f : files) {
        QImageReader reader(f);
        const QImage image = reader.read();
        pixels += image.width();
    }
    if (pixels == 0)
        std::printf("no image decoded\n");
    return t.nsecsElapsed() / 1e6;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int count = 20000;
    int runs = 5;
    const QStringList args = app.arguments();
    if (args.size() > 1)
        count = args.at(1).toInt();
    if (args.size() > 2)
        runs = qMax(1, args.at(2).toInt());

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("resource/image"));
    QStringList files;
    QrcDocument doc;
    doc.prefixes.append(QrcPrefixEntry{"/", QString(), {}});
    std::printf("generating %d PNG files of 256 x 256 ...\n", count);
    for (int i = 0; i < count; ++i) {
        QImage image(256, 256, QImage::Format_ARGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 256, 256);
        g.setColorAt(0, QColor::fromHsv(i * 7 % 360, 200, 230));
        g.setColorAt(1, QColor::fromHsv(i * 13 % 360, 255, 90));
        p.fillRect(image.rect(), g);
        p.setPen(Qt::white);
        p.drawEllipse(QPoint(128, 128), 40 + i % 80, 30 + i % 60);
        p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
        p.end();
        const QString rel =
            QStringLiteral("resource/image/img%1.png").arg(i, 5, 10, QLatin1Char('0'));
        image.save(dir.filePath(rel), "PNG");
        files << dir.filePath(rel);
        doc.prefixes[0].files.append({rel, QString(), {}});
    }
    const QString qrc = dir.filePath("bench.qrc");
    QFile out(qrc);
    out.open(QIODevice::WriteOnly);
    out.write(QrcFile::write(doc));
    out.close();

    referenceDecode(files); // warm the file cache
    const qint64 beforeKb = statusKb("VmRSS");
    QVector<double> refTimes, openTimes, scrollTimes, lookTimes;
    qint64 openPeakKb = 0;
    qint64 scrollPeakKb = 0;
    for (int r = 0; r < runs; ++r) {
        if (!retime(files, r)) {
            std::printf("cannot set the file times\n");
            return 1;
        }
        refTimes << referenceDecode(files);

        QRCMainWidget editor;
        editor.resize(1400, 900);
        editor.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        editor.loadFile(qrc);
        QApplication::processEvents();
        openTimes << t.nsecsElapsed() / 1e6;
        if (editor.model()->rowCount(editor.model()->prefixIndex(0)) != count)
            std::printf("wrong entry count\n");
        // Peak memory of the process with the collection open, before the browser page.
        if (r == 0)
            openPeakKb = statusKb("VmHWM");

        // Every entry shown once: expanded and scrolled through a page at a time, each page
        // painted, so each icon is decoded once at its 48 px (the files have new times this
        // round: no icon comes from an earlier round's cache).
        QTreeView *tree = editor.tree();
        t.restart();
        tree->expandAll();
        QScrollBar *bar = tree->verticalScrollBar();
        for (int v = 0;; v += qMax(1, bar->pageStep())) {
            bar->setValue(v);
            tree->viewport()->repaint();
            if (bar->value() >= bar->maximum())
                break;
        }
        scrollTimes << t.nsecsElapsed() / 1e6;
        if (r == 0)
            scrollPeakKb = statusKb("VmHWM");
        bar->setValue(0);
        tree->collapseAll();

        // The browser page as the user opens it: "大图/树状图" on the open collection.
        auto *look = editor.findChild<QPushButton *>("pushButton_oneKeyLookResource");
        auto *browser = editor.findChild<LookResourceWidget *>();
        t.restart();
        look->click();
        QApplication::processEvents();
        lookTimes << t.nsecsElapsed() / 1e6;
        if (browser->tileCount() != count)
            std::printf("wrong tile count\n");
        int decoded = 0;
        for (ResourceItem *tile : browser->findChildren<ResourceItem *>())
            decoded += tile->hasPixmap();
        if (r == 0)
            std::printf("tiles decoded for the first view: %d of %d (the rest when scrolled to)\n",
                        decoded, count);
    }
    const double ref = minOf(refTimes);
    std::printf("%d runs, min / median\n", runs);
    std::printf("reference (QImageReader, each image decoded once): %8.1f / %8.1f ms\n", ref,
                medianOf(refTimes));
    std::printf("open collection (tree with 48x48 icons):           %8.1f / %8.1f ms  ratio "
                "%.2f / %.2f (target <= 1.00)\n",
                minOf(openTimes), medianOf(openTimes), minOf(openTimes) / ref,
                medianOf(openTimes) / medianOf(refTimes));
    // Decoding, scaling and painting every page of rows: more work than the reference does.
    std::printf("scroll through every entry (each icon painted):    %8.1f / %8.1f ms  ratio "
                "%.2f / %.2f (no target: every icon decoded once, plus painting)\n",
                minOf(scrollTimes), medianOf(scrollTimes), minOf(scrollTimes) / ref,
                medianOf(scrollTimes) / medianOf(refTimes));
    std::printf("show resource browser (%d tiles):             %8.1f / %8.1f ms  ratio "
                "%.2f / %.2f (target <= 1.30)\n",
                count, minOf(lookTimes), medianOf(lookTimes), minOf(lookTimes) / ref,
                medianOf(lookTimes) / medianOf(refTimes));
    std::printf(
        "resident before opening: %lld MB; peak with the collection open (VmHWM): %lld MB "
        "(target <= 150); after scrolling through all: %lld MB (target <= 150); at the end: %lld "
        "MB\n",
        beforeKb / 1024, openPeakKb / 1024, scrollPeakKb / 1024, statusKb("VmHWM") / 1024);
    std::printf("(the 48x48 icons of all entries would take %lld MB, the decoded images %lld MB)\n",
                qint64(count) * 48 * 48 * 4 / (1024 * 1024),
                qint64(count) * 256 * 256 * 4 / (1024 * 1024));
    return 0;
}
