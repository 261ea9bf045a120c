// Thumbnail icons of the editor's lists: sizes known before decoding, pictures decoded once and
// shared, a replaced file shown anew, a broken image shown as its type's icon.
#include "qrcicons.h"
#include "testimages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::writePng;

// What the icon paints into a 48 x 48 cell, as an image.
static QImage painted(const QIcon &icon)
{
    QImage cell(48, 48, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    icon.paint(&p, cell.rect());
    p.end();
    return cell;
}

class TstQrcIcons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void sizes_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("icon");
        QTest::newRow("wide") << QSize(64, 32) << QSize(48, 24);
        QTest::newRow("tall large") << QSize(300, 600) << QSize(24, 48);
        QTest::newRow("square") << QSize(256, 256) << QSize(48, 48);
        QTest::newRow("small is fitted up") << QSize(20, 20) << QSize(48, 48);
        QTest::newRow("exact") << QSize(48, 48) << QSize(48, 48);
    }

    void sizes()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, icon);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.png");
        QVERIFY(writePng(path, image.width(), image.height(), Qt::darkGreen));
        const QIcon i = QrcIcons::thumbnailIcon(path, 48);
        QVERIFY(!i.isNull());
        QCOMPARE(i.availableSizes().value(0), icon);
        QCOMPARE(i.actualSize(QSize(48, 48)), icon);
        const QPixmap pm = i.pixmap(QSize(48, 48));
        QCOMPARE(pm.size(), icon);
        QCOMPARE(pm.toImage().pixelColor(icon.width() / 2, icon.height() / 2),
                 QColor(Qt::darkGreen));
        // A smaller request gets a smaller picture, never a larger one.
        QVERIFY(i.pixmap(QSize(16, 16)).width() <= 16);
        QVERIFY(i.pixmap(QSize(16, 16)).height() <= 16);
    }

    void paintsCentred()
    {
        QTemporaryDir dir;
        QVERIFY(writePng(dir.filePath("wide.png"), 96, 48, Qt::red));
        const QIcon icon = QrcIcons::thumbnailIcon(dir.filePath("wide.png"), 48);
        const QImage cell = painted(icon);
        QCOMPARE(cell.pixelColor(24, 24), QColor(Qt::red));
        // 48 x 24 in the middle of the cell: rows above and below stay empty.
        QCOMPARE(cell.pixelColor(24, 5).alpha(), 0);
        QCOMPARE(cell.pixelColor(24, 42).alpha(), 0);
    }

    void sameFileSharesOnePicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.png");
        QVERIFY(writePng(path, 100, 100, Qt::blue));
        const QPixmap a = QrcIcons::thumbnailIcon(path, 48).pixmap(QSize(48, 48));
        const QPixmap b = QrcIcons::thumbnailIcon(path, 48).pixmap(QSize(48, 48));
        QCOMPARE(a.cacheKey(), b.cacheKey());
    }

    void replacedFileShowsNewPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.png");
        QVERIFY(writePng(path, 100, 100, Qt::blue));
        const QIcon before = QrcIcons::thumbnailIcon(path, 48);
        QCOMPARE(before.pixmap(QSize(48, 48)).toImage().pixelColor(10, 10), QColor(Qt::blue));
        QFile::remove(path);
        QVERIFY(writePng(path, 120, 60, Qt::yellow));
        // The file's size and time are part of its name in the cache.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5),
                              QFileDevice::FileModificationTime));
        f.close();
        const QIcon after = QrcIcons::thumbnailIcon(path, 48);
        QCOMPARE(after.availableSizes().value(0), QSize(48, 24));
        QCOMPARE(after.pixmap(QSize(48, 48)).toImage().pixelColor(10, 10), QColor(Qt::yellow));
    }

    void brokenImagePaintsTypeIcon()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        const QIcon icon = QrcIcons::thumbnailIcon(path, 48);
        QVERIFY(!icon.isNull());
        const QPixmap pm = icon.pixmap(QSize(48, 48));
        const QPixmap system = QrcIcons::systemIcon(path).pixmap(48, 48);
        QCOMPARE(pm.size(), system.size());
        QCOMPARE(pm.toImage(), system.toImage());
    }
};

QTEST_MAIN(TstQrcIcons)
#include "tst_qrcicons.moc"
