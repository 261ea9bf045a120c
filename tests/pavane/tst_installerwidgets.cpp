#include "checkboxwidget.h"
#include "filepathwidget.h"
#include "progressbarwidget.h"
#include "veskdialogseam.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TstInstallerWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { VeskDialogSeam::clear(); }

    void checkBoxReportsEveryChange()
    {
        CheckBoxWidget box;
        box.setText(QStringLiteral("我已阅读并同意"));
        QCOMPARE(box.text(), QStringLiteral("我已阅读并同意"));
        QSignalSpy spy(&box, &CheckBoxWidget::checkedChanged);
        box.setChecked(true);
        box.setChecked(true); // no change, no signal
        QTest::mouseClick(box.checkBox(), Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(!box.isChecked());
    }

    void progressBarClampsAndRepeats()
    {
        ProgressBarWidget bar;
        bar.resize(200, 18);
        QSignalSpy spy(&bar, &ProgressBarWidget::valueChanged);
        bar.setValue(33);
        bar.setValue(150);
        bar.setValue(100);
        bar.setValue(-4);
        QCOMPARE(spy.count(), 4);
        QList<int> values;
        for (const QList<QVariant> &args : spy)
            values << args.at(0).toInt();
        QCOMPARE(values, (QList<int>{33, 100, 100, 0}));
        QCOMPARE(bar.value(), 0);
        bar.setTextVisible(false);
        QVERIFY(!bar.isTextVisible());
        // Paints a filled part that grows with the value.
        bar.setValue(50);
        const QImage half = bar.grab().toImage();
        bar.setValue(100);
        const QImage full = bar.grab().toImage();
        QVERIFY(half != full);
    }

    // The unfilled part stands out from the window behind the bar, in the light and in a
    // dark palette alike.
    void progressBarShowsItsGroove_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::newRow("light") << QColor(0xef, 0xef, 0xef);
        QTest::newRow("dark") << QColor(0x31, 0x36, 0x3b);
    }
    void progressBarShowsItsGroove()
    {
        QFETCH(QColor, window);
        QWidget host;
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Mid,
                         window.lightness() > 128 ? window.darker(140) : window.lighter(140));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        auto *bar = new ProgressBarWidget(&host);
        bar->setTextVisible(false);
        bar->setGeometry(0, 0, 200, 18);
        host.resize(200, 18);
        bar->setValue(25);
        const QImage image = host.grab().toImage();
        const QColor groove = image.pixelColor(150, 9);
        const QColor filled = image.pixelColor(20, 9);
        auto distance = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                   qAbs(a.blue() - b.blue());
        };
        QVERIFY2(distance(groove, window) >= 60,
                 qPrintable(groove.name() + " on " + window.name()));
        QVERIFY(distance(filled, groove) >= 60);
    }

    void pathChooser_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("setInField");
        QTest::newRow("chosen, written into the field") << false << true;
        QTest::newRow("chosen, field left alone") << false << false;
        QTest::newRow("cancelled") << true << true;
    }
    void pathChooser()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, setInField);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("start/here")));
        FilePathWidget w;
        w.setGetDirectoryParam(QStringLiteral("选择安装路径"), dir.filePath("start"));
        w.setDefalutAction();
        w.setIsSetPathInLineEdit(setInField);
        w.setPlaceholderText(QStringLiteral("选择安装路径"));
        QCOMPARE(w.lineEdit()->placeholderText(), QStringLiteral("选择安装路径"));
        QVERIFY(!w.button()->isHidden());
        // The chooser opens at the nearest existing folder of what the field holds.
        w.setText(dir.filePath("start/here/not/yet"));
        QSignalSpy finished(&w, &FilePathWidget::selectedFinishSig);
        VeskDialogSeam::pushAnswer(cancel ? QString() : dir.filePath("chosen"));
        QTest::mouseClick(w.button(), Qt::LeftButton);
        QCOMPARE(VeskDialogSeam::last().kind, QString("getExistingDirectory"));
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("选择安装路径"));
        QCOMPARE(VeskDialogSeam::last().text, dir.filePath("start/here"));
        QCOMPARE(finished.count(), cancel ? 0 : 1);
        QCOMPARE(w.text(), (!cancel && setInField) ? dir.filePath("chosen")
                                                   : dir.filePath("start/here/not/yet"));
        if (!cancel)
            QCOMPARE(w.selectedPath(), dir.filePath("chosen"));
    }

    void pathChooserStartsAtConfiguredFolder()
    {
        FilePathWidget w;
        w.setGetDirectoryParam("caption", "/configured");
        w.selectPathSlot();
        QCOMPARE(VeskDialogSeam::last().text, QString("/configured"));
    }
};

QTEST_MAIN(TstInstallerWidgets)
#include "tst_installerwidgets.moc"
