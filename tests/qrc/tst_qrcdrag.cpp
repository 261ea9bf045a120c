// Drags inside the collection tree through the real platform drag (xcb on a private X server):
// press, QDrag::exec, moves and the drop are the same events a user's mouse gives.
#include "qglobalpath.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"
#include "testfiles.h"
#include "testimages.h"
#include "testtools.h"
#include "testtreeentries.h"
#include "veskdialogseam.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace
{

const QByteArray kCollection =
    "<RCC>\r\n"
    "\t<qresource prefix=\"/\">\r\n"
    "\t\t<file>a.png</file>\r\n"
    "\t\t<file alias=\"bee\" compress=\"9\" threshold=\"30\">b.png</file>\r\n"
    "\t</qresource>\r\n"
    "\t<qresource lang=\"zh\" prefix=\"/img\">\r\n"
    "\t\t<file>c.png</file>\r\n"
    "\t</qresource>\r\n"
    "\t<qresource prefix=\"/zz\">\r\n"
    "\t\t<file>d.png</file>\r\n"
    "\t</qresource>\r\n"
    "</RCC>\r\n";

// Sorted "resource path -> file" lines of rcc --list-mapping.
QStringList rccMapping(const QString &qrc)
{
    QProcess rcc;
    rcc.setWorkingDirectory(QFileInfo(qrc).absolutePath());
    rcc.start(rccProgram(), {"--list-mapping", qrc});
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0)
        return {QStringLiteral("rcc failed: ") +
                QString::fromLocal8Bit(rcc.readAllStandardError())};
    QStringList lines =
        QString::fromUtf8(rcc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.section('\t', 0, 0) + " -> " + QFileInfo(line.section('\t', 1)).fileName();
    lines.sort();
    return lines;
}

} // namespace

class TstQrcDrag : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_qrc;

    // Entry named by "prefix" or "prefix/file" (display texts).
    static TreeEntry itemNamed(const TreeOf &tree, const QString &name)
    {
        const QString top = name.section('|', 0, 0);
        const QString file = name.section('|', 1);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            TreeEntry p = tree->topLevelItem(i);
            if (p->text(0) != top)
                continue;
            if (file.isEmpty())
                return p;
            for (int j = 0; j < p->childCount(); ++j)
                if (p->child(j)->text(1) == file)
                    return p->child(j);
        }
        return nullptr;
    }

    static QPoint pointIn(QTreeView *tree, const TreeEntry &item, const QString &where)
    {
        const QRect r = tree->visualRect(item.index());
        const int x = item->parent() ? tree->header()->sectionPosition(1) + 30 : r.left() + 30;
        if (where == "above")
            return QPoint(x, r.top() + 1);
        if (where == "below")
            return QPoint(x, r.bottom() - 1);
        return QPoint(x, r.center().y());
    }

    // A press on from, moves past the drag distance (QDrag::exec starts and runs its own
    // loop), moves onto to and a release there, all as window system mouse events.
    static void dragTo(QTreeView *tree, const QPoint &from, const QPoint &to)
    {
        QWidget *vp = tree->viewport();
        QWindow *win = tree->window()->windowHandle();
        auto inWindow = [&](const QPoint &p) { return win->mapFromGlobal(vp->mapToGlobal(p)); };
        QTest::mousePress(win, Qt::LeftButton, {}, inWindow(from));
        // The first move arms the view's drag, the second one starts it.
        QTest::mouseMove(win, inWindow(from + QPoint(0, 1)), 20);
        bool dropped = false;
        QTimer::singleShot(100, tree, [&] {
            for (int step = 1; step <= 4; ++step) {
                QTest::mouseMove(win, inWindow(from + (to - from) * step / 4), 20);
                QTest::qWait(30);
            }
            QTest::mouseMove(win, inWindow(to), 20);
            QTest::qWait(50);
            QTest::mouseRelease(win, Qt::LeftButton, {}, inWindow(to), 20);
            dropped = true;
        });
        QTest::mouseMove(win, inWindow(from + QPoint(0, QApplication::startDragDistance() + 4)),
                         20);
        QTRY_VERIFY(dropped);
        QTest::qWait(50);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run)");
        if (rccProgram().isEmpty())
            QSKIP("rcc is not installed");
    }

    void init()
    {
        VeskDialogSeam::clear();
        QFile::remove(QGlobalPath::ConfigFile("qrc.ini"));
        m_dir = std::make_unique<QTemporaryDir>();
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            QVERIFY(writePng(m_dir->filePath(name), 8, 8));
        m_qrc = m_dir->filePath("app.qrc");
        QVERIFY(writeFile(m_qrc, kCollection));
    }

    void dropThroughView_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("where");
        // Order of the collection afterwards: sections separated by ';'.
        QTest::addColumn<QString>("order");
        QTest::newRow("file onto prefix") << "/|a.png"
                                          << "/zz"
                                          << "on"
                                          << "/:b.png;/img:c.png;/zz:d.png,a.png";
        QTest::newRow("file onto file") << "/|a.png"
                                        << "/img (zh)|c.png"
                                        << "on"
                                        << "/:b.png;/img:c.png,a.png;/zz:d.png";
        QTest::newRow("file above file") << "/zz|d.png"
                                         << "/|a.png"
                                         << "above"
                                         << "/:d.png,a.png,b.png;/img:c.png;/zz:";
        QTest::newRow("file with attributes") << "/|b.png (bee)"
                                              << "/zz|d.png"
                                              << "below"
                                              << "/:a.png;/img:c.png;/zz:d.png,b.png";
        QTest::newRow("prefix onto prefix") << "/"
                                            << "/zz"
                                            << "on"
                                            << "/img:c.png;/zz:d.png;/:a.png,b.png";
        QTest::newRow("prefix above prefix") << "/zz"
                                             << "/"
                                             << "above"
                                             << "/zz:d.png;/:a.png,b.png;/img:c.png";
        QTest::newRow("prefix below prefix") << "/"
                                             << "/img (zh)"
                                             << "below"
                                             << "/img:c.png;/:a.png,b.png;/zz:d.png";
    }

    void dropThroughView()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, where);
        QFETCH(QString, order);
        const QStringList before = rccMapping(m_qrc);
        QCOMPARE(before.size(), 4);

        QRCMainWidget w;
        w.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
        w.resize(1000, 700);
        w.loadFile(m_qrc);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeView *view = w.tree();
        const TreeOf tree(view);
        view->expandAll();
        view->setColumnWidth(0, 200);
        const TreeEntry src = itemNamed(tree, source);
        const TreeEntry dst = itemNamed(tree, target);
        QVERIFY(src && dst);
        tree->setCurrentItem(src);
        dragTo(view, pointIn(view, src, "on"), pointIn(view, dst, where));

        // The tree: every entry once, in the expected order.
        QStringList sections;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const TreeEntry p = tree->topLevelItem(i);
            QStringList files;
            for (int j = 0; j < p->childCount(); ++j)
                files << QFileInfo(w.absolutePath(QRCMainWidget::entryFilePath(p->child(j))))
                             .fileName();
            sections << QRCMainWidget::entryPrefix(p) + ":" + files.join(',');
        }
        QCOMPARE(sections.join(';'), order);

        // The saved file, read back by the resource compiler: the same resources, once each,
        // and the moved entry kept its alias and attributes.
        QStringList expected;
        for (const QString &section : order.split(';')) {
            const QString prefix = section.section(':', 0, 0);
            for (const QString &name : section.section(':', 1).split(',', Qt::SkipEmptyParts))
                expected << ":" + (prefix == "/" ? QString() : prefix) + "/" +
                                (name == "b.png" ? QString("bee") : name) + " -> " + name;
        }
        expected.sort();
        QCOMPARE(rccMapping(m_qrc), expected);
        QFile f(m_qrc);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        QCOMPARE(saved.count("<file"), 4);
        QVERIFY(saved.contains("<file alias=\"bee\" compress=\"9\" threshold=\"30\">b.png</file>"));
        QVERIFY(saved.contains("<qresource lang=\"zh\" prefix=\"/img\">"));
    }
};

int main(int argc, char **argv)
{
    // The test runner asks for the offscreen platform, whose drag does nothing; a real drag
    // needs the X server that xvfb-run gives.
    if (qgetenv("VESK_TEST_X11") == "1" && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TstQrcDrag tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_qrcdrag.moc"
