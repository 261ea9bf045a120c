// The resource browser with accessibility on: a screen reader walks every tile, the user
// switches back to the tree and opens the browser again, and the reader walks again.
#include "lookresourcewidget.h"
#include "qglobalpath.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"
#include "resourceitem.h"
#include "veskdialogseam.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace
{
// Reads the names of every accessible object below iface, as a screen reader does; returns
// how many it reached.
int readAll(QAccessibleInterface *iface, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 12)
        return 0;
    int reached = 1;
    (void)iface->text(QAccessible::Name);
    (void)iface->rect();
    for (int i = 0; i < iface->childCount(); ++i)
        reached += readAll(iface->child(i), depth + 1);
    return reached;
}
} // namespace

class TstQrcBrowserAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server and a session bus (the test runs under xvfb-run and "
                  "dbus-run-session)");
        // The AT-SPI bridge turns on once it has reached the accessibility bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }

    void switchingWithReaderOn()
    {
        VeskDialogSeam::clear();
        QFile::remove(QGlobalPath::ConfigFile("qrc.ini"));
        QTemporaryDir dir;
        const int count = 2000;
        QDir().mkpath(dir.filePath("resource/image"));
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QrcDocument doc;
        doc.prefixes.append(QrcPrefixEntry{"/", QString(), {}});
        doc.prefixes.append(QrcPrefixEntry{"/half", QString(), {}});
        for (int i = 0; i < count; ++i) {
            const QString rel = QString("resource/image/i%1.png").arg(i);
            QVERIFY(image.save(dir.filePath(rel)));
            doc.prefixes[i % 2].files.append({rel, QString(), {}});
        }
        QFile f(dir.filePath("a.qrc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QrcFile::write(doc));
        f.close();

        QRCMainWidget w;
        w.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
        w.resize(1200, 800);
        w.loadFile(dir.filePath("a.qrc"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *button = w.findChild<QPushButton *>("pushButton_oneKeyLookResource");
        auto *stack = w.findChild<QStackedWidget *>("stackedWidget_qrc");
        auto *browser = w.findChild<LookResourceWidget *>();
        QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&w);
        QVERIFY(top);
        // Tiles the reader has seen must stay alive while the browser does: a tile deleted
        // under a live accessible interface is what brought the program down.
        int destroyed = 0;
        QSet<QObject *> seen;
        auto watchTiles = [&] {
            for (ResourceItem *tile : browser->findChildren<ResourceItem *>()) {
                if (!seen.contains(tile)) {
                    seen.insert(tile);
                    connect(tile, &QObject::destroyed, this, [&destroyed] { ++destroyed; });
                }
            }
        };
        for (int round = 0; round < 3; ++round) {
            button->click();
            QCOMPARE(stack->currentWidget(), browser);
            QCOMPARE(browser->tileCount(), count);
            watchTiles();
            QVERIFY(readAll(top) > 0);
            // Scroll through part of the list while the reader follows.
            auto *bar = browser->findChild<QScrollArea *>()->verticalScrollBar();
            for (int step = 0; step < 5; ++step) {
                bar->setValue(bar->maximum() * step / 4);
                QApplication::processEvents();
                QVERIFY(readAll(QAccessible::queryAccessibleInterface(browser)) > 0);
            }
            button->click(); // back to the tree
            QCOMPARE(stack->currentWidget()->objectName(), QString("page_qrc"));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            QVERIFY(readAll(top) > 0);
            // The browser on one prefix: other entries, the same tiles.
            w.tree()->setCurrentIndex(w.model()->prefixIndex(round % 2));
            QMetaObject::invokeMethod(&w, "on_action_look_triggered");
            QCOMPARE(browser->tileCount(), count / 2);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            watchTiles();
            QVERIFY(readAll(QAccessible::queryAccessibleInterface(browser)) > 0);
            button->click();
        }
        QCOMPARE(destroyed, 0);
        // Only about a screenful of tiles exists, however long the list.
        QVERIFY2(seen.size() < 200, qPrintable(QString::number(seen.size())));
        // Every tile the reader can reach is a live one.
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(browser);
        QVERIFY(b && b->isValid());
        for (ResourceItem *tile : browser->findChildren<ResourceItem *>()) {
            QAccessibleInterface *t = QAccessible::queryAccessibleInterface(tile);
            QVERIFY(t && t->isValid());
            QCOMPARE(t->object(), tile);
        }
    }
};

// Starts the accessibility bus and publishes its address on the X root window, where Qt's
// bridge reads it at start-up (asking the session bus instead races with the bridge's set-up).
static void publishAccessibilityBus()
{
    QProcess gdbus;
    gdbus.start("gdbus", {"call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                          "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"});
    if (!gdbus.waitForFinished(10000) || gdbus.exitCode() != 0)
        return;
    // ('unix:path=...,guid=...',)
    const QString reply = QString::fromUtf8(gdbus.readAllStandardOutput());
    const QString address = reply.section('\'', 1, 1);
    if (address.isEmpty())
        return;
    QProcess::execute("xprop", {"-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", address});
}

int main(int argc, char **argv)
{
    // Accessibility as with a screen reader running: the AT-SPI bridge of the X11 platform,
    // on the session bus that dbus-run-session gives.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    if (qgetenv("VESK_TEST_X11") == "1" && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        publishAccessibilityBus();
    }
    QApplication app(argc, argv);
    TstQrcBrowserAccess tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_qrcbrowseraccess.moc"
