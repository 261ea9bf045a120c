// The uninstaller's window, its one question answered through the dialog seam.
#include "installerinfodata.h"
#include "roundedwidget.h"
#include "testaccess.h"
#include "testfiles.h"
#include "testwidgets.h"
#include "uninstallwidget.h"
#include "veskdialogseam.h"
#include "veskhelper.h"
#include "vesklanguage.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using IID = InstallerInfoData;
using namespace TestSupport;

class TstUninstallWidget : public QObject
{
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;
    QPointer<UninstallWidget> widget;
    QString folder;
    QString desktopShortcut;

    template <typename T> T *child(const char *name) const { return namedChild<T>(widget, name); }
    RoundedWidget *frame() const { return RoundedWidget::GetRWidget("UninstallWidget"); }

    // An installation as the installer leaves it: files, the uninstaller, a launcher, the
    // record and the registration.
    void install()
    {
        folder = tmp->filePath("Programs/App");
        IID::UninstallData u;
        u.appName = "App";
        u.displayName = QStringLiteral("演示程序");
        u.installPath = folder;
        for (const char *f : {"App", "lib/a.so", "uninstall"}) {
            QVERIFY(writeFile(folder + "/" + f, "x"));
            u.installedFiles << folder + "/" + f;
        }
        QVERIFY(VeskHelper::CreateShortCut(u.displayName, folder + "/App", &desktopShortcut));
        u.desktopShortcut = desktopShortcut;
        QVERIFY(IID::SaveUninstallData(folder + "/uninstall.dat", u));
        IID::UnstallRegConfig c;
        c.installPath = folder;
        c.uninstallPath = folder + "/uninstall";
        QVERIFY(IID::WriteUnstallRegConfig("App", c));
    }
    void open()
    {
        widget = new UninstallWidget(folder, folder + "/uninstall");
        widget->showWindow();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
    }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        VeskDialogSeam::clear();
        QVERIFY(QDir(IID::regConfigDir()).removeRecursively());
        QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                    .removeRecursively());
        install();
    }
    void cleanup()
    {
        RoundedWidget::CloseRWidget("UninstallWidget", true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(widget.isNull());
        delete tmp;
        tmp = nullptr;
    }

    void showsNameAndFolder()
    {
        open();
        QCOMPARE(frame()->title(), QStringLiteral("卸载 - 演示程序"));
        QCOMPARE(child<QLabel>("label_name")->text(), QStringLiteral("演示程序"));
        QCOMPARE(child<QLabel>("label_folder")->text(), QStringLiteral("安装位置：%1").arg(folder));
        QCOMPARE(VeskDialogSeam::count(), 0);
    }

    void yesRemovesTheInstallation_data()
    {
        QTest::addColumn<bool>("userFile");
        QTest::newRow("only installed files") << false;
        QTest::newRow("a file the user added") << true;
    }
    void yesRemovesTheInstallation()
    {
        QFETCH(bool, userFile);
        if (userFile)
            QVERIFY(writeFile(folder + "/lib/mine.txt", "mine"));
        open();
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        widget->start();
        QCOMPARE(VeskDialogSeam::count(), 1);
        const VeskDialogSeam::Record asked = VeskDialogSeam::last();
        QCOMPARE(asked.kind, QString("question"));
        QCOMPARE(asked.title, QStringLiteral("卸载"));
        QCOMPARE(asked.defaultAnswer, int(QMessageBox::No));
        QVERIFY(asked.text.contains(QStringLiteral("演示程序")) && asked.text.contains(folder));
        QVERIFY(widget->outcome().ok);
        QVERIFY(!QFileInfo::exists(folder + "/App"));
        QVERIFY(!QFileInfo::exists(folder + "/uninstall"));
        QVERIFY(!QFileInfo::exists(folder + "/uninstall.dat"));
        QVERIFY(!QFileInfo::exists(desktopShortcut));
        QVERIFY(!QFileInfo::exists(IID::regConfigPath("App")));
        const QString status = child<QLabel>("label_status")->text();
        if (userFile) {
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{"lib"});
            QCOMPARE(readAll(folder + "/lib/mine.txt"), QByteArray("mine"));
            QVERIFY2(status.contains(QStringLiteral("已保留")), qPrintable(status));
            QCOMPARE(child<QTextBrowser>("textBrowser_report")->toPlainText(),
                     folder + "/lib/mine.txt");
            QVERIFY(!child<QTextBrowser>("textBrowser_report")->isHidden());
        } else {
            QVERIFY(!QFileInfo::exists(folder));
            QCOMPARE(status, QStringLiteral("演示程序 已卸载。"));
        }
        // The frame stays until the user closes it.
        QVERIFY(frame());
        QTest::mouseClick(child<QPushButton>("pushButton_close"), Qt::LeftButton);
        QCOMPARE(frame(), nullptr);
    }

    // English counts the kept files with the plural rules: one file is "This file".
    void keptFilesAreCountedInEnglish_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << 1 << "This file was not installed by it and was kept in";
        QTest::newRow("two") << 2 << "These 2 files were not installed by it and were kept in";
    }
    void keptFilesAreCountedInEnglish()
    {
        QFETCH(int, added);
        QFETCH(QString, expected);
        for (int i = 0; i < added; ++i)
            QVERIFY(writeFile(folder + QStringLiteral("/lib/mine%1.txt").arg(i), "mine"));
        QCOMPARE(VeskLanguage::install({"x", "--lang", "en"}), QString("en"));
        open();
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        widget->start();
        const QString status = child<QLabel>("label_status")->text();
        VeskLanguage::install({"x", "--lang", "zh"});
        QVERIFY2(status.contains(expected), qPrintable(status));
    }

    // Every control is named, every text reads at 4.5:1 in a dark theme, before and after.
    void windowIsNamedAndReadableInTheDark_data() { TestSupport::addLanguageRows(); }
    void windowIsNamedAndReadableInTheDark()
    {
        QFETCH(QString, lang);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        QVERIFY(writeFile(folder + "/lib/mine.txt", "mine"));
        TestSupport::DarkFusion dark;
        open();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QStringList problems = TestSupport::readingProblems(frame());
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        widget->start();
        problems << TestSupport::readingProblems(frame());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Tab visits the window's controls in the order they are read on screen, before the
    // removal and after it.
    void tabFollowsTheScreen_data() { TestSupport::addLanguageRows(); }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, lang);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        QVERIFY(writeFile(folder + "/lib/mine.txt", "mine"));
        open();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QStringList problems = TestSupport::keyboardProblems(frame());
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        widget->start();
        QVERIFY(frame());
        // The report of what was kept, and the close button.
        QVERIFY(TestSupport::tabChain(frame()).size() >= 2);
        problems << TestSupport::keyboardProblems(frame());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void noKeepsEverything()
    {
        open();
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        widget->start();
        QCOMPARE(VeskDialogSeam::count("question"), 1);
        for (const char *f : {"App", "lib/a.so", "uninstall", "uninstall.dat"})
            QVERIFY(QFileInfo::exists(folder + "/" + f));
        QVERIFY(QFileInfo::exists(desktopShortcut));
        QVERIFY(QFileInfo::exists(IID::regConfigPath("App")));
        QCOMPARE(frame(), nullptr);
    }

    void damagedRecordAsksNothing()
    {
        QVERIFY(writeFile(folder + "/uninstall.dat", "garbage\n"));
        open();
        QVERIFY(child<QLabel>("label_status")->text().contains(QStringLiteral("已损坏")));
        widget->start();
        QCOMPARE(VeskDialogSeam::count("question"), 0);
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("无法卸载"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QStringLiteral("卸载记录 %1/uninstall.dat 已损坏或无法读取，未删除任何文件。")
                     .arg(folder));
        for (const char *f : {"App", "lib/a.so", "uninstall"})
            QVERIFY(QFileInfo::exists(folder + "/" + f));
        QVERIFY(QFileInfo::exists(desktopShortcut));
    }

private:
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTEST_MAIN(TstUninstallWidget)
#include "tst_uninstallwidget.moc"
