#include "fendrelresources.h"
#include "filehelper.h"
#include "promainwidget.h"
#include "qrcmainwidget.h"
#include "roundedwidget.h"
#include "shell/mainwidget.h"
#include "shell/recentfiledialog.h"
#include "testfiles.h"
#include "veskdialogseam.h"
#include "veskqtcompat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include "filepathlineedit.h"

using Fendrel::MainWidget;

class TstMainWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    QString makeFile(const QString &name, const QByteArray &content = "TEMPLATE = app\n")
    {
        const QString path = m_dir->filePath(name);
        if (!TestSupport::writeFile(path, content))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }
    template <class T> static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    static QTabWidget *tabs(MainWidget &w) { return w.findChild<QTabWidget *>("tabWidget"); }
    static QLineEdit *pathField(MainWidget &w) { return w.findChild<QLineEdit *>("lineEdit"); }
    static QStringList savedPaths()
    {
        QSettings s(MainWidget::settingsFile(), QSettings::IniFormat);
        VeskQtCompat::setIniUtf8(s);
        QStringList paths;
        const int n = s.beginReadArray("paths");
        for (int i = 0; i < n; ++i) {
            s.setArrayIndex(i);
            paths << s.value("path").toString();
        }
        s.endArray();
        return paths;
    }
    static QStringList savedRecent()
    {
        QSettings s(MainWidget::settingsFile(), QSettings::IniFormat);
        VeskQtCompat::setIniUtf8(s);
        return s.value("RecentFileList").toStringList();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initFendrelResources();
    }
    void init()
    {
        VeskDialogSeam::clear();
        QFile::remove(MainWidget::settingsFile());
        QDir(MainWidget::settingsFile()).removeRecursively();
        m_dir = new QTemporaryDir;
    }
    void cleanup() { delete m_dir; }

    void layoutAndTexts()
    {
        MainWidget w;
        QCOMPARE(w.size(), QSize(833, 372));
        QCOMPARE(w.findChild<QPushButton *>("pushButton_recent")->text(),
                 QStringLiteral("最近打开"));
        QCOMPARE(pathField(w)->placeholderText(), QStringLiteral("支持打开 *.pro  *.qrc"));
        QVERIFY(w.acceptDrops());
        QCOMPARE(tabs(w)->currentIndex(), -1);
        QVERIFY(tabs(w)->tabsClosable() && tabs(w)->isMovable() && tabs(w)->documentMode());
        QVERIFY(!tabs(w)->tabBarAutoHide());
    }

    void openActivatesExisting()
    {
        const QString a = makeFile("a.pro");
        const QString b = makeFile("b.qrc", "<RCC/>\n");
        MainWidget w;
        w.openFile(a);
        w.openFile(b);
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(tabs(w)->tabText(0), QStringLiteral("a.pro"));
        QCOMPARE(tabs(w)->tabToolTip(1), QStringLiteral("b.qrc"));
        QCOMPARE(tabs(w)->widget(0)->property("fileType").toInt(), int(MainWidget::Pro));
        QCOMPARE(tabs(w)->widget(1)->property("fileType").toInt(), int(MainWidget::Qrc));
        QCOMPARE(pathField(w)->text(), b);
        const QByteArray before = [] {
            QFile f(MainWidget::settingsFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        w.openFile(a);
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(tabs(w)->currentIndex(), 0);
        QCOMPARE(pathField(w)->text(), a);
        QCOMPARE(w.recentFiles(), (QStringList{a, b}));
        QFile f(MainWidget::settingsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void refusedAndIgnored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("warns");
        QTest::newRow("txt") << "notes.txt" << true;
        QTest::newRow("no suffix") << "Makefile" << true;
        QTest::newRow("qss") << "style.qss" << false;
        QTest::newRow("exe") << "setup.exe" << false;
        QTest::newRow("missing pro") << "" << false;
    }
    void refusedAndIgnored()
    {
        QFETCH(QString, name);
        QFETCH(bool, warns);
        const QString path = name.isEmpty() ? m_dir->filePath("gone.pro") : makeFile(name);
        MainWidget w;
        w.openFile(path);
        QCOMPARE(tabs(w)->count(), 0);
        QVERIFY(w.recentFiles().isEmpty());
        QCOMPARE(VeskDialogSeam::count("warning"), warns ? 1 : 0);
        QCOMPARE(VeskDialogSeam::count(), warns ? 1 : 0);
        if (warns) {
            QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("错误提示"));
            QCOMPARE(VeskDialogSeam::last().text, QStringLiteral("不支持打开该类型文件。") + path);
        }
    }

    void suffixCaseAndRecentList()
    {
        const QString lower = makeFile("x/a.pro");
        const QString upper = makeFile("x/A.pro");
        const QString shout = makeFile("y/B.PRO");
        const QString qrc = makeFile("y/b.qrc", "<RCC/>\n");
        MainWidget w;
        w.openFile(lower);
        w.openFile(qrc);
        w.openFile(lower);
        w.openFile(upper);
        w.openFile(shout);
        QCOMPARE(tabs(w)->count(), 4);
        QCOMPARE(tabs(w)->widget(3)->property("fileType").toInt(), int(MainWidget::Pro));
        QCOMPARE(w.recentFiles(), (QStringList{lower, qrc, upper, shout}));
    }

    // The same file reached through a linked folder or "..": the tab that shows it is
    // brought forward, so two tabs never write over each other.
    void oneTabPerFile()
    {
        const QString qrc = makeFile("real/app.qrc", "<RCC/>\n");
        const QString pro = makeFile("real/app.pro");
        QVERIFY(TestSupport::writeLink(m_dir->filePath("real"), m_dir->filePath("linked")));
        MainWidget w;
        w.openFile(qrc);
        w.openFile(pro);
        w.openFile(m_dir->filePath("linked/app.qrc"));
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(tabs(w)->currentIndex(), 0);
        w.openFile(m_dir->filePath("real/../linked/./app.pro"));
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(tabs(w)->currentIndex(), 1);
    }

    // Ctrl+O opens the chooser, Ctrl+W and Ctrl+F4 close the tab on top; the tool tips say so.
    void standardShortcuts()
    {
        const QString a = makeFile("k/a.pro");
        const QString b = makeFile("k/b.qrc", "<RCC/>\n");
        const QString c = makeFile("k/c.pro");
        MainWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        VeskDialogSeam::pushAnswer(a);
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("打开文件"));
        // The chooser offers what a tab opens, nothing it would refuse.
        QCOMPARE(VeskDialogSeam::last().options,
                 (QStringList{"项目与资源集合 (*.pro *.pri *.qrc)", "qmake 项目 (*.pro *.pri)",
                              "Qt 资源集合 (*.qrc)", "所有文件 (*)"}));
        QCOMPARE(tabs(w)->count(), 1);
        w.openFile(b);
        w.openFile(c);
        QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(w.filePathOfTab(1), b);
        QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(tabs(w)->count(), 1);
        QCOMPARE(w.filePathOfTab(0), a);
        auto *chooser = static_cast<FilePathLineEdit *>(pathField(w))->action();
        QCOMPARE(chooser->toolTip(), QStringLiteral("打开文件 (Ctrl+O)"));
        QCOMPARE(tabs(w)->tabBar()->tabButton(0, QTabBar::RightSide)->toolTip(),
                 QStringLiteral("关闭标签页 (Ctrl+W)"));
        auto *quit = w.findChild<QAction *>("action_quit");
        QVERIFY(quit && quit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    }

    // Ctrl+Z and Ctrl+Shift+Z reach the tab on top wherever the focus is in the window (the
    // tab bar after a click on it), and only that tab.
    void undoKeysReachTheTabOnTop()
    {
        const QByteArray qrcBytes = "<RCC>\n  <qresource prefix=\"/\">\n  </qresource>\n</RCC>\n";
        const QString qrc = makeFile("u/app.qrc", qrcBytes);
        const QString pro = makeFile("u/app.pro", "TEMPLATE = app\n");
        MainWidget w;
        w.resize(1200, 800);
        w.openFile(qrc);
        w.openFile(pro);
        auto *proTab = qobject_cast<ProMainWidget *>(tabs(w)->widget(1));
        auto *qrcTab = qobject_cast<QRCMainWidget *>(tabs(w)->widget(0));
        QVERIFY(proTab && qrcTab);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        child<QPushButton>(proTab, "pushButton_addDebugRelease")->click();
        QVERIFY(proTab->undoStack()->canUndo());
        const QByteArray edited = TestSupport::readFile(pro);
        QVERIFY(edited != "TEMPLATE = app\n");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tabs(w)->tabBar()->setFocus();
        QTest::keyClick(tabs(w)->tabBar(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TestSupport::readFile(pro), QByteArray("TEMPLATE = app\n"));
        QTest::keyClick(tabs(w)->tabBar(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(TestSupport::readFile(pro), edited);
        // The collection on top now: its keys act, the project's stay still.
        tabs(w)->setCurrentIndex(0);
        tabs(w)->tabBar()->setFocus();
        QTest::keyClick(tabs(w)->tabBar(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TestSupport::readFile(pro), edited);
        QCOMPARE(TestSupport::readFile(qrc), qrcBytes);
    }

    // A collection path that does not exist yet opens as a new collection, once however it is
    // spelled; its first edit writes it. A project that does not exist does not open.
    void newCollectionOpens()
    {
        QVERIFY(QDir().mkpath(m_dir->filePath("new")));
        const QString qrc = m_dir->filePath("new/app.qrc");
        MainWidget w;
        w.openFile(qrc);
        w.openFile(m_dir->filePath("new/../new/app.qrc"));
        w.openFile(m_dir->filePath("new/app.pro"));
        w.openFile(m_dir->filePath("gone/app.qrc"));
        QCOMPARE(tabs(w)->count(), 1);
        QVERIFY(!QFile::exists(qrc));
        auto *tab = qobject_cast<QRCMainWidget *>(tabs(w)->widget(0));
        QVERIFY(tab);
        VeskDialogSeam::pushAnswer(QString("/img"));
        child<QAction>(tab, "action_addPrefix")->trigger();
        QVERIFY(TestSupport::readFile(qrc).contains("prefix=\"/img\""));
        QString why;
        QVERIFY(MainWidget::canOpen(m_dir->filePath("new/other.qrc"), &why));
        QVERIFY(!MainWidget::canOpen(m_dir->filePath("new/other.pro"), &why));
        QVERIFY(!MainWidget::canOpen(m_dir->filePath("gone/other.qrc"), &why));
    }

    // A double click on a tab shows its file in the file manager, or says why it cannot.
    void tabDoubleClickThatCannotShowSaysSo()
    {
        const QString pro = makeFile("shown/app.pro");
        MainWidget w;
        w.openFile(pro);
        QVERIFY(QDir(m_dir->filePath("shown")).removeRecursively());
        emit tabs(w)->tabBarDoubleClicked(0);
        QCOMPARE(VeskDialogSeam::last().text,
                 QStringLiteral("无法在文件管理器中显示：") + QDir::toNativeSeparators(pro));
    }

    void titleNamesTheDocument()
    {
        const QString a = makeFile("t/a.pro");
        const QString b = makeFile("t/b.qrc", "<RCC/>\n");
        MainWidget w;
        QSignalSpy spy(&w, &MainWidget::documentTitleChangedSig);
        QCOMPARE(w.documentTitle(), QStringLiteral("凡德尔"));
        w.openFile(a);
        w.openFile(b);
        QCOMPARE(w.windowTitle(), QStringLiteral("b.qrc — 凡德尔"));
        tabs(w)->setCurrentIndex(0);
        QCOMPARE(w.windowTitle(), QStringLiteral("a.pro — 凡德尔"));
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("a.pro — 凡德尔"));
        tabs(w)->tabCloseRequested(0);
        tabs(w)->tabCloseRequested(0);
        QCOMPARE(w.windowTitle(), QStringLiteral("凡德尔"));
    }

    void settingsRoundTrip()
    {
        const QString a = makeFile("我的 工程/a b.pro");
        const QString b = makeFile("res/b.qrc", "<RCC/>\n");
        const QString c = makeFile("c.pro");
        {
            MainWidget w;
            w.openFile(a);
            w.openFile(b);
            w.openFile(c);
        }
        QCOMPARE(savedPaths(), (QStringList{a, b, c}));
        QVERIFY(QFile::remove(b));
        {
            MainWidget w;
            QCOMPARE(tabs(w)->count(), 2);
            QCOMPARE(w.filePathOfTab(0), a);
            QCOMPARE(w.filePathOfTab(1), c);
            QCOMPARE(w.recentFiles(), (QStringList{a, b, c}));
            QCOMPARE(w.filePathOfTab(2), QString());
            QCOMPARE(w.filePathOfTab(-1), QString());
        }
        QCOMPARE(savedPaths(), (QStringList{a, c}));
        QCOMPARE(savedRecent(), (QStringList{a, b, c}));
    }

    void badSettingsFile_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("garbage") << false;
        QTest::newRow("unreadable (a folder)") << true;
    }
    void badSettingsFile()
    {
        QFETCH(bool, asFolder);
        if (asFolder) {
            QVERIFY(QDir().mkpath(MainWidget::settingsFile()));
        } else {
            QByteArray junk;
            for (int i = 0; i < 4096; ++i)
                junk += char((i * 37) % 256);
            junk += "\n[paths]\nsize=99999\n1\\path=\0\n";
            QVERIFY(FileHelper::writeFileData(MainWidget::settingsFile(), junk));
        }
        MainWidget w;
        QCOMPARE(tabs(w)->count(), 0);
        QVERIFY(w.recentFiles().isEmpty());
        const QString a = makeFile("a.pro");
        w.openFile(a);
        QCOMPARE(tabs(w)->count(), 1);
        QDir(MainWidget::settingsFile()).removeRecursively();
    }

    void dropOpensInOrder()
    {
        const QStringList files{makeFile("one.pro"), makeFile("two.qrc", "<RCC/>\n"),
                                makeFile("three.pro")};
        MainWidget w;
        auto *mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        mime->setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        QCOMPARE(tabs(w)->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.filePathOfTab(i), files.at(i));
        QCOMPARE(tabs(w)->currentIndex(), 2);

        QMimeData text;
        text.setText("plain");
        QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton,
                                Qt::NoModifier);
        refused.setAccepted(true);
        QApplication::sendEvent(&w, &refused);
        QVERIFY(!refused.isAccepted());
        delete mime;
    }

    void clipboardSwitchShownEverywhere()
    {
        const QString a = makeFile("a.pro", "A = 1\n");
        const QString b = makeFile("other/b.pro", "B = 1\n");
        const QString q = makeFile("c.qrc", "<RCC/>\n");
        MainWidget w;
        w.openFile(a);
        w.openFile(q);
        tabs(w)->setCurrentIndex(0);
        QGuiApplication::clipboard()->setText(b);
        if (QGuiApplication::clipboard()->text() != b)
            QSKIP("no clipboard on this platform");
        auto *pro = qobject_cast<ProMainWidget *>(tabs(w)->widget(0));
        QVERIFY(pro);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(pro, &enter);
        QCOMPARE(pro->filePath(), b);
        QCOMPARE(tabs(w)->tabText(0), QString("b.pro"));
        QCOMPARE(tabs(w)->tabToolTip(0), QString("b.pro"));
        QCOMPARE(pathField(w)->text(), b);
        QCOMPARE(w.filePathOfTab(0), b);
        QCOMPARE(savedPaths(), QStringList({b, q}));
        QVERIFY(w.recentFiles().contains(b));
        QCOMPARE(VeskDialogSeam::last().kind, QString("toast"));
        QVERIFY(VeskDialogSeam::last().text.contains(b));
        // the other tab is not touched; coming back shows the switched path again
        QCOMPARE(tabs(w)->tabText(1), QString("c.qrc"));
        tabs(w)->setCurrentIndex(1);
        tabs(w)->setCurrentIndex(0);
        QCOMPARE(pathField(w)->text(), b);
    }

    // A drop answered as a move makes the source (a file manager) delete the dragged files.
    void outsideDropsAreCopies_data()
    {
        QTest::addColumn<int>("actions");
        QTest::addColumn<bool>("taken");
        QTest::newRow("copy or move, move proposed")
            << int(Qt::CopyAction | Qt::MoveAction) << true;
        QTest::newRow("move only") << int(Qt::MoveAction) << false;
    }
    void outsideDropsAreCopies()
    {
        QFETCH(int, actions);
        QFETCH(bool, taken);
        const QString pro = makeFile("dropped.pro");
        MainWidget w;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(pro)});
        const Qt::DropActions offered(actions);
        QDragEnterEvent enter(QPoint(5, 5), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(&w, &enter);
        QCOMPARE(enter.isAccepted(), taken);
        QDropEvent drop(QPointF(5, 5), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&w, &drop);
        QCOMPARE(drop.isAccepted(), taken);
        if (taken)
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(tabs(w)->count(), taken ? 1 : 0);
    }

    // The same through the window, where every child that takes drops (the path field here)
    // is reached, as a drag from another program arrives.
    void outsideDropsThroughTheWindow_data()
    {
        QTest::addColumn<int>("actions");
        QTest::addColumn<bool>("onPathField");
        QTest::addColumn<bool>("taken");
        const int both = int(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("path field, copy or move") << both << true << true;
        QTest::newRow("tab area, copy or move") << both << false << true;
        QTest::newRow("path field, move only") << int(Qt::MoveAction) << true << false;
        QTest::newRow("tab area, move only") << int(Qt::MoveAction) << false << false;
    }
    void outsideDropsThroughTheWindow()
    {
        QFETCH(int, actions);
        QFETCH(bool, onPathField);
        QFETCH(bool, taken);
        const QString pro = makeFile("window.pro");
        MainWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow *window = w.windowHandle();
        QWidget *target = onPathField ? static_cast<QWidget *>(pathField(w)) : tabs(w);
        const QPoint pos = target->mapTo(&w, target->rect().center());
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(pro)});
        mime.setText(pro);
        const Qt::DropActions offered(actions);
        QDragEnterEvent enter(pos, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(window, &enter);
        // As Qt's own delivery does, the move starts with the answer to the enter.
        QDragMoveEvent move(pos, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        move.setDropAction(enter.dropAction());
        move.setAccepted(enter.isAccepted());
        QApplication::sendEvent(window, &move);
        QCOMPARE(move.isAccepted(), taken);
        QDropEvent drop(pos, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(window, &drop);
        QCOMPARE(drop.isAccepted(), taken);
        QVERIFY(drop.dropAction() != Qt::MoveAction);
        if (taken)
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        if (!onPathField)
            QCOMPARE(tabs(w)->count(), taken ? 1 : 0);
        QVERIFY(QFileInfo::exists(pro));
    }

    void closingLastTab()
    {
        const QString a = makeFile("a.pro");
        MainWidget w;
        w.openFile(a);
        emit tabs(w)->tabCloseRequested(0);
        QCOMPARE(tabs(w)->count(), 0);
        QCOMPARE(tabs(w)->currentIndex(), -1);
        QCOMPARE(pathField(w)->text(), QString());
        QCOMPARE(savedPaths(), QStringList());
        QCOMPARE(savedRecent(), QStringList{a});
    }

    void pathFieldOpens()
    {
        const QString a = makeFile("typed.pro");
        const QString chosen = makeFile("chosen.qrc", "<RCC/>\n");
        MainWidget w;
        pathField(w)->setText(a);
        QTest::keyClick(pathField(w), Qt::Key_Return);
        QCOMPARE(tabs(w)->count(), 1);
        VeskDialogSeam::pushAnswer(chosen);
        static_cast<FilePathLineEdit *>(pathField(w))->openChooserSlot();
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("打开文件"));
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(w.filePathOfTab(1), chosen);
    }

    // Before recentDialogOpensAndClears: its closeSlot quits the application, after which no
    // modal loop runs in this process.
    void recentDialogMarksAndRemovesVanished()
    {
        const QString a = makeFile("a.pro");
        const QString gone = makeFile("gone.pro");
        const QString b = makeFile("b.qrc", "<RCC/>\n");
        MainWidget w;
        w.openFile(a);
        w.openFile(gone);
        w.openFile(b);
        emit tabs(w)->tabCloseRequested(1);
        QVERIFY(QFile::remove(gone));
        bool handled = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<RecentFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *list = dialog->findChild<QListWidget *>("listWidget");
            auto *removeMissing = dialog->findChild<QPushButton *>("pushButton_removeMissing");
            QCOMPARE(list->count(), 3);
            const QColor grey = dialog->palette().color(QPalette::Disabled, QPalette::Text);
            QCOMPARE(list->item(1)->foreground().color(), grey);
            QCOMPARE(list->item(1)->toolTip(), QStringLiteral("文件已不存在：") + gone);
            QCOMPARE(list->item(1)->data(Qt::AccessibleDescriptionRole).toString(),
                     list->item(1)->toolTip());
            QVERIFY(list->item(0)->foreground().color() != grey);
            QVERIFY(list->item(0)->toolTip().isEmpty());
            QVERIFY(removeMissing->isEnabled());
            removeMissing->click();
            QCOMPARE(list->count(), 2);
            QVERIFY(!removeMissing->isEnabled());
            // Any entry can be taken out by its context menu entry or the Delete key.
            list->setCurrentRow(1);
            QVERIFY(dialog->removeAction()->isEnabled());
            QVERIFY(list->actions().contains(dialog->removeAction()));
            QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
            dialog->removeAction()->trigger();
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), a);
            handled = true;
            dialog->reject();
        });
        QTest::mouseClick(w.findChild<QPushButton *>("pushButton_recent"), Qt::LeftButton);
        QVERIFY(handled);
        QCOMPARE(w.recentFiles(), QStringList{a});
        QCOMPARE(savedRecent(), QStringList{a});
        QCOMPARE(savedPaths(), (QStringList{a, b}));
    }

    void recentDialogOpensAndClears()
    {
        const QString a = makeFile("a.pro");
        const QString b = makeFile("b.qrc", "<RCC/>\n");
        MainWidget w;
        w.openFile(a);
        w.openFile(b);
        emit tabs(w)->tabCloseRequested(0);
        QStringList shown;
        bool handled = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<RecentFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("最近打开文件"));
            auto *list = dialog->findChild<QListWidget *>("listWidget");
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->data(Qt::UserRole).toString();
            emit list->itemClicked(list->item(0));
            QVERIFY(dialog->isVisible());
            VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
            dialog->findChild<QPushButton *>("pushButton_clean")->click();
            QCOMPARE(VeskDialogSeam::last().kind, QStringLiteral("question"));
            QCOMPARE(list->count(), 0);
            handled = true;
            dialog->reject();
        });
        QTest::mouseClick(w.findChild<QPushButton *>("pushButton_recent"), Qt::LeftButton);
        QVERIFY(handled);
        QCOMPARE(shown, (QStringList{a, b}));
        QCOMPARE(tabs(w)->count(), 2);
        QCOMPARE(w.filePathOfTab(1), a);
        QVERIFY(w.recentFiles().isEmpty());
        QCOMPARE(savedRecent(), (QStringList{a, b}));
        w.closeSlot();
        QCOMPARE(savedRecent(), QStringList());
    }

    // The list has the keys from the start; Return opens the entry and nothing else; emptying
    // the list is asked first and No keeps it.
    void recentDialogKeys()
    {
        const QString a = makeFile("a.pro");
        const QString b = makeFile("b.pro");
        RecentFileDialog dialog;
        dialog.setRecentList({a, b});
        QSignalSpy opened(&dialog, &RecentFileDialog::itemClicked);
        QSignalSpy cleaned(&dialog, &RecentFileDialog::cleanSig);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *list = dialog.findChild<QListWidget *>("listWidget");
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toString(), b);
        QCOMPARE(VeskDialogSeam::count(), 0);
        QCOMPARE(list->count(), 2);
        QVERIFY(dialog.isVisible());

        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        dialog.findChild<QPushButton *>("pushButton_clean")->click();
        QCOMPARE(VeskDialogSeam::count("question"), 1);
        QCOMPARE(list->count(), 2);
        QCOMPARE(cleaned.count(), 0);
    }

    void recentDialogDeleteKey()
    {
        const QString a = makeFile("a.pro");
        RecentFileDialog dialog;
        dialog.setRecentList({a, m_dir->filePath("none.pro")});
        QSignalSpy removed(&dialog, &RecentFileDialog::removeSig);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *list = dialog.findChild<QListWidget *>("listWidget");
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().toString(), a);
        QCOMPARE(list->count(), 1);
    }

    // A hand-over brings the frame forward in the state it had: a maximised frame stays so.
    void handOverKeepsWindowState_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
        QTest::newRow("normal") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
        QTest::newRow("minimised from maximised")
            << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowMaximized);
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
    }
    void handOverKeepsWindowState()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        const QString a = makeFile("a.pro");
        auto *w = new MainWidget;
        RoundedWidget *frame =
            RoundedWidget::CreateApp(w, QStringLiteral("凡德尔"), true, 3, false);
        QVERIFY(RoundedWidget::GetRWidget(QStringLiteral("app")) == frame);
        frame->setWindowState(Qt::WindowStates(before));
        frame->show();
        w->messageReceivedSlot(a);
        QCOMPARE(tabs(*w)->count(), 1);
        QVERIFY(frame->isVisible());
        QCOMPARE(int(frame->windowState() & ~Qt::WindowActive), after);
        RoundedWidget::appWidgetRelease(frame);
        delete frame;
    }

    void emptyRecentDialogStillCleans()
    {
        RecentFileDialog dialog;
        dialog.setRecentList({});
        QSignalSpy cleaned(&dialog, &RecentFileDialog::cleanSig);
        dialog.findChild<QPushButton *>("pushButton_clean")->click();
        QCOMPARE(cleaned.count(), 1);
        QCOMPARE(dialog.size(), QSize(640, 480));
    }
};

QTEST_MAIN(TstMainWidget)
#include "tst_mainwidget.moc"
