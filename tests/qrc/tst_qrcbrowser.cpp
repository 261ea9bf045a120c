#include "lookresourcewidget.h"
#include "resourceitem.h"
#include "testfiles.h"
#include "testimages.h"
#include "verifyaddfilesdialog.h"
#include "veskdialogseam.h"
#include "vesktoast.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

class TstQrcBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { VeskDialogSeam::clear(); }

    void tilesShowFilesAndReportPaths()
    {
        QTemporaryDir dir;
        const QString wide = dir.filePath("wide.png");
        const QString tall = dir.filePath("tall.png");
        const QString text = dir.filePath("notes.txt");
        QVERIFY(writePng(wide, 200, 100, Qt::darkCyan));
        QVERIFY(writePng(tall, 100, 400, Qt::darkCyan));
        QVERIFY(writeFile(text, "text"));
        LookResourceWidget browser;
        QCOMPARE(browser.windowTitle(), QString("查看资源信息"));
        browser.resize(610, 485);
        browser.show();
        browser.setResourceFiles({wide, tall, text},
                                 {":/img/wide.png", ":/img/tall.png", ":/t/notes.txt"});
        QCOMPARE(browser.tileCount(), 3);
        const QList<ResourceItem *> tiles = browser.findChildren<ResourceItem *>();
        QCOMPARE(tiles.size(), 3);
        QMap<QString, ResourceItem *> byPath;
        for (ResourceItem *tile : tiles)
            byPath.insert(tile->resourcePath(), tile);
        // Pictures are decoded when a tile is painted.
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        for (ResourceItem *tile : tiles)
            QTRY_VERIFY(tile->hasPixmap());
        auto pixmapOf = [](ResourceItem *tile) {
            return tile->findChild<QLabel *>("label_icon")->pixmap(Qt::ReturnByValue);
        };
        QCOMPARE(pixmapOf(byPath.value(":/img/wide.png")).size(), QSize(150, 75));
        QCOMPARE(pixmapOf(byPath.value(":/img/tall.png")).size(), QSize(100, 400));
        ResourceItem *textTile = byPath.value(":/t/notes.txt");
        QVERIFY(textTile);
        QCOMPARE(textTile->findChild<QLabel *>("label_name")->text(), QString("notes.txt"));
        QCOMPARE(textTile->findChild<QLabel *>("label_icon")->property("resourcePath").toString(),
                 QString(":/t/notes.txt"));

        // A press reports the resource path through the browser; a double click copies it.
        QSignalSpy spy(&browser, &LookResourceWidget::clickedSig);
        QLabel *icon = byPath.value(":/img/tall.png")->findChild<QLabel *>("label_icon");
        QTest::mousePress(icon, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString(":/img/tall.png"));
        QTest::mouseDClick(icon, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString(":/img/tall.png"));
        QCOMPARE(VeskToast::lastText(), QString("已复制"));

        // Refilling replaces the tiles; an empty list leaves none shown. Tiles are kept for
        // the next fill rather than destroyed.
        browser.setResourceFiles({wide}, {":/img/wide.png"});
        QCOMPARE(browser.tileCount(), 1);
        QCOMPARE(browser.visibleTiles().size(), 1);
        QCOMPARE(browser.visibleTiles().first()->resourcePath(), QString(":/img/wide.png"));
        browser.setResourceFiles({}, {});
        QCOMPARE(browser.tileCount(), 0);
        QCOMPARE(browser.visibleTiles().size(), 0);
        for (ResourceItem *tile : browser.findChildren<ResourceItem *>())
            QVERIFY(!tile->isVisible());
    }

    void refillWithSameEntriesShowsReplacedPicture()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.png");
        QVERIFY(writePng(a, 200, 100, Qt::darkCyan));
        LookResourceWidget browser;
        browser.resize(610, 485);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.setResourceFiles({a}, {":/a.png"});
        ResourceItem *tile = browser.visibleTiles().value(0);
        QVERIFY(tile);
        auto pictureSize = [tile] {
            return tile->findChild<QLabel *>("label_icon")->pixmap(Qt::ReturnByValue).size();
        };
        QTRY_COMPARE(pictureSize(), QSize(150, 75));
        QVERIFY(writePng(a, 300, 300, Qt::darkCyan)); // replaced on disk, same name
        browser.setResourceFiles({a}, {":/a.png"});
        QCOMPARE(browser.visibleTiles().value(0), tile); // the same tile, kept
        QTRY_COMPARE(pictureSize(), QSize(150, 150));
    }

    void dialogListsCheckedFiles()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        const QString a = root + "/image/b.png";
        const QString b = root + "/image/a.qss";
        const QString outside = QDir::tempPath() + "/vesk-outside-" +
                                QString::number(QCoreApplication::applicationPid()) + ".txt";
        QVERIFY(writePng(a, 20, 20, Qt::darkCyan));
        QVERIFY(writeFile(b, "text"));
        QVERIFY(writeFile(outside, "text"));
        VerifyAddFilesDialog dialog;
        dialog.setFiles({a, b, outside}, root);
        auto *list = dialog.findChild<QListWidget *>("listWidget");
        QCOMPARE(list->count(), 3);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
            QCOMPARE(list->item(i)->checkState(), Qt::Checked);
        }
        // Sorted by display text; a file outside the folder keeps its full path.
        QCOMPARE(shown, (QStringList{"/image/a.qss", "/image/b.png", outside}));
        QCOMPARE(list->item(1)->data(Qt::UserRole).toString(), a);
        QVERIFY(!list->item(1)->icon().isNull());

        QSignalSpy spy(&dialog, &VerifyAddFilesDialog::selectSig);
        auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
        list->item(2)->setCheckState(Qt::Unchecked);
        dialog.show();
        box->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), (QStringList{b, a}));

        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
        dialog.show();
        box->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toStringList(), QStringList());

        dialog.show();
        box->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(spy.count(), 2);
        QFile::remove(outside);
    }
};

QTEST_MAIN(TstQrcBrowser)
#include "tst_qrcbrowser.moc"
