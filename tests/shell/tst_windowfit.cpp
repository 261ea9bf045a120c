#include "entrycombobox.h"
#include "fendrelresources.h"
#include "filehelper.h"
#include "promainwidget.h"
#include "qrcmainwidget.h"
#include "qrcmissingentries.h"
#include "roundedwidget.h"
#include "shell/mainwidget.h"
#include "shell/recentfiledialog.h"
#include "testaccess.h"
#include "verifyaddfilesdialog.h"
#include "veskdialogframe.h"
#include "veskdialogseam.h"
#include "vesklanguage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using Fendrel::MainWidget;

// Fendrel's window on a small screen (1024 x 768) in both languages: it fits, and no caption,
// label or value is cut off; the program's own dialogs wear the kit's frame.
class TstWindowFit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pro;
    QString m_qrc;

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    // Each shown button or label of window whose text needs more room than it got, or that
    // reaches past the window (or, inside a scroll area, past the area's width).
    static QStringList clipped(QWidget *window)
    {
        QStringList out;
        const auto widgets = window->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            if (!w->isVisibleTo(window) || w->width() <= 0)
                continue;
            QString problem;
            const QSize hint = w->sizeHint();
            // Widths are measured against what the widget asks for; heights against the
            // lines of text, since the 36 px rule lets a layout press buttons a little.
            auto lineRoom = [w](const QString &text) {
                return w->fontMetrics().height() * (text.count('\n') + 1);
            };
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w)) {
                text = label->text();
                if (text.isEmpty())
                    continue;
                if (label->wordWrap()) {
                    if (label->heightForWidth(label->width()) > label->height())
                        problem = QStringLiteral("needs height %1, has %2")
                                      .arg(label->heightForWidth(label->width()))
                                      .arg(label->height());
                } else if (hint.width() > w->width() || lineRoom(text) > w->height()) {
                    problem = QStringLiteral("needs %1 wide, has %2x%3")
                                  .arg(hint.width())
                                  .arg(w->width())
                                  .arg(w->height());
                }
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                text = button->text();
                auto *tool = qobject_cast<QToolButton *>(w);
                if (text.isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                                       !tool->icon().isNull()))
                    continue;
                if (hint.width() > w->width() || lineRoom(text) > w->height())
                    problem = QStringLiteral("needs %1 wide, has %2x%3")
                                  .arg(hint.width())
                                  .arg(w->width())
                                  .arg(w->height());
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                // The form's default values show whole.
                text = edit->text();
                if (text.isEmpty() || !edit->parentWidget() ||
                    edit->parentWidget()->objectName() != QLatin1String("groupBox"))
                    continue;
                const int room =
                    edit->width() - 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
                if (w->fontMetrics().horizontalAdvance(text) > room)
                    problem = QStringLiteral("value needs %1, has %2")
                                  .arg(w->fontMetrics().horizontalAdvance(text))
                                  .arg(room);
            } else {
                continue;
            }
            if (problem.isEmpty()) {
                QWidget *port = nullptr;
                for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
                    if (qobject_cast<QAbstractScrollArea *>(p->parentWidget()) &&
                        static_cast<QAbstractScrollArea *>(p->parentWidget())->viewport() == p) {
                        port = p;
                        break;
                    }
                }
                const QRect r(w->mapTo(port ? port : window, QPoint()), w->size());
                const QRect room = port ? port->rect() : window->rect();
                if (r.left() < room.left() || r.right() > room.right() ||
                    (!port && (r.top() < room.top() || r.bottom() > room.bottom())))
                    problem = QStringLiteral("lies outside its window (%1,%2 %3x%4 in %5 wide)")
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(room.width());
            }
            if (!problem.isEmpty()) {
                out << QStringLiteral("%1 \"%2\": %3")
                           .arg(w->objectName(), text.left(40).replace('\n', ' '), problem);
            }
        }
        return out;
    }

    // Shows every page of every tab widget and stack in editor in turn and collects what is cut.
    static QStringList clippedOnEveryPage(QWidget *frame, QWidget *editor)
    {
        QStringList out = clipped(frame);
        const auto tabWidgets = editor->findChildren<QTabWidget *>();
        for (QTabWidget *tabs : tabWidgets) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                settle();
                for (const QString &c : clipped(frame))
                    if (!out.contains(c))
                        out << QStringLiteral("[%1] %2").arg(tabs->tabText(i), c);
            }
            tabs->setCurrentIndex(0);
        }
        return out;
    }

    // The rightmost pixel column in area (in widget pixels) of picture that stands out of
    // the colour at area's left edge: where drawn text ends.
    static int rightmostInk(const QImage &picture, const QRect &area)
    {
        const qreal dpr = picture.devicePixelRatio();
        const QRect r = QRect(area.topLeft() * dpr, area.size() * dpr).intersected(picture.rect());
        if (r.isEmpty())
            return -1;
        const QColor background = picture.pixelColor(r.left(), r.center().y());
        int right = -1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (VeskColors::contrastRatio(picture.pixelColor(x, y), background) > 2)
                    right = qMax(right, x);
        return right;
    }

    struct Window {
        MainWidget *main = nullptr;
        QScopedPointer<RoundedWidget> frame;
    };

    void openWindow(Window &window)
    {
        window.main = new MainWidget(nullptr);
        window.main->openFile(m_pro);
        window.main->openFile(m_qrc);
        window.frame.reset(
            new RoundedWidget(window.main, QStringLiteral("Fendrel"), true, 3, false));
    }

    QTabWidget *tabs(const Window &window) const
    {
        return window.main->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
        initFendrelResources();
        VeskDialogSeam::clear();
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("resource/image"));
        for (const char *name : {"red", "green", "a-rather-long-image-name"}) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(m_dir.filePath(QStringLiteral("resource/image/%1.png").arg(name))));
        }
        m_pro = m_dir.filePath(QStringLiteral("demo.pro"));
        m_qrc = m_dir.filePath(QStringLiteral("demo.qrc"));
        QVERIFY(FileHelper::writeFileData(
            m_pro, "QT += core gui widgets\nTARGET = demo\nTEMPLATE = app\nVERSION = 1.2.0.0\n"
                   "RESOURCES += demo.qrc\n"));
        QVERIFY(FileHelper::writeFileData(
            m_qrc, "<RCC>\n    <qresource prefix=\"/image\">\n"
                   "        <file>resource/image/red.png</file>\n"
                   "        <file>resource/image/green.png</file>\n"
                   "        <file>resource/image/a-rather-long-image-name.png</file>\n"
                   "    </qresource>\n</RCC>\n"));
    }
    void init() { QFile::remove(MainWidget::settingsFile()); }
    void cleanupTestCase() { VeskLanguage::install({"x", "--lang", "zh"}); }

    void mainWindowFitsSmallScreen_data() { TestSupport::addLanguageRows(); }
    void mainWindowFitsSmallScreen()
    {
        QFETCH(QString, lang);
        QCOMPARE(VeskLanguage::install({"x", "--lang", lang}), lang);
        Window window;
        openWindow(window);
        RoundedWidget *frame = window.frame.data();
        const QSize screen(1024, 768);
        QVERIFY2(frame->minimumSizeHint().width() <= screen.width() &&
                     frame->minimumSizeHint().height() <= screen.height(),
                 qPrintable(QStringLiteral("frame needs %1x%2")
                                .arg(frame->minimumSizeHint().width())
                                .arg(frame->minimumSizeHint().height())));
        frame->resize(screen);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        settle();
        QCOMPARE(frame->size(), screen);

        QStringList problems;
        for (int i = 0; i < tabs(window)->count(); ++i) {
            tabs(window)->setCurrentIndex(i);
            settle();
            QWidget *editor = tabs(window)->widget(i);
            problems << clippedOnEveryPage(frame, editor);
            if (auto *qrc = qobject_cast<QRCMainWidget *>(editor)) {
                // A file entry shows its properties page.
                auto *tree = qrc->findChild<QTreeView *>(QStringLiteral("treeWidget_qrc"));
                const QModelIndex file = tree->model()->index(2, 1, tree->model()->index(0, 0));
                QVERIFY(file.isValid());
                tree->setCurrentIndex(file);
                emit tree->clicked(file);
                problems << clippedOnEveryPage(frame, editor);
                // The resource browser in place of the tree.
                qrc->findChild<QAbstractButton *>(QStringLiteral("pushButton_oneKeyLookResource"))
                    ->click();
                settle();
                QCOMPARE(qrc->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_qrc"))
                             ->currentIndex(),
                         1);
                problems << clipped(frame);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A collection with every kind of finding (a missing entry, a resource path given twice,
    // files of resource/ not in it) says so without pushing the tree aside: its tree is as
    // wide as that of a collection with only the missing entry (a few pixels aside), and the health
    // text is not cut.
    void healthTextKeepsTheTreeItsRoom_data() { TestSupport::addLanguageRows(); }
    void healthTextKeepsTheTreeItsRoom()
    {
        QFETCH(QString, lang);
        QCOMPARE(VeskLanguage::install({"x", "--lang", lang}), lang);
        const QString entries = "        <file>resource/image/red.png</file>\n"
                                "        <file>resource/image/gone.png</file>\n";
        const QString head = "<RCC>\n    <qresource prefix=\"/image\">\n";
        const QString tail = "    </qresource>\n</RCC>\n";
        const QString oneMissing = m_dir.filePath(QStringLiteral("onemissing.qrc"));
        QVERIFY(FileHelper::writeFileData(
            oneMissing, (head + entries +
                         "        <file>resource/image/green.png</file>\n"
                         "        <file>resource/image/a-rather-long-image-name.png</file>\n" +
                         tail)
                            .toUtf8()));
        const QString sick = m_dir.filePath(QStringLiteral("sick.qrc"));
        QVERIFY(FileHelper::writeFileData(
            sick,
            (head + "        <file>resource/image/red.png</file>\n" + entries + tail).toUtf8()));
        Window window;
        window.main = new MainWidget(nullptr);
        window.main->openFile(oneMissing);
        window.main->openFile(sick);
        window.frame.reset(
            new RoundedWidget(window.main, QStringLiteral("Fendrel"), true, 3, false));
        RoundedWidget *frame = window.frame.data();
        frame->resize(1024, 768);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QList<int> widths;
        QStringList texts;
        for (int i = 0; i < 2; ++i) {
            tabs(window)->setCurrentIndex(i);
            settle();
            QWidget *editor = tabs(window)->widget(i);
            widths << editor->findChild<QTreeView *>(QStringLiteral("treeWidget_qrc"))->width();
            texts << editor->findChild<QPushButton *>(QStringLiteral("pushButton_clearUnExist"))
                         ->text();
        }
        QCOMPARE(texts.at(0), lang == "zh" ? QStringLiteral("清除无效项共 1 项")
                                           : QStringLiteral("Remove 1 missing entry"));
        QCOMPARE(texts.at(1), lang == "zh"
                                  ? QStringLiteral("清除无效项共 1 项\n重复 1 项，未添加 2 项")
                                  : QStringLiteral("Remove 1 missing entry\n"
                                                   "1 duplicate, 2 not added"));
        // The two lines are about as long; a few pixels of font metrics aside, the findings'
        // line takes no room of its own (on one line it took the tree a third of its width).
        QVERIFY2(widths.at(1) >= widths.at(0) - 8,
                 qPrintable(QStringLiteral("tree %1 wide, %2 with only the missing entry")
                                .arg(widths.at(1))
                                .arg(widths.at(0))));
        const QStringList problems = clipped(frame);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // In English no text of the window, of any tab page, menu, tool tip or accessible name
    // shows a Chinese character (the sample project and collection hold none).
    void englishWindowShowsNoChinese()
    {
        QCOMPARE(VeskLanguage::install({"x", "--lang", "en"}), QString("en"));
        Window window;
        openWindow(window);
        window.frame->resize(1024, 768);
        window.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.frame.data()));
        settle();
        const auto chinese = [](const QString &text) {
            for (const QChar c : text) {
                const ushort u = c.unicode();
                if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x9fff) ||
                    (u >= 0xff00 && u <= 0xffef))
                    return true;
            }
            return false;
        };
        QStringList found;
        const auto note = [&](QObject *o, const QString &what, const QString &text) {
            if (chinese(text))
                found << QStringLiteral("%1 %2 (%3): %4")
                             .arg(QString::fromLatin1(o->metaObject()->className()),
                                  o->objectName(), what, text.left(60));
        };
        // Every tab of the window once, so pages built on first show are there too.
        for (int i = 0; i < tabs(window)->count(); ++i) {
            tabs(window)->setCurrentIndex(i);
            settle();
        }
        const auto widgets = window.frame->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            note(w, "tool tip", w->toolTip());
            note(w, "accessible name", w->accessibleName());
            note(w, "window title", w->windowTitle());
            if (auto *l = qobject_cast<QLabel *>(w))
                note(w, "text", l->text());
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                note(w, "text", b->text());
            if (auto *g = qobject_cast<QGroupBox *>(w))
                note(w, "title", g->title());
            if (auto *e = qobject_cast<QLineEdit *>(w))
                note(w, "placeholder", e->placeholderText());
            if (auto *t = qobject_cast<QTabWidget *>(w)) {
                for (int i = 0; i < t->count(); ++i) {
                    note(w, "tab", t->tabText(i));
                    note(w, "tab tool tip", t->tabToolTip(i));
                }
            }
            if (auto *tree = qobject_cast<QTreeView *>(w)) {
                for (int i = 0; tree->model() && i < tree->model()->columnCount(); ++i)
                    note(w, "header", tree->model()->headerData(i, Qt::Horizontal).toString());
            }
            for (QAction *a : w->actions()) {
                note(a, "action", a->text());
                note(a, "action tool tip", a->toolTip());
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // In English, with the project tab on top, no push button, check box, field, combo box
    // or tool button of the window (title bar, main window, project tab) is without a
    // name, and in a dark Fusion theme every text of the project tab reads at 4.5:1.
    void projectTabNamedAndReadableInTheDark()
    {
        QCOMPARE(VeskLanguage::install({"x", "--lang", "en"}), QString("en"));
        TestSupport::DarkFusion dark;
        Window window;
        openWindow(window);
        window.frame->resize(1024, 768);
        window.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.frame.data()));
        int project = -1;
        for (int i = 0; i < tabs(window)->count(); ++i)
            if (qobject_cast<ProMainWidget *>(tabs(window)->widget(i)))
                project = i;
        QVERIFY(project >= 0);
        tabs(window)->setCurrentIndex(project);
        settle();
        QStringList problems;
        // The collection tab's pages are another form's; they are walked by its own tests.
        for (const QString &p : TestSupport::unnamedControls(window.frame.data()) +
                                    TestSupport::rawPlaceholders(window.frame.data())) {
            const QString name = p.section(' ', 1);
            QWidget *w = name.isEmpty() ? nullptr : window.frame->findChild<QWidget *>(name);
            bool inCollection = false;
            for (QWidget *q = w; q; q = q->parentWidget())
                inCollection = inCollection || qobject_cast<QRCMainWidget *>(q);
            if (!inCollection)
                problems << p;
        }
        QStringList dim = TestSupport::lowContrastTexts(window.frame.data());
        problems << dim;
        VeskLanguage::install({"x", "--lang", "zh"});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A remembered entry far longer than its chooser on the project form, in a window of
    // 1024 px: the field shows its start and end, the tool tip and the open list the whole
    // entry, the list stays on the screen, and the form still scrolls down only.
    void longFavouriteReadsWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("style");
        // Fusion opens the list as a menu over the field, Windows as a list below it.
        QTest::newRow("copyright, Fusion") << "comboBox_copyRightModel"
                                           << "Fusion";
        QTest::newRow("copyright, Windows") << "comboBox_copyRightModel"
                                            << "Windows";
        QTest::newRow("company, Fusion") << "comboBox_companyModel"
                                         << "Fusion";
    }
    void longFavouriteReadsWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, style);
        const QString before = QApplication::style()->objectName();
        QApplication::setStyle(QStyleFactory::create(style));
        const auto restore =
            qScopeGuard([before] { QApplication::setStyle(QStyleFactory::create(before)); });
        TestSupport::LanguageFor english(QStringLiteral("en"));
        QVERIFY(english.ok());
        Window window;
        openWindow(window);
        window.frame->resize(1024, 768);
        window.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.frame.data()));
        tabs(window)->setCurrentIndex(0);
        settle();
        auto *chooser = window.main->findChild<EntryComboBox *>(box);
        QVERIFY(chooser);
        const QString favourite = QStringLiteral(
            "Copyright (C) 2019-2027 Telvio Software Engineering Ltd. All rights reserved.");
        chooser->addItem(favourite);
        chooser->setCurrentIndex(chooser->count() - 1);
        settle();
        QVERIFY(chooser->isVisible());
        // The fixture shows the fault: the entry is far wider than its field.
        QVERIFY(chooser->fontMetrics().horizontalAdvance(favourite) > 2 * chooser->width());
        QCOMPARE(chooser->toolTip(), favourite);
        const QString shown = chooser->shownText();
        QVERIFY2(shown.startsWith(QLatin1String("Co")) && shown.endsWith(QLatin1String("d.")) &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        // The field draws that shortened entry, and it fits the field's text area: the
        // field looks as a plain chooser holding only the shortened entry.
        {
            QStyleOptionComboBox opt;
            opt.initFrom(chooser);
            opt.editable = false;
            opt.frame = true;
            opt.subControls = QStyle::SC_All;
            const QRect text = chooser->style()->subControlRect(
                QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, chooser);
            QVERIFY2(chooser->fontMetrics().horizontalAdvance(shown) <= text.width(),
                     qPrintable(QStringLiteral("\"%1\" in %2 px").arg(shown).arg(text.width())));
            QComboBox plain;
            plain.setFont(chooser->font());
            plain.addItem(shown);
            plain.setFixedSize(chooser->size());
            plain.setToolTip(chooser->toolTip());
            plain.setPalette(chooser->palette());
            QCOMPARE(chooser->grab().toImage().convertToFormat(QImage::Format_ARGB32),
                     plain.grab().toImage().convertToFormat(QImage::Format_ARGB32));
        }

        chooser->showPopup();
        QAbstractItemView *list = chooser->view();
        QWidget *popup = list->window();
        QTRY_VERIFY(popup->isVisible());
        const QModelIndex entry = chooser->model()->index(chooser->count() - 1, 0);
        // The entry's row in the open list ends in the list's own background: the text is
        // drawn whole, not cut at the list's edge.
        settle();
        const QImage picture = list->viewport()->grab().toImage();
        const QRect row = list->visualRect(entry).intersected(list->viewport()->rect());
        QVERIFY(!row.isEmpty());
        const int inkRight = rightmostInk(picture, row.adjusted(2, 0, -2, 0));
        QVERIFY(inkRight > 0);
        QVERIFY2(inkRight < (row.right() - 4) * picture.devicePixelRatio(),
                 qPrintable(QStringLiteral("text reaches %1 of a list %2 wide")
                                .arg(inkRight)
                                .arg(picture.width())));
        const QRect screen = chooser->screen()->availableGeometry();
        QVERIFY2(screen.contains(popup->geometry()),
                 qPrintable(QStringLiteral("list %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(popup->x())
                                .arg(popup->y())
                                .arg(popup->width())
                                .arg(popup->height())
                                .arg(screen.width())
                                .arg(screen.height())));
        chooser->hidePopup();
        QTRY_VERIFY(!popup->isVisible());

        settle();
        auto *area = window.main->findChild<QScrollArea *>(QStringLiteral("scrollArea_form"));
        QVERIFY(area);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(area->widget()->width() <= area->viewport()->width());
        QCOMPARE(window.frame->size(), QSize(1024, 768));
    }

    // The tabs' close crosses read at 4.5:1 on the tab bar in a light and in a dark Fusion
    // theme, also at a scale of 2 (pictures at the pixel ratio, drawn sharp).
    void tabCloseCrossesReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tabCloseCrossesReadable()
    {
        QFETCH(bool, dark);
        const QString before = QApplication::style()->objectName();
        const QPalette palette = QApplication::palette();
        QScopedPointer<TestSupport::DarkFusion> darkFusion;
        if (dark)
            darkFusion.reset(new TestSupport::DarkFusion);
        else
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const auto restore = qScopeGuard([&] {
            darkFusion.reset();
            QApplication::setStyle(QStyleFactory::create(before));
            QApplication::setPalette(palette);
        });
        Window window;
        openWindow(window);
        window.frame->resize(1024, 768);
        window.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.frame.data()));
        settle();
        QTabBar *bar = tabs(window)->tabBar();
        QCOMPARE(bar->count(), 2);
        for (int i = 0; i < bar->count(); ++i) {
            QWidget *close = bar->tabButton(i, QTabBar::RightSide);
            QVERIFY(close);
            QVERIFY(close->isVisible());
        }
        const QStringList dim = TestSupport::lowContrastIcons(bar);
        QVERIFY2(dim.isEmpty(), qPrintable(dim.join('\n')));

        // Drawn at twice the pixels on a screen of twice the density: the cross's middle
        // still has the full colour (a picture scaled up would smear it).
        auto *cross = qobject_cast<QAbstractButton *>(bar->tabButton(0, QTabBar::RightSide));
        QVERIFY(cross);
        QImage twice(cross->size() * 2, QImage::Format_ARGB32_Premultiplied);
        twice.setDevicePixelRatio(2);
        twice.fill(cross->palette().color(QPalette::Window));
        cross->render(&twice, QPoint(), QRegion(), QWidget::DrawChildren);
        int full = 0;
        const QColor colour = cross->palette().color(QPalette::WindowText);
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x)
                full += VeskColors::contrastRatio(twice.pixelColor(x, y), colour) < 1.2;
        QVERIFY2(full >= 8, qPrintable(QString::number(full)));

        // A click on the cross still closes its tab.
        QSignalSpy closing(tabs(window), &QTabWidget::tabCloseRequested);
        QTest::mouseClick(bar->tabButton(1, QTabBar::RightSide), Qt::LeftButton);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closing.first().first().toInt(), 1);
    }

    // Tab visits the controls of each of Fendrel's windows in the order they are read on
    // screen: the main window with either tab on top (the collection tab also with a file's
    // properties shown), and the recent files dialog.
    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("view");
        for (const char *lang : {"zh", "en"}) {
            for (const char *view :
                 {"project", "collection", "collection file", "collection browser", "recent files"})
                QTest::addRow("%s, %s", view, lang) << lang << view;
        }
    }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, lang);
        QFETCH(QString, view);
        TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        if (view == QLatin1String("recent files")) {
            RecentFileDialog dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            settle();
            QVERIFY(TestSupport::tabChain(&dialog).size() >= 2);
            QStringList problems = TestSupport::keyboardProblems(&dialog);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
            return;
        }
        Window window;
        openWindow(window);
        window.frame->resize(1024, 768);
        window.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.frame.data()));
        const bool project = view == QLatin1String("project");
        for (int i = 0; i < tabs(window)->count(); ++i)
            if (bool(qobject_cast<ProMainWidget *>(tabs(window)->widget(i))) == project)
                tabs(window)->setCurrentIndex(i);
        settle();
        if (view == QLatin1String("collection file")) {
            auto *tree = window.main->findChild<QTreeView *>(QStringLiteral("treeWidget_qrc"));
            QVERIFY(tree);
            const QModelIndex file = tree->model()->index(2, 1, tree->model()->index(0, 0));
            QVERIFY(file.isValid());
            tree->setCurrentIndex(file);
            emit tree->clicked(file);
            settle();
        } else if (view == QLatin1String("collection browser")) {
            auto *look = window.main->findChild<QAbstractButton *>(
                QStringLiteral("pushButton_oneKeyLookResource"));
            QVERIFY(look);
            look->click();
            settle();
        }
        QVERIFY(TestSupport::tabChain(window.frame.data()).size() >= 4);
        QStringList problems = TestSupport::keyboardProblems(window.frame.data());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The project form's language list speaks the window's language; the resource file's
    // comment keeps its English name whatever the window shows.
    void languageListInTheWindowLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("Chinese") << "zh"
                                 << "简体中文"
                                 << "英语（美国）";
        QTest::newRow("English") << "en"
                                 << "Simplified Chinese"
                                 << "U.S. English";
    }
    void languageListInTheWindowLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QCOMPARE(VeskLanguage::install({"x", "--lang", lang}), lang);
        ProMainWidget form;
        auto *box = form.findChild<QComboBox *>(QStringLiteral("comboBox_language"));
        QVERIFY(box);
        const QString zh = box->itemText(box->findData(QStringLiteral("0x0804")));
        const QString us = box->itemText(box->findData(QStringLiteral("0x0409")));
        VeskLanguage::install({"x", "--lang", "zh"});
        QCOMPARE(zh, chinese);
        QCOMPARE(us, english);
    }

    // The project form scrolls down only; it never hides a column behind a sideways scroll bar.
    void projectFormHasNoSidewaysScrolling_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("Chinese 1024x768") << "zh" << QSize(1024, 768);
        QTest::newRow("English 1024x768") << "en" << QSize(1024, 768);
        QTest::newRow("English 1280x800") << "en" << QSize(1280, 800);
    }
    void projectFormHasNoSidewaysScrolling()
    {
        QFETCH(QString, lang);
        QFETCH(QSize, screen);
        VeskLanguage::install({"x", "--lang", lang});
        Window window;
        openWindow(window);
        window.frame->resize(screen);
        window.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.frame.data()));
        tabs(window)->setCurrentIndex(0);
        settle();
        auto *area = window.main->findChild<QScrollArea *>(QStringLiteral("scrollArea_form"));
        QVERIFY(area);
        QVERIFY(area->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(area->widget()->width() <= area->viewport()->width());
    }

    // Each field of the project form is announced by its label, not by the group's title.
    void projectFieldsHaveTheirLabelsAsNames_data() { TestSupport::addLanguageRows(); }
    void projectFieldsHaveTheirLabelsAsNames()
    {
        QFETCH(QString, lang);
        VeskLanguage::install({"x", "--lang", lang});
        ProMainWidget form;
        const QStringList edits{"lineEdit_version", "lineEdit_icon",        "lineEdit_product",
                                "lineEdit_company", "lineEdit_description", "lineEdit_copyRight"};
        QSet<QString> names;
        for (int i = 0; i < edits.size(); ++i) {
            auto *edit = form.findChild<QLineEdit *>(edits.at(i));
            QVERIFY(edit);
            auto *label = form.findChild<QLabel *>(QStringLiteral("label_f%1").arg(i + 1));
            QVERIFY(label);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), label->text());
            names.insert(label->text());
        }
        QCOMPARE(names.size(), edits.size());
    }

    // The collection tab's property fields are named by their labels, their clear buttons
    // say what they do, and buttons that can do nothing yet are not shown.
    void collectionFieldsHaveTheirLabelsAsNames_data() { TestSupport::addLanguageRows(); }
    void collectionFieldsHaveTheirLabelsAsNames()
    {
        QFETCH(QString, lang);
        VeskLanguage::install({"x", "--lang", lang});
        QRCMainWidget tab;
        for (const char *field : {"lang", "prefix", "file", "alias"}) {
            auto *edit = tab.findChild<QLineEdit *>(QStringLiteral("lineEdit_") + field);
            auto *label = tab.findChild<QLabel *>(QStringLiteral("label_") + field);
            QVERIFY(edit && label);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), label->text());
            for (QToolButton *button : edit->findChildren<QToolButton *>()) {
                QAccessibleInterface *b = QAccessible::queryAccessibleInterface(button);
                QCOMPARE(b->text(QAccessible::Name),
                         lang == "zh" ? QStringLiteral("清除") : QStringLiteral("Clear"));
            }
        }
        tab.show();
        QVERIFY(!tab.findChild<QPushButton *>("pushButton")->isVisible());
        QVERIFY(!tab.findChild<QPushButton *>("pushButton_2")->isVisible());
        QCOMPARE(tab.findChild<QAction *>("action_openInExplorer")->text(),
                 lang == "zh" ? QStringLiteral("在文件管理器中显示")
                              : QStringLiteral("Show in file manager"));
        // The count of missing entries in the language's plural forms.
        auto *health = tab.findChild<QPushButton *>("pushButton_clearUnExist");
        QrcMissingEntries::showMissing(health, {"a.png"});
        QCOMPARE(health->text(), lang == "zh" ? QStringLiteral("清除无效项共 1 项")
                                              : QStringLiteral("Remove 1 missing entry"));
        QrcMissingEntries::showMissing(health, {"a.png", "b.png"});
        QCOMPARE(health->text(), lang == "zh" ? QStringLiteral("清除无效项共 2 项")
                                              : QStringLiteral("Remove 2 missing entries"));
    }

    void programDialogsWearTheKitFrame_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::newRow("recent files, Chinese") << "zh" << 0 << QString::fromUtf8("最近打开文件");
        QTest::newRow("files to add, Chinese")
            << "zh" << 1 << QString::fromUtf8("确认需要添加的文件");
        QTest::newRow("recent files, English") << "en" << 0 << "Recent files";
        QTest::newRow("files to add, English") << "en" << 1 << "Confirm the files to add";
    }
    void programDialogsWearTheKitFrame()
    {
        QFETCH(QString, lang);
        QFETCH(int, which);
        QFETCH(QString, title);
        VeskLanguage::install({"x", "--lang", lang});
        QScopedPointer<QDialog> dialog;
        if (which == 0)
            dialog.reset(new RecentFileDialog);
        else
            dialog.reset(new VerifyAddFilesDialog);
        QVERIFY(VeskDialogFrame::isDecorated(dialog.data()));
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog->windowTitle(), title);
        auto *shown = dialog->findChild<QLabel *>(QStringLiteral("veskDialogTitle"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), title);
        // Its own widgets are still found by name below the title bar.
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("listWidget")));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        QVERIFY(shown->isVisible());
        // The title reads white on the kit's blue bar, whatever the dialog's own sheet says
        // about labels.
        auto *bar = dialog->findChild<QWidget *>(QStringLiteral("veskDialogTitleBar"));
        QVERIFY(bar);
        QCOMPARE(bar->grab().toImage().pixelColor(3, 3), QColor(0x2f, 0x6f, 0xd6));
        QCOMPARE(shown->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(shown->height() < bar->height());
        auto *close = dialog->findChild<QToolButton *>(QStringLiteral("veskDialogClose"));
        QVERIFY(close);
        close->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstWindowFit)
#include "tst_windowfit.moc"
