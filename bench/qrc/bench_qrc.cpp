// Opens a generated collection of PNG entries in the editor and fills the resource browser
// with them; the reference is decoding every image once with QImageReader, in the same run.
#include "lookresourcewidget.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"
#include "resourceitem.h"

#include <QPushButton>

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
#include <QTreeWidget>
#include <cstdio>

static qint64 peakRssKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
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
    int count = 5000;
    const QStringList args = app.arguments();
    if (args.size() > 1)
        count = args.at(1).toInt();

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
    double refBest = 1e18, openBest = 1e18, lookBest = 1e18;
    const int rounds = 3;
    for (int r = 0; r < rounds; ++r) {
        refBest = qMin(refBest, referenceDecode(files));

        QRCMainWidget editor;
        editor.resize(1400, 900);
        editor.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        editor.loadFile(qrc);
        QApplication::processEvents();
        openBest = qMin(openBest, t.nsecsElapsed() / 1e6);
        if (editor.tree()->topLevelItem(0)->childCount() != count)
            std::printf("wrong entry count\n");

        // The browser page as the user opens it: "大图/树状图" on the open collection.
        auto *look = editor.findChild<QPushButton *>("pushButton_oneKeyLookResource");
        auto *browser = editor.findChild<LookResourceWidget *>();
        t.restart();
        look->click();
        QApplication::processEvents();
        lookBest = qMin(lookBest, t.nsecsElapsed() / 1e6);
        if (browser->tileCount() != count)
            std::printf("wrong tile count\n");
        int decoded = 0;
        for (ResourceItem *tile : browser->findChildren<ResourceItem *>())
            decoded += tile->hasPixmap();
        if (r == 0)
            std::printf("tiles decoded for the first view: %d of %d (the rest when scrolled to)\n",
                        decoded, count);
    }
    std::printf("reference (QImageReader, each image decoded once): %.1f ms\n", refBest);
    std::printf(
        "open collection (tree with 48x48 icons):           %.1f ms  ratio %.2f (target <= 1.30)\n",
        openBest, openBest / refBest);
    std::printf(
        "show resource browser (%d tiles):                %.1f ms  ratio %.2f (target <= 1.30)\n",
        count, lookBest, lookBest / refBest);
    std::printf("peak memory: %lld MB (decoded images would take %lld MB)\n", peakRssKb() / 1024,
                qint64(count) * 256 * 256 * 4 / (1024 * 1024));
    return 0;
}
