#include "roundedwidget.h"
#include "testaccess.h"
#include "veskapp.h"
#include "veskdialogframe.h"
#include "veskdialogs.h"
#include "veskloading.h"
#include "veskmessagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest>

// The kit's frameless frame resized from its edges, restored from a maximised start, and the
// kit's dialogs drawn with a title bar and border of their own.
class TstFrameWindow : public QObject
{
    Q_OBJECT

    static RoundedWidget *makeFrame(bool dialog = false)
    {
        auto *content = new QWidget;
        content->setMinimumSize(200, 150);
        content->resize(400, 300);
        auto *frame = new RoundedWidget(content, QStringLiteral("T"), false, 3, dialog);
        frame->move(100, 100);
        frame->show();
        return frame;
    }

public:
    static void initMain() { VeskApp::prepareGuiApplication(); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Long titles and lines (English, a large font) grow the splash instead of being cut.
    void splashFitsItsTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("short") << "凡德尔"
                               << "正在启动...";
        QTest::newRow("long english")
            << "Fendrel: your programming assistant for qmake projects and resources"
            << "Entering the program and restoring the tabs of the last session...";
    }
    void splashFitsItsTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, line);
        VeskLoading *splash = VeskLoading::instance();
        splash->setTitle(title);
        splash->setLoadValue(50, line);
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QVERIFY(splash->width() >= 460 && splash->height() >= 200);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(splash->frameGeometry()));
        for (QLabel *label : splash->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(label->text()));
            else
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            QVERIFY(splash->rect().contains(label->geometry()));
        }
        splash->hide();
    }

    // A style the user chose (QT_STYLE_OVERRIDE, -style) stays: starting the kit and choosing
    // its light or dark sheet leave the application's style alone.
    void userStyleKept()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(VeskAppWidget::instance()->initApp());
        AutoSwitchStyle::instance()->switchAutoStyle();
        QCOMPARE(QApplication::style()->objectName().toLower(), QStringLiteral("windows"));
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void resizeFromEdges_data()
    {
        QTest::addColumn<QString>("where"); // point in the frame, as fractions of its size
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QRect>("change"); // added to left, top, right, bottom
        QTest::addColumn<int>("cursor");
        QTest::newRow("right edge")
            << "1,0.5" << QPoint(50, 30) << QRect(0, 0, 50, 0) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom edge")
            << "0.5,1" << QPoint(30, 40) << QRect(0, 0, 0, 40) << int(Qt::SizeVerCursor);
        QTest::newRow("left edge")
            << "0,0.5" << QPoint(-60, 10) << QRect(-60, 0, 0, 0) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom right corner")
            << "1,1" << QPoint(20, 25) << QRect(0, 0, 20, 25) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top right corner")
            << "1,0" << QPoint(10, -20) << QRect(0, -20, 10, 0) << int(Qt::SizeBDiagCursor);
    }
    void resizeFromEdges()
    {
        QFETCH(QString, where);
        QFETCH(QPoint, move);
        QFETCH(QRect, change);
        QFETCH(int, cursor);
        QScopedPointer<RoundedWidget> frame(makeFrame());
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        const QRect before = frame->geometry();
        const double fx = where.section(',', 0, 0).toDouble();
        const double fy = where.section(',', 1, 1).toDouble();
        const QPoint at(qBound(1, int(fx * frame->width()), frame->width() - 2),
                        qBound(1, int(fy * frame->height()), frame->height() - 2));

        QTest::mouseMove(frame.data(), at);
        QTRY_COMPARE(int(frame->cursor().shape()), cursor);
        QTest::mousePress(frame.data(), Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent moveEvent(QEvent::MouseMove, at + move, frame->mapToGlobal(at) + move,
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.data(), &moveEvent);
        QTest::mouseRelease(frame.data(), Qt::LeftButton, Qt::NoModifier, at + move);

        const QRect expected =
            before.adjusted(change.x(), change.y(), change.width(), change.height());
        QTRY_COMPARE(frame->geometry(), expected);
    }

    void resizeStopsAtTheMinimumSize()
    {
        QScopedPointer<RoundedWidget> frame(makeFrame());
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        const QPoint at(frame->width() - 2, frame->height() - 2);
        QTest::mousePress(frame.data(), Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent moveEvent(QEvent::MouseMove, at - QPoint(1000, 1000),
                              frame->mapToGlobal(at) - QPoint(1000, 1000), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.data(), &moveEvent);
        QTest::mouseRelease(frame.data(), Qt::LeftButton);
        const QSize least = frame->minimumSizeHint();
        QVERIFY2(frame->width() >= least.width() && frame->height() >= least.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(frame->width()).arg(frame->height())));
        QVERIFY(frame->width() >= 200 && frame->height() >= 150);
    }

    void insideTheFrameKeepsTheArrow()
    {
        QScopedPointer<RoundedWidget> frame(makeFrame());
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        QWidget *child = frame->content();
        QTest::mouseMove(frame.data(), QPoint(frame->width() - 2, frame->height() / 2));
        QTRY_COMPARE(frame->cursor().shape(), Qt::SizeHorCursor);
        // The content inherits its cursor from the body, not from the frame's grip.
        QCOMPARE(child->cursor().shape(), Qt::ArrowCursor);
    }

    void dialogFramesAreNotResized()
    {
        QScopedPointer<RoundedWidget> frame(makeFrame(true));
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        const QRect before = frame->geometry();
        const QPoint at(frame->width() - 2, frame->height() / 2);
        QTest::mouseMove(frame.data(), at);
        QCOMPARE(frame->cursor().shape(), Qt::ArrowCursor);
        QTest::mousePress(frame.data(), Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent moveEvent(QEvent::MouseMove, at + QPoint(80, 0),
                              frame->mapToGlobal(at) + QPoint(80, 0), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(frame.data(), &moveEvent);
        QTest::mouseRelease(frame.data(), Qt::LeftButton);
        QCOMPARE(frame->geometry(), before);
    }

    void restoreAfterAMaximisedStart()
    {
        auto *content = new QWidget;
        content->setMinimumSize(300, 200);
        QScopedPointer<RoundedWidget> frame(
            new RoundedWidget(content, QStringLiteral("T"), false, 3, false));
        frame->showMaxi();
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        const QRect area = frame->screen()->availableGeometry();
        QCOMPARE(frame->geometry(), area);
        QTest::mouseDClick(frame.data(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(area.width() / 2, 10));
        QTRY_VERIFY(!frame->isMaximized());
        const QRect g = frame->geometry();
        QVERIFY2(g.width() < area.width() && g.height() < area.height(),
                 qPrintable(QString::number(g.width())));
        QVERIFY(g.width() >= 300 && g.height() >= 200);
        QVERIFY(area.contains(g));
        QVERIFY(qAbs(g.center().x() - area.center().x()) <= 1);
    }

    // The real dialogs run here: the seam stands aside outside test mode, and the test answers
    // them itself. Nothing in these two touches the settings folders.
    void messageBoxShowsItsTitleAndFrame()
    {
        QStandardPaths::setTestModeEnabled(false);
        auto restore = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });
        QString seenTitle;
        bool frameless = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(VeskDialogFrame::isDecorated(box));
            frameless = box->windowFlags() & Qt::FramelessWindowHint;
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("veskDialogTitle")))
                seenTitle = label->text();
            const auto buttons = box->findChildren<QPushButton *>();
            QVERIFY(!buttons.isEmpty());
            buttons.first()->click();
        });
        const int result = VeskMessageBox::information(nullptr, QString::fromUtf8("错误提示"),
                                                       QStringLiteral("text"));
        QCOMPARE(result, int(QMessageBox::Ok));
        QCOMPARE(seenTitle, QString::fromUtf8("错误提示"));
        QVERIFY(frameless);
    }

    // A question that removes or replaces something starts with its safe answer focused and
    // as the default: one Return answers No, Escape cancels the three-way question.
    void destructiveQuestionDefaultsToNo_data()
    {
        QTest::addColumn<bool>("texts");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes/No, Return") << false << int(Qt::Key_Return) << int(QMessageBox::No);
        QTest::newRow("Yes/No, Escape") << false << int(Qt::Key_Escape) << int(QMessageBox::No);
        QTest::newRow("texts, Return") << true << int(Qt::Key_Return) << 0;
        QTest::newRow("texts, Escape") << true << int(Qt::Key_Escape) << -1;
    }
    void destructiveQuestionDefaultsToNo()
    {
        QFETCH(bool, texts);
        QFETCH(int, key);
        QFETCH(int, expected);
        QStandardPaths::setTestModeEnabled(false);
        auto restore = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });
        QString focused;
        QString byDefault;
        bool stillOpen = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTRY_VERIFY(box->isVisible());
            if (auto *b = qobject_cast<QPushButton *>(box->focusWidget()))
                focused = b->text();
            for (QPushButton *b : box->findChildren<QPushButton *>()) {
                if (b->isDefault())
                    byDefault = b->text();
            }
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
            // A key the box ignores must not leave the test waiting on it.
            stillOpen = box->isVisible();
            if (stillOpen)
                box->reject();
        });
        int result = -2;
        QString safe;
        if (texts) {
            safe = QString::fromUtf8("重新选择");
            result = VeskMessageBox::questionText(
                nullptr, "t", "folder not empty",
                {safe, QString::fromUtf8("覆盖安装"), QString::fromUtf8("清空安装")}, 0, true);
        } else {
            result = VeskMessageBox::question(nullptr, "t", "remove?", true,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        }
        QVERIFY(!stillOpen);
        QCOMPARE(result, expected);
        if (!texts) {
            QMessageBox probe(QMessageBox::Question, "", "", QMessageBox::No);
            safe = probe.button(QMessageBox::No)->text();
        }
        QCOMPARE(focused, safe);
        QCOMPARE(byDefault, safe);
    }

    // A text wider than the box's usual width wraps inside the box: the title bar does not
    // upset the box's own sizing.
    void messageBoxFitsLongText()
    {
        QStandardPaths::setTestModeEnabled(false);
        auto restore = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });
        QRect box, label, bar;
        bool textFits = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Measured once the layout requests the showing left behind have been handled.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            box = dialog->rect();
            if (auto *text = dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                label = QRect(text->mapTo(dialog, QPoint(0, 0)), text->size());
                textFits = text->wordWrap() ? text->heightForWidth(text->width()) <= text->height()
                                            : text->sizeHint().width() <= text->width();
            }
            if (auto *title = dialog->findChild<QWidget *>(QStringLiteral("veskDialogTitleBar")))
                bar = title->geometry();
            dialog->findChildren<QPushButton *>().first()->click();
        });
        const QString text = QString::fromUtf8("无法执行该安装文件：%1，请自行点击安装。\n"
                                               "该文件不是可在本系统上运行的程序。")
                                 .arg(QString("/tmp/h2run/app/UpdatePackage/bad_setup.exe"));
        VeskMessageBox::critical(nullptr, QString::fromUtf8("执行安装失败"), text);
        QVERIFY(!label.isEmpty());
        QVERIFY2(textFits,
                 qPrintable(QString("label %1 x %2").arg(label.width()).arg(label.height())));
        QVERIFY2(box.contains(label),
                 qPrintable(
                     QString("box %1 wide, label ends at %2").arg(box.width()).arg(label.right())));
        QVERIFY(!bar.isEmpty());
        QCOMPARE(bar.width(), box.width() - 2);
        QVERIFY(bar.bottom() < label.top());
    }

    void inputDialogKeepsWorking()
    {
        QStandardPaths::setTestModeEnabled(false);
        auto restore = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(VeskDialogFrame::isDecorated(dialog));
            auto *edit = dialog->findChild<QLineEdit *>();
            QVERIFY(edit);
            edit->setText(QStringLiteral("/img"));
            dialog->accept();
        });
        bool ok = false;
        const QString text = VeskDialogs::getText(nullptr, QStringLiteral("T"), QStringLiteral("L"),
                                                  QLineEdit::Normal, QString(), &ok);
        QVERIFY(ok);
        QCOMPARE(text, QStringLiteral("/img"));
    }

    // A larger font (QT_FONT_DPI=192, the desktop's font) grows the title bar and its text;
    // the title buttons are named by what they do, the maximise button also once maximised.
    void titleBarGrowsWithTheFont()
    {
        const QFont saved = QApplication::font();
        auto titleHeight = [](int points, int *textHeight) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            QApplication::setFont(font);
            RoundedWidget frame(new QLabel("x"), "A title", true, 3, false);
            frame.show();
            auto *title = frame.findChild<QLabel *>("rwTitle");
            *textHeight = title->fontMetrics().height();
            const int bar = frame.findChild<QWidget *>("RoundedWidgetTitleBar")->height();
            return bar;
        };
        int smallText = 0, largeText = 0;
        const int small = titleHeight(10, &smallText);
        const int large = titleHeight(20, &largeText);
        QApplication::setFont(saved);
        QVERIFY2(largeText > smallText, qPrintable(QString("%1 %2").arg(smallText).arg(largeText)));
        QVERIFY(large > small);
        QVERIFY(large >= largeText + 8);
    }

    void titleButtonsHaveNames()
    {
        RoundedWidget frame(new QLabel("x"), "A title", true, 3, false);
        frame.show();
        for (const char *name : {"rwMin", "rwMax", "rwClose"}) {
            QWidget *b = frame.findChild<QWidget *>(name);
            QVERIFY(b);
            QVERIFY2(!b->accessibleName().isEmpty(), name);
        }
        QCOMPARE(frame.findChild<QWidget *>("rwMin")->accessibleName(), QString("最小化"));
        QCOMPARE(frame.findChild<QWidget *>("rwClose")->accessibleName(), QString("关闭"));
        QCOMPARE(frame.findChild<QWidget *>("rwMax")->accessibleName(), QString("最大化"));
        frame.showMaximized();
        QTRY_VERIFY(frame.isMaximized());
        QCOMPARE(frame.findChild<QWidget *>("rwMax")->accessibleName(), QString("还原"));
    }

    // The tests' check of the Tab order against the screen: rows of a grid, columns read to
    // their end, a control scrolled out of sight in its place, and a wrong order found.
    void tabOrderCheck_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("inOrder");
        QTest::newRow("grid made row by row") << "grid rows" << true;
        QTest::newRow("grid made column by column") << "grid columns" << false;
        QTest::newRow("grid made by column, order set") << "grid columns mended" << true;
        QTest::newRow("right panel starts higher") << "panels" << true;
        QTest::newRow("right panel made first") << "panels reversed" << false;
        QTest::newRow("control scrolled out of sight") << "scrolled" << true;
    }
    void tabOrderCheck()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, inOrder);
        QWidget window;
        window.resize(400, 400);
        const auto button = [](QWidget *parent, int x, int y) {
            auto *b = new QPushButton(QStringLiteral("%1,%2").arg(x).arg(y), parent);
            b->setGeometry(x, y, 80, 30);
            return b;
        };
        if (fixture.startsWith(QLatin1String("grid"))) {
            const bool byColumn = fixture.contains(QLatin1String("columns"));
            QList<QPushButton *> made;
            for (int i = 0; i < 4; ++i) {
                const int row = byColumn ? i % 2 : i / 2, column = byColumn ? i / 2 : i % 2;
                made << button(&window, 10 + 100 * column, 10 + 50 * row);
            }
            if (fixture.endsWith(QLatin1String("mended"))) {
                QWidget::setTabOrder(made.at(0), made.at(2));
                QWidget::setTabOrder(made.at(2), made.at(1));
                QWidget::setTabOrder(made.at(1), made.at(3));
            }
        } else if (fixture.startsWith(QLatin1String("panels"))) {
            auto *left = new QWidget;
            auto *right = new QWidget;
            for (QWidget *panel : fixture.endsWith(QLatin1String("reversed"))
                                      ? QList<QWidget *>{right, left}
                                      : QList<QWidget *>{left, right}) {
                panel->setParent(&window);
                button(panel, 0, 0);
                button(panel, 0, 50);
            }
            left->setGeometry(10, 60, 90, 200);
            right->setGeometry(110, 10, 90, 250);
        } else {
            auto *area = new QScrollArea(&window);
            area->setFocusPolicy(Qt::NoFocus);
            area->setGeometry(10, 10, 150, 100);
            auto *content = new QWidget;
            content->resize(120, 600);
            button(content, 0, 0);
            button(content, 0, 500);
            area->setWidget(content);
            button(&window, 200, 50);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(TestSupport::tabChain(&window).size(), 4 - int(fixture == "scrolled"));
        const QStringList problems = TestSupport::tabOrderProblems(&window);
        QVERIFY2(problems.isEmpty() == inOrder, qPrintable(problems.join('\n')));
    }

    // The programs' start (VeskApp::prepareGuiApplication, run by initMain before this
    // test's application as before theirs) asks for pixmaps at the screen's pixel ratio.
    void highDpiPixmapsAsked()
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
#else
        QSKIP("Qt 6 always makes pixmaps at the screen's pixel ratio");
#endif
    }
};

QTEST_MAIN(TstFrameWindow)
#include "tst_framewindow.moc"
