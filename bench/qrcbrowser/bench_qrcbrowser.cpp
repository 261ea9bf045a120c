// Opens the resource browser ("大图/树状图") of a large collection twice in one editor, as a
// user switching between the tree and the browser does, and reports the cost of the second
// opening against the first, and the memory the process holds.
#include "lookresourcewidget.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

static qint64 statusKb(const char *key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Clicks "大图/树状图" and waits until the page has been painted.
static double openBrowser(QRCMainWidget &editor)
{
    auto *look = editor.findChild<QPushButton *>("pushButton_oneKeyLookResource");
    QElapsedTimer t;
    t.start();
    look->click();
    QApplication::processEvents();
    editor.findChild<LookResourceWidget *>()->grab(); // the first paint of the page
    return t.nsecsElapsed() / 1e6;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int count = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 20000;

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("resource/image"));
    QrcDocument doc;
    doc.prefixes.append(QrcPrefixEntry{"/", QString(), {}});
    std::printf("generating %d PNG files of 200 x 200 ...\n", count);
    for (int i = 0; i < count; ++i) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 7 % 360, 200, 230));
        QPainter p(&image);
        p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
        p.end();
        const QString rel =
            QStringLiteral("resource/image/img%1.png").arg(i, 5, 10, QLatin1Char('0'));
        image.save(dir.filePath(rel), "PNG");
        doc.prefixes[0].files.append({rel, QString(), {}});
    }
    QFile out(dir.filePath("bench.qrc"));
    out.open(QIODevice::WriteOnly);
    out.write(QrcFile::write(doc));
    out.close();

    QRCMainWidget editor;
    editor.resize(1400, 900);
    editor.show();
    editor.loadFile(dir.filePath("bench.qrc"));
    QApplication::processEvents();
    const qint64 rssBefore = statusKb("VmRSS:");

    const double first = openBrowser(editor);
    // Scroll to the end and back, as a user looking through them does.
    if (auto *area = editor.findChild<LookResourceWidget *>()->findChild<QScrollArea *>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        editor.grab();
        area->verticalScrollBar()->setValue(0);
    }
    editor.findChild<QPushButton *>("pushButton_oneKeyLookResource")->click(); // back to tree
    QApplication::processEvents();
    const double second = openBrowser(editor);
    editor.findChild<QPushButton *>("pushButton_oneKeyLookResource")->click();
    QApplication::processEvents();
    const double third = openBrowser(editor);

    const qint64 rss = statusKb("VmRSS:");
    std::printf("first opening:  %.1f ms\n", first);
    std::printf("second opening: %.1f ms  ratio %.3f (target < 0.10)\n", second, second / first);
    std::printf("third opening:  %.1f ms  ratio %.3f\n", third, third / first);
    std::printf("resident: %lld MB (before the browser %lld MB, peak %lld MB; target < 400 MB)\n",
                rss / 1024, rssBefore / 1024, statusKb("VmHWM:") / 1024);
    const bool pass = second < 0.10 * first && statusKb("VmHWM:") < 400 * 1024;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
