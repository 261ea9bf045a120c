#include "Pavane/installpath.h"
#include "Pavane/mainwidget.h"
#include "Pavane/pavanedesktop.h"
#include "Pavane/pavaneresources.h"
#include "checkboxwidget.h"
#include "filepathwidget.h"
#include "installerinfodata.h"
#include "platform.h"
#include "progressbarwidget.h"
#include "roundedwidget.h"
#include "testaccess.h"
#include "testfiles.h"
#include "testwidgets.h"
#include "veskdialogseam.h"
#include "vesklanguage.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using IID = InstallerInfoData;
using namespace TestSupport;

namespace
{

const qint64 kPlenty = qint64(1) << 40;

// A program that records its arguments, one per line after their count.
QByteArray recorderScript(const QString &out)
{
    return QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n").arg(out).toUtf8();
}

} // namespace

class TstPavane : public QObject
{
    Q_OBJECT
public:
    QTemporaryDir *tmp = nullptr;
    QPointer<Pavane::MainWidget> widget;

    template <typename T> T *child(const char *name) const { return namedChild<T>(widget, name); }
    QString currentPage() const
    {
        return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName();
    }
    QString log() const { return child<QTextBrowser>("textBrowser_setupInfo")->toPlainText(); }
    RoundedWidget *frame() const { return RoundedWidget::GetRWidget("MainWidget"); }

    // A package folder holding install.dat, a stand-in installer and the given files.
    QString makePackage(const QString &name, const IID::InstallData &data,
                        const QMap<QString, QByteArray> &files)
    {
        const QString dir = tmp->filePath(name);
        if (!writeTree(dir, files) || !writeFile(dir + "/Pavane", "installer") ||
            (files.contains(data.appName) &&
             !addPermissions(dir + "/" + data.appName, QFile::ExeOwner | QFile::ExeUser)))
            QTest::qFail("cannot write the package", __FILE__, __LINE__);
        if (!IID::SaveInstallData(dir + "/install.dat", data))
            qWarning("cannot write install.dat");
        return dir;
    }
    IID::InstallData data(const QString &installPath = QString()) const
    {
        IID::InstallData d;
        d.appName = "App";
        d.displayName = QStringLiteral("演示程序");
        d.installPath = installPath.isEmpty() ? tmp->filePath("target") : installPath;
        d.regText1 = "1.2.3";
        d.regText2 = "Maker";
        d.regText3 = "https://example.invalid";
        return d;
    }
    Pavane::MainWidget *open(const QString &package)
    {
        widget = new Pavane::MainWidget(nullptr, package);
        return widget;
    }
    void clickInstall()
    {
        auto *button = child<QPushButton>("pushButton_setup");
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types text into the path field and ends the editing, as Return or leaving the field does.
    void enterPath(const QString &text)
    {
        QLineEdit *edit = child<FilePathWidget>("lineEdit_installPath")->lineEdit();
        edit->setText(text);
        emit edit->editingFinished();
    }
    QString desktopDir() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    QString appsDir() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initPavaneResources();
        Pavane::usePlatformDesktop();
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
    }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        VeskDialogSeam::clear();
        Pavane::MainWidget::setFreeSpaceFunction([](const QString &) { return kPlenty; });
        QVERIFY(QDir(desktopDir()).removeRecursively());
        QVERIFY(QDir(appsDir()).removeRecursively());
        QVERIFY(QDir(IID::regConfigDir()).removeRecursively());
    }
    void cleanup()
    {
        RoundedWidget::CloseRWidget("MainWidget", true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(widget.isNull());
        delete tmp;
        tmp = nullptr;
    }

    void formAtStart()
    {
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "L"));
        d.licenseFile = "license.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        QCOMPARE(currentPage(), QString("page_home"));
        QCOMPARE(child<QStackedWidget>("stackedWidget")->maximumHeight(), 260);
        QCOMPARE(frame()->title(), QStringLiteral("安装 - 演示程序"));
        QCOMPARE(frame()->size(), QSize(800, 500));

        auto *setup = child<QPushButton>("pushButton_setup");
        QCOMPARE(setup->text(), QStringLiteral("一键安装"));
        QCOMPARE(setup->font().pointSize(), 20);
        QCOMPARE(setup->minimumSize(), QSize(220, 60));
        QCOMPARE(setup->maximumSize(), QSize(220, 60));
        QVERIFY(!setup->isEnabled());

        auto *license = child<QLabel>("label_setupLicense");
        QCOMPARE(license->textFormat(), Qt::RichText);
        QVERIFY(!license->openExternalLinks());
        QVERIFY(license->text().contains("href=\":/resource/file/license.txt\""));
        QVERIFY(license->text().contains("#0000ff"));
        QVERIFY(license->text().contains("underline"));

        // Check boxes with their texts and defaults, in the order of the row.
        const QList<QPair<const char *, QPair<QString, bool>>> boxes = {
            {"widget_readLicense", {QStringLiteral("我已阅读并同意"), false}},
            {"widget_deskLink", {QStringLiteral("添加桌面快捷方式"), true}},
            {"widget_setupLink", {QStringLiteral("添加到应用程序菜单"), true}},
            {"widget_taskBarLink", {QStringLiteral("添加到任务栏"), false}},
        };
        for (const auto &b : boxes) {
            auto *box = child<CheckBoxWidget>(b.first);
            QVERIFY2(box, b.first);
            QCOMPARE(box->text(), b.second.first);
            QCOMPARE(box->isChecked(), b.second.second);
        }
        QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("安装路径："));
        QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("所需空间："));
        QCOMPARE(child<QLabel>("label_4")->text(), QStringLiteral("可用空间："));
        auto *path = child<FilePathWidget>("lineEdit_installPath");
        QCOMPARE(path->lineEdit()->placeholderText(), QStringLiteral("选择安装路径"));
        QCOMPARE(path->text(), tmp->filePath("target/App"));

        QCOMPARE(child<QGroupBox>("groupBox")->title(), QStringLiteral("软件协议"));
        QCOMPARE(child<QTextBrowser>("textBrowser_license")->frameShape(), QFrame::NoFrame);
        auto *back = child<QPushButton>("pushButton_return");
        QCOMPARE(back->text(), QStringLiteral("返回"));
        QCOMPARE(back->size(), QSize(100, 36));

        QCOMPARE(child<QLabel>("label_progress")->text(), QStringLiteral("正在安装 0%"));
        auto *bar = child<ProgressBarWidget>("widget_progressBar");
        QCOMPARE(bar->value(), 0);
        QVERIFY(!bar->isTextVisible());
        QCOMPARE(bar->minimumHeight(), 18);
        QCOMPARE(bar->maximumHeight(), 18);
        auto *details = child<QPushButton>("pushButton_detail");
        QCOMPARE(details->text(), QStringLiteral("详细信息"));
        QVERIFY(details->isCheckable());
        QVERIFY(!details->isChecked());
        QCOMPARE(details->size(), QSize(100, 36));
        QVERIFY(child<QTextBrowser>("textBrowser_setupInfo")->isHidden());

        auto *icon = child<QLabel>("label_finshIcon");
        QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
        auto *finish = child<QLabel>("label_finishText");
        QCOMPARE(finish->text(), QStringLiteral("演示程序安装成功，赶快体验吧！"));
        QCOMPARE(finish->styleSheet(), QString("font-size:15pt;"));
        auto *run = child<QPushButton>("pushButton_run");
        QCOMPARE(run->text(), QStringLiteral("立即体验"));
        QCOMPARE(run->size(), QSize(220, 60));

        // The licence page lets the page stack grow; going back limits it again.
        QMetaObject::invokeMethod(license, "linkActivated", Q_ARG(QString, QString()));
        QCOMPARE(child<QStackedWidget>("stackedWidget")->maximumHeight(), 1260);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(child<QStackedWidget>("stackedWidget")->maximumHeight(), 260);
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<bool>("rootExists");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("path");
        QTest::newRow("absolute folder")
            << "/home/u/Apps"
            << "App" << true << int(InstallPath::Ok) << "/home/u/Apps/App";
        QTest::newRow("already ends in app")
            << "/home/u/Apps/App"
            << "App" << true << int(InstallPath::Ok) << "/home/u/Apps/App";
        QTest::newRow("doubled separators")
            << "//home//u///Apps/"
            << "App" << true << int(InstallPath::Ok) << "/home/u/Apps/App";
        QTest::newRow("app with trailing slash")
            << "/opt/App/"
            << "App" << true << int(InstallPath::Ok) << "/opt/App";
        QTest::newRow("case differs") << "/opt/app"
                                      << "App" << true << int(InstallPath::Ok) << "/opt/app/App";
        QTest::newRow("root folder alone") << "/"
                                           << "App" << true << int(InstallPath::NoParts) << "";
        QTest::newRow("empty") << ""
                               << "App" << true << int(InstallPath::Empty) << "";
        QTest::newRow("drive that does not exist")
            << "Q:/Tools"
            << "App" << false << int(InstallPath::RootMissing) << "";
        QTest::newRow("drive path is not absolute here")
            << "C:/Tools"
            << "App" << true << int(InstallPath::NotAbsolute) << "";
        QTest::newRow("relative") << "Apps/x"
                                  << "App" << true << int(InstallPath::NotAbsolute) << "";
        QTest::newRow("no app name") << "/opt/x"
                                     << "" << true << int(InstallPath::Ok) << "/opt/x";
    }
    void normalize()
    {
        QFETCH(QString, text);
        QFETCH(QString, appName);
        QFETCH(bool, rootExists);
        QFETCH(int, status);
        QFETCH(QString, path);
        QStringList asked;
        const InstallPath::Result r = InstallPath::normalize(text, appName, [&](const QString &f) {
            asked << f;
            return rootExists;
        });
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.path, path);
        if (text.startsWith('/') && text != "/")
            QCOMPARE(asked, QStringList{"/"});
    }

    void pathFieldNormalises()
    {
        QVERIFY(QDir().mkpath(tmp->filePath("Tools")));
        open(makePackage("pkg", data(tmp->filePath("Tools/App")), {{"App", "x"}}));
        auto *field = child<FilePathWidget>("lineEdit_installPath");
        auto *button = child<QPushButton>("pushButton_setup");
        // The default already ends in the app's folder: nothing is refreshed at start.
        QCOMPARE(field->text(), tmp->filePath("Tools/App"));
        QVERIFY(child<QLabel>("label_needSpace")->text().isEmpty());

        // Choosing the parent of the current target keeps the target and shows it again.
        enterPath(tmp->filePath("Tools"));
        QCOMPARE(field->text(), tmp->filePath("Tools/App"));
        QCOMPARE(widget->installData().installPath, tmp->filePath("Tools/App"));
        QVERIFY(child<QLabel>("label_needSpace")->text().isEmpty());

        enterPath(tmp->path() + "//Tools///");
        QCOMPARE(field->text(), tmp->filePath("Tools/App"));
        QVERIFY(button->isEnabled()); // no licence in this package

        enterPath(tmp->path() + "/New Folder");
        QCOMPARE(field->text(), tmp->path() + "/New Folder/App");
        QVERIFY(button->isEnabled());
        QCOMPARE(child<QLabel>("label_needSpace")->text(), QString("1 B"));

        // A root that is not there disables the button without a message.
        const int boxes = VeskDialogSeam::count();
        enterPath("Q:/Tools");
        QVERIFY(!button->isEnabled());
        QCOMPARE(field->text(), QString("Q:/Tools"));
        field->lineEdit()->clear();
        QVERIFY(!button->isEnabled());
        QCOMPARE(VeskDialogSeam::count(), boxes);
    }

    void licencePage()
    {
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "LICENCE TEXT <keep this>\n"));
        d.licenseFile = "license.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        auto *box = child<CheckBoxWidget>("widget_readLicense");
        auto *button = child<QPushButton>("pushButton_setup");
        QVERIFY(!box->isHidden());
        QVERIFY(!box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("我已阅读并同意"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(child<QTextBrowser>("textBrowser_license")->toPlainText(),
                 QString("LICENCE TEXT <keep this>\n"));
        QVERIFY(
            child<QLabel>("label_setupLicense")->text().contains(QStringLiteral("软件许可协议")));

        QMetaObject::invokeMethod(child<QLabel>("label_setupLicense"), "linkActivated",
                                  Q_ARG(QString, ":/resource/file/license.txt"));
        QCOMPARE(currentPage(), QString("page_license"));
        QVERIFY(child<QWidget>("widget_logo")->isHidden());
        QTest::mouseClick(child<QPushButton>("pushButton_return"), Qt::LeftButton);
        QCOMPARE(currentPage(), QString("page_home"));
        QVERIFY(!child<QWidget>("widget_logo")->isHidden());

        box->setChecked(true);
        QVERIFY(button->isEnabled());
        box->setChecked(false);
        QVERIFY(!button->isEnabled());
    }

    void noLicence()
    {
        IID::InstallData d = data();
        d.licenseFile = "missing.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        QVERIFY(child<CheckBoxWidget>("widget_readLicense")->isHidden());
        QVERIFY(child<CheckBoxWidget>("widget_readLicense")->isChecked());
        QVERIFY(child<QLabel>("label_setupLicense")->isHidden());
        QVERIFY(child<QPushButton>("pushButton_setup")->isEnabled());
        QCOMPARE(frame()->title(), QStringLiteral("安装 - 演示程序"));
    }

    void spaceCheck_data()
    {
        QTest::addColumn<qint64>("delta");
        QTest::addColumn<bool>("enough");
        QTest::newRow("one byte short") << qint64(-1) << false;
        QTest::newRow("exactly enough") << qint64(0) << true;
    }
    void spaceCheck()
    {
        QFETCH(qint64, delta);
        QFETCH(bool, enough);
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "L"));
        d.licenseFile = "license.txt";
        const QString pkg = makePackage("pkg", d, {{"App", QByteArray(3000, 'a')}});
        const quint64 total = 3001; // the licence file is part of the package too
        Pavane::MainWidget::setFreeSpaceFunction(
            [=](const QString &) { return qint64(total) + delta; });
        open(pkg);
        QCOMPARE(widget->totalSize(), qint64(total));
        auto *button = child<QPushButton>("pushButton_setup");
        auto *box = child<CheckBoxWidget>("widget_readLicense");
        QCOMPARE(child<QLabel>("label_needSpace")->text(), QString("2.93 KB"));
        if (enough) {
            QCOMPARE(VeskDialogSeam::count("critical"), 0);
            QCOMPARE(child<QLabel>("label_totalSpace")->text(), QString("2.93 KB"));
            QVERIFY(!button->isEnabled()); // licence not yet accepted
            box->setChecked(true);
            QVERIFY(button->isEnabled());
        } else {
            QCOMPARE(VeskDialogSeam::count("critical"), 1);
            QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("安装路径错误"));
            QCOMPARE(VeskDialogSeam::last().text, QStringLiteral("安装路径空间不足,无法安装！"));
            // The space there is shown as it is.
            QCOMPARE(child<QLabel>("label_totalSpace")->text(), QString("2.93 KB"));
            QVERIFY(!button->isEnabled());
            // Accepting the licence enables the button even after a failed space check.
            box->setChecked(true);
            QVERIFY(button->isEnabled());
        }
    }

    // Space that cannot be told is said to be unknown and does not stop the install.
    void unknownFreeSpace()
    {
        Pavane::MainWidget::setFreeSpaceFunction([](const QString &) { return qint64(-1); });
        open(makePackage("pkg", data(), {{"App", "x"}}));
        QCOMPARE(child<QLabel>("label_totalSpace")->text(), QStringLiteral("未知"));
        QCOMPARE(VeskDialogSeam::count("critical"), 0);
        QVERIFY(child<QPushButton>("pushButton_setup")->isEnabled());
    }

    void realFreeSpaceIsShown()
    {
        Pavane::MainWidget::setFreeSpaceFunction({});
        open(makePackage("pkg", data(), {{"App", "x"}}));
        const QString text = child<QLabel>("label_totalSpace")->text();
        QVERIFY2(text.endsWith("B") && text != "nan", qPrintable(text));
        QVERIFY(child<QPushButton>("pushButton_setup")->isEnabled());
    }

    void nonEmptyFolder_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("choose again") << 0;
        QTest::newRow("install over") << 1;
        QTest::newRow("empty and install") << 2;
    }
    void nonEmptyFolder()
    {
        QFETCH(int, answer);
        const QString target = tmp->filePath("target/App");
        QVERIFY(writeFile(target + "/old.txt", "old"));
        QVERIFY(writeFile(target + "/App", "old program"));
        const QString other = tmp->filePath("other");
        QVERIFY(QDir().mkpath(other));
        VeskDialogSeam::pushAnswer(answer);
        if (answer == 0)
            VeskDialogSeam::pushAnswer(other);
        if (answer == 2) // refused, then asked again: install over
            for (int a : {int(QMessageBox::Ok), 1})
                VeskDialogSeam::pushAnswer(a);
        open(makePackage("pkg", data(tmp->filePath("target")), {{"App", "x"}}));
        const QList<VeskDialogSeam::Record> asked = VeskDialogSeam::records();
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().kind, QString("questionText"));
        QCOMPARE(asked.first().title, QStringLiteral("安装路径警告"));
        QCOMPARE(asked.first().text,
                 QStringLiteral("安装路径 %1 不为空，可能安装存在问题，该如何处理？").arg(target));
        QCOMPARE(asked.first().options,
                 (QStringList{QStringLiteral("重新选择"), QStringLiteral("覆盖安装"),
                              QStringLiteral("清空安装")}));
        // Return on the real box chooses again; it neither installs over nor empties.
        QCOMPARE(asked.first().defaultAnswer, 0);
        QString expectedPath = target;
        if (answer == 0) {
            QCOMPARE(VeskDialogSeam::count("getExistingDirectory"), 1);
            QCOMPARE(VeskDialogSeam::records().last().kind, QString("getExistingDirectory"));
            QCOMPARE(VeskDialogSeam::records().last().text, target); // starts at the folder
            expectedPath = other + "/App";
        } else if (answer == 2) {
            // No record of an earlier installation: refused, nothing removed, asked again.
            QCOMPARE(VeskDialogSeam::count("critical"), 1);
            QCOMPARE(VeskDialogSeam::records().at(1).title, QStringLiteral("无法清空安装"));
            QVERIFY(VeskDialogSeam::records().at(1).text.startsWith(
                QStringLiteral("不能清空 %1：").arg(target)));
            QCOMPARE(VeskDialogSeam::records().at(2).kind, QString("questionText"));
            QVERIFY(QFileInfo::exists(target + "/old.txt"));
        } else {
            QVERIFY(QFileInfo::exists(target + "/old.txt"));
        }
        QCOMPARE(widget->installData().installPath, expectedPath);
        QCOMPARE(child<FilePathWidget>("lineEdit_installPath")->text(), expectedPath);
        QCOMPARE(VeskDialogSeam::count("questionText"), answer == 2 ? 2 : 1);
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        QCOMPARE(readText(expectedPath + "/App"), QString("x")); // an older copy is replaced
        QVERIFY(QFileInfo::exists(target + "/old.txt"));
    }

    // Escape (or closing) the three-way question decides nothing: the folder is not taken and
    // nothing is touched; choosing it again asks again.
    void nonEmptyQuestionDismissed()
    {
        const QString target = tmp->filePath("one/App");
        QVERIFY(writeFile(target + "/old.txt", "old"));
        QVERIFY(QDir().mkpath(tmp->filePath("two")));
        open(makePackage("pkg", data(tmp->filePath("two")), {{"App", "x"}}));
        QCOMPARE(VeskDialogSeam::count("questionText"), 0);
        VeskDialogSeam::pushAnswer(-1);
        enterPath(tmp->filePath("one"));
        QCOMPARE(VeskDialogSeam::count("questionText"), 1);
        QCOMPARE(widget->installData().installPath, tmp->filePath("two/App"));
        QCOMPARE(child<FilePathWidget>("lineEdit_installPath")->text(), tmp->filePath("two/App"));
        QCOMPARE(readText(target + "/old.txt"), QString("old"));
        VeskDialogSeam::pushAnswer(1);
        enterPath(tmp->filePath("one"));
        QCOMPARE(VeskDialogSeam::count("questionText"), 2);
        QCOMPARE(widget->installData().installPath, target);
    }

    // "~" in the path field is the home folder, as in install.dat.
    void homeShorthandInThePathField()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        enterPath("~/Apps");
        QCOMPARE(widget->installData().installPath, QDir::homePath() + "/Apps/App");
        QCOMPARE(child<FilePathWidget>("lineEdit_installPath")->text(),
                 QDir::homePath() + "/Apps/App");
    }

    void askedAgainForEachNewFolder()
    {
        QVERIFY(writeFile(tmp->filePath("one/App/x"), "x"));
        QVERIFY(writeFile(tmp->filePath("two/App/y"), "y"));
        VeskDialogSeam::pushAnswer(1);
        open(makePackage("pkg", data(tmp->filePath("one")), {{"App", "x"}}));
        QCOMPARE(VeskDialogSeam::count("questionText"), 1);
        auto *edit = child<FilePathWidget>("lineEdit_installPath")->lineEdit();
        VeskDialogSeam::pushAnswer(1);
        enterPath(tmp->filePath("two"));
        QCOMPARE(VeskDialogSeam::count("questionText"), 2);
        // Confirming the same folder again asks nothing.
        emit edit->returnPressed();
        enterPath(tmp->filePath("two/App"));
        QCOMPARE(VeskDialogSeam::count("questionText"), 2);
        // An empty folder is not asked about.
        QVERIFY(QDir().mkpath(tmp->filePath("three/App")));
        enterPath(tmp->filePath("three"));
        QCOMPARE(VeskDialogSeam::count("questionText"), 2);
        QCOMPARE(widget->installData().installPath, tmp->filePath("three/App"));
    }

    void emptyingRefusesThePackageItself()
    {
        const QString pkg = makePackage("App", data(tmp->path()), {{"App", "x"}});
        for (int a : {2, int(QMessageBox::Ok), 1})
            VeskDialogSeam::pushAnswer(a);
        open(pkg);
        QCOMPARE(widget->installData().installPath, pkg);
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QVERIFY(QFileInfo::exists(pkg + "/install.dat"));
        QVERIFY(QFileInfo::exists(pkg + "/App"));
    }

    void endToEndWithPackagingTool()
    {
        const QString appFolder = tmp->filePath("src/App");
        const QString out = tmp->filePath("ran.txt");
        const QByteArray script = recorderScript(out);
        const QByteArray licence = "DEMO LICENCE\n";
        // Every package carries an uninstaller; a small stand-in keeps the sizes known.
        const QByteArray uninstaller = "#!/bin/sh\nexit 0\n";
        QVERIFY(writeExecutable(tmp->filePath("stand-in/uninstall"), uninstaller));
        QVERIFY(writeExecutable(appFolder + "/App", script));
        QVERIFY(
            writeFile(appFolder + "/lib/data.bin",
                      QByteArray(2047 - script.size() - licence.size() - uninstaller.size(), 'd')));
        QVERIFY(writeFile(tmp->filePath("LICENSE.txt"), licence));
        const QString pkg = tmp->filePath("pkg");
        QProcess tool;
        tool.start(VESK_BIN_DIR "/mkpackage",
                   {"--display-name", QStringLiteral("演示 程序"), "--install-path",
                    tmp->filePath("Programs"), "--license", tmp->filePath("LICENSE.txt"),
                    "--run-argument", "--first-run", "--reg-text1", "1.2.3", "--reg-text2", "Maker",
                    "--reg-text3", "r3", "--uninstaller", tmp->filePath("stand-in/uninstall"),
                    appFolder, pkg});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QVERIFY(QFileInfo(pkg + "/Pavane").isExecutable());

        open(pkg);
        const QString installPath = tmp->filePath("Programs/App");
        QCOMPARE(widget->installData().installPath, installPath);
        QCOMPARE(widget->totalSize(), qint64(2047));
        QCOMPARE(widget->sourceFiles(), (QStringList{pkg + "/App", pkg + "/LICENSE.txt",
                                                     pkg + "/lib/data.bin", pkg + "/uninstall"}));
        QVERIFY(!child<QPushButton>("pushButton_setup")->isEnabled());
        child<CheckBoxWidget>("widget_readLicense")->setChecked(true);

        // Watch the progress: values, the page shown at 100 and the close button meanwhile.
        QList<int> values;
        QStringList pageAt100;
        bool shortcutBeforeFinish = false;
        bool closeEnabledDuringCopy = false;
        bool runEnabledAt100 = true;
        const QString desktopFile = desktopDir() + QStringLiteral("/演示 程序.desktop");
        connect(child<ProgressBarWidget>("widget_progressBar"), &ProgressBarWidget::valueChanged,
                widget, [&](int v) {
                    values << v;
                    closeEnabledDuringCopy |= frame()->isCloseButtonEnabled();
                    if (v == 100 && pageAt100.isEmpty()) {
                        runEnabledAt100 = child<QPushButton>("pushButton_run")->isEnabled();
                        pageAt100 << currentPage();
                        shortcutBeforeFinish = QFileInfo::exists(desktopFile);
                    }
                });
        clickInstall();
        QCOMPARE(values, (QList<int>{25, 50, 75, 100, 100}));
        QCOMPARE(pageAt100, QStringList{"page_finish"});
        QVERIFY(!shortcutBeforeFinish);
        QVERIFY(!closeEnabledDuringCopy);
        QVERIFY(!runEnabledAt100);
        QVERIFY(child<QPushButton>("pushButton_run")->isEnabled());
        QVERIFY(frame()->isCloseButtonEnabled());
        QCOMPARE(child<QLabel>("label_progress")->text(), QStringLiteral("正在安装 100%"));
        QCOMPARE(child<QLabel>("label_finishText")->text(),
                 QStringLiteral("演示 程序安装成功，赶快体验吧！"));

        const QStringList installed = {installPath + "/App", installPath + "/LICENSE.txt",
                                       installPath + "/lib/data.bin", installPath + "/uninstall"};
        QCOMPARE(widget->installedFiles(), installed);
        for (const QString &f : installed)
            QVERIFY2(log().contains(QStringLiteral("安装：%1 成功").arg(f)), qPrintable(log()));
        QCOMPARE(QFileInfo(installPath + "/App").permissions(),
                 QFileInfo(appFolder + "/App").permissions());
        QVERIFY(QFileInfo(installPath + "/App").isExecutable());
        QCOMPARE(readText(installPath + "/lib/data.bin").size(),
                 2047 - script.size() - licence.size() - uninstaller.size());
        QVERIFY(QFileInfo(installPath + "/uninstall").isExecutable());
        QVERIFY(!QFileInfo::exists(installPath + "/install.dat"));
        QVERIFY(!QFileInfo::exists(installPath + "/Pavane"));

        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(installPath + "/uninstall.dat", u));
        QCOMPARE(u.appName, QString("App"));
        QCOMPARE(u.displayName, QStringLiteral("演示 程序"));
        QCOMPARE(u.installPath, installPath);
        QCOMPARE(u.desktopShortcut, desktopFile);
        QCOMPARE(u.startMenuShortcut, appsDir() + QStringLiteral("/演示 程序.desktop"));
        QVERIFY(u.taskBarShortcut.isEmpty());
        QCOMPARE(u.installedFiles, installed);

        IID::UnstallRegConfig c;
        QVERIFY(IID::ReadUnstallRegConfig("App", c));
        QCOMPARE(c.exePath, installPath + "/App");
        QCOMPARE(c.displayName, QStringLiteral("演示 程序"));
        QCOMPARE(c.regText1, QString("1.2.3"));
        QCOMPARE(c.regText2, QString("Maker"));
        QCOMPARE(c.regText3, QString("r3"));
        QCOMPARE(c.installPath, installPath);
        QCOMPARE(c.uninstallPath, installPath + "/uninstall");
        QCOMPARE(c.sizeKB, 1);
        QVERIFY(c.extra1.isEmpty() && c.extra2.isEmpty() && c.extra3.isEmpty() &&
                c.extra4.isEmpty());

        // Launchers a Linux desktop accepts, starting the installed program.
        for (const QString &launcher : {u.desktopShortcut, u.startMenuShortcut}) {
            const QString text = readText(launcher);
            QVERIFY2(text.contains("Exec=" + installPath + "/App\n"), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Name=演示 程序\n")));
            const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
            if (validator.isEmpty())
                QSKIP("desktop-file-validate is not installed");
            QProcess v;
            v.start(validator, {launcher});
            QVERIFY(v.waitForFinished(30000));
            QVERIFY2(v.exitCode() == 0, v.readAllStandardOutput().constData());
        }
        QVERIFY(QFileInfo(u.desktopShortcut).isExecutable());

        // "立即体验" starts the program with exactly one argument and closes the installer.
        QTest::mouseClick(child<QPushButton>("pushButton_run"), Qt::LeftButton);
        QTRY_COMPARE(readText(out), QString("1\n--first-run\n"));
        QCOMPARE(frame(), nullptr);
    }

    void runWithoutArgument()
    {
        const QString out = tmp->filePath("ran.txt");
        open(makePackage("pkg", data(), {{"App", recorderScript(out)}}));
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        QTest::mouseClick(child<QPushButton>("pushButton_run"), Qt::LeftButton);
        QTRY_COMPARE(readText(out), QString("0\n"));
        QCOMPARE(frame(), nullptr);
    }

    void runFailureKeepsInstallerOpen()
    {
        open(makePackage("pkg", data(), {{"readme.txt", "no program"}}));
        clickInstall();
        QTest::mouseClick(child<QPushButton>("pushButton_run"), Qt::LeftButton);
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("运行程序错误"));
        QCOMPARE(VeskDialogSeam::last().text, QStringLiteral("无法执行该程序，请手动执行。"));
        QVERIFY(frame() != nullptr);
    }

    void emptyPackage()
    {
        open(makePackage("pkg", data(), {}));
        QVERIFY(widget->sourceFiles().isEmpty());
        QList<int> values;
        connect(child<ProgressBarWidget>("widget_progressBar"), &ProgressBarWidget::valueChanged,
                widget, [&](int v) { values << v; });
        clickInstall();
        QCOMPARE(values, QList<int>{100});
        QCOMPARE(currentPage(), QString("page_finish"));
        const QString installPath = tmp->filePath("target/App");
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(installPath + "/uninstall.dat", u));
        QVERIFY(u.installedFiles.isEmpty());
        QVERIFY(QFileInfo::exists(u.desktopShortcut));
        QVERIFY(QFileInfo::exists(u.startMenuShortcut));
        IID::UnstallRegConfig c;
        QVERIFY(IID::ReadUnstallRegConfig("App", c));
        QCOMPARE(c.sizeKB, 0);
    }

    void onlyDesktopShortcut()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        child<CheckBoxWidget>("widget_setupLink")->setChecked(false);
        clickInstall();
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(tmp->filePath("target/App/uninstall.dat"), u));
        QCOMPARE(u.desktopShortcut, desktopDir() + QStringLiteral("/演示程序.desktop"));
        QVERIFY(QFileInfo::exists(u.desktopShortcut));
        QVERIFY(u.startMenuShortcut.isEmpty());
        QVERIFY(u.taskBarShortcut.isEmpty());
        QVERIFY(!QFileInfo::exists(appsDir() + QStringLiteral("/演示程序.desktop")));
        QCOMPARE(VeskDialogSeam::count("critical"), 0);
    }

    void taskbarFailureIsReported()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        child<CheckBoxWidget>("widget_deskLink")->setChecked(false);
        child<CheckBoxWidget>("widget_setupLink")->setChecked(false);
        child<CheckBoxWidget>("widget_taskBarLink")->setChecked(true);
        clickInstall();
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("错误"));
        // With the platform's reason.
        QCOMPARE(VeskDialogSeam::last().text,
                 QStringLiteral("创建任务栏快捷方式失败！此桌面没有放任务栏快捷方式的标准位置"));
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(tmp->filePath("target/App/uninstall.dat"), u));
        QVERIFY(u.desktopShortcut.isEmpty() && u.startMenuShortcut.isEmpty() &&
                u.taskBarShortcut.isEmpty());
    }

    void copyFailure_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<bool>("blockerIsFolder");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("notWritten");
        QTest::newRow("target folder under a regular file")
            << "sub" << false << "sub/c.txt" << QStringList{"a.txt", "b.txt"}
            << QStringList{"z.txt"};
        QTest::newRow("folder in place of the file")
            << "b.txt" << true << "b.txt" << QStringList{"a.txt"} << QStringList{"sub", "z.txt"};
    }
    void copyFailure()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, blockerIsFolder);
        QFETCH(QString, failing);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, notWritten);
        const QString target = tmp->filePath("target/App");
        if (blockerIsFolder)
            QVERIFY(QDir().mkpath(target + "/" + blocker));
        else
            QVERIFY(writeFile(target + "/" + blocker, "a regular file"));
        VeskDialogSeam::pushAnswer(1); // install over the folder
        open(makePackage("pkg", data(),
                         {{"a.txt", "a"}, {"b.txt", "b"}, {"sub/c.txt", "c"}, {"z.txt", "z"}}));
        QCOMPARE(VeskDialogSeam::count("questionText"), 1);
        clickInstall();
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("安装失败"));
        // The message says why, naming the entry in the way.
        const QStringList says = VeskDialogSeam::last().text.split('\n');
        QCOMPARE(says.size(), 2);
        QCOMPARE(says.first(), QStringLiteral("无法拷贝文件到安装路径下！"));
        QVERIFY2(says.last().endsWith(target + "/" + blocker), qPrintable(says.last()));
        QVERIFY2(log().contains(QStringLiteral("安装：%1/%2 失败").arg(target, failing)),
                 qPrintable(log()));
        for (const QString &f : kept)
            QVERIFY(QFileInfo::exists(target + "/" + f));
        // The copy stops at the failing file: nothing after it is written.
        for (const QString &f : notWritten)
            QVERIFY2(!QFileInfo::exists(target + "/" + f), qPrintable(f));
        // What landed is recorded, in a record marked as not complete, so that the
        // uninstaller or another run can finish; no launcher or registration is made.
        IID::UninstallData journal;
        QVERIFY(IID::LoadUninstallData(target + "/uninstall.dat", journal));
        QVERIFY(!journal.complete);
        for (const QString &f : kept)
            QVERIFY2(journal.installedFiles.contains(target + "/" + f), qPrintable(f));
        for (const QString &f : notWritten)
            QVERIFY2(!journal.installedFiles.contains(target + "/" + f), qPrintable(f));
        QVERIFY(!QFileInfo::exists(IID::regConfigPath("App")));
        QVERIFY(!QFileInfo::exists(desktopDir() + QStringLiteral("/演示程序.desktop")));
        QCOMPARE(currentPage(), QString("page_setup"));
        QVERIFY(frame()->isCloseButtonEnabled());
    }

    void installPathCannotBeCreated()
    {
        QVERIFY(writeFile(tmp->filePath("plain"), "file"));
        open(makePackage("pkg", data(tmp->filePath("plain")), {{"App", "x"}}));
        QCOMPARE(widget->installData().installPath, tmp->filePath("plain/App"));
        clickInstall();
        QCOMPARE(VeskDialogSeam::last().title, QStringLiteral("安装失败"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QStringLiteral("无法创建安装目录 %1（%2 不是文件夹）")
                     .arg(tmp->filePath("plain/App"), tmp->filePath("plain")));
        QCOMPARE(currentPage(), QString("page_setup"));
        QVERIFY(frame()->isCloseButtonEnabled());
    }

    // File names are shown as they are: neither taken for markup nor shown escaped.
    void logShowsNamesAsTheyAre()
    {
        open(makePackage("pkg", data(), {{"R&D.txt", "a"}, {"<b>bold</b>.txt", "b"}}));
        clickInstall();
        const QString target = tmp->filePath("target/App");
        for (const char *f : {"R&D.txt", "<b>bold</b>.txt"})
            QVERIFY2(log().contains(QStringLiteral("安装：%1/%2 成功").arg(target, f)),
                     qPrintable(log()));
    }

    // The pauses after the files are slept in the event loop, a frame's worth at a time: the
    // window blocks in it and wakes about once per file, where a pause spun out per file
    // never blocks and wakes it twice per file or more.
    void pausesAreSlept()
    {
        const int count = 60;
        QMap<QString, QByteArray> files;
        for (int i = 0; i < count; ++i)
            files.insert(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')), "x");
        open(makePackage("pkg", data(), files));
        int blocks = 0;
        int wakes = 0;
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        const auto blocked =
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] { ++blocks; });
        const auto woken = connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
        clickInstall();
        disconnect(blocked);
        disconnect(woken);
        QCOMPARE(widget->installedFiles().size(), count);
        QCOMPARE(currentPage(), QString("page_finish"));
        const QString seen = QStringLiteral("blocked %1, woken %2").arg(blocks).arg(wakes);
        QVERIFY2(blocks >= count / 4, qPrintable(seen));
        QVERIFY2(wakes <= count * 3 / 2, qPrintable(seen));
    }

    // The log gathers its lines while it is hidden; shown during the copy, it holds every
    // line so far at once.
    void hiddenLogShownDuringTheCopy()
    {
        QMap<QString, QByteArray> files;
        for (int i = 0; i < 8; ++i)
            files.insert(QStringLiteral("f%1.txt").arg(i), "x");
        open(makePackage("pkg", data(), files));
        const QString target = tmp->filePath("target/App");
        QString shownAt50;
        connect(child<ProgressBarWidget>("widget_progressBar"), &ProgressBarWidget::valueChanged,
                widget, [&](int v) {
                    if (v == 50 && shownAt50.isNull()) {
                        child<QPushButton>("pushButton_detail")->click();
                        shownAt50 = log();
                    }
                });
        clickInstall();
        QVERIFY(!child<QTextBrowser>("textBrowser_setupInfo")->isHidden());
        // The fourth file's line follows its progress, so three are in.
        QCOMPARE(shownAt50, QStringLiteral("安装：%1/f0.txt 成功\n安装：%1/f1.txt 成功\n安装：%1/"
                                           "f2.txt 成功")
                                .arg(target));
        for (int i = 0; i < 8; ++i)
            QVERIFY2(log().contains(QStringLiteral("安装：%1/f%2.txt 成功").arg(target).arg(i)),
                     qPrintable(log()));
    }

    void vanishedSource()
    {
        const QString pkg =
            makePackage("pkg", data(), {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
        open(pkg);
        QVERIFY(QFile::remove(pkg + "/b.txt"));
        QList<int> values;
        connect(child<ProgressBarWidget>("widget_progressBar"), &ProgressBarWidget::valueChanged,
                widget, [&](int v) { values << v; });
        clickInstall();
        const QString target = tmp->filePath("target/App");
        QCOMPARE(values, (QList<int>{33, 66, 100, 100}));
        QVERIFY(log().contains(QStringLiteral("安装：%1/b.txt 跳过，源文件已不存在").arg(target)));
        QVERIFY(!log().contains(QStringLiteral("安装：%1/b.txt 成功").arg(target)));
        QVERIFY(log().contains(QStringLiteral("安装：%1/c.txt 成功").arg(target)));
        QCOMPARE(widget->installedFiles(), (QStringList{target + "/a.txt", target + "/c.txt"}));
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(target + "/uninstall.dat", u));
        QCOMPARE(u.installedFiles, widget->installedFiles());
        QCOMPARE(currentPage(), QString("page_finish"));
    }

    void scanSkipsInstallerAndHidden()
    {
        const QString pkg = makePackage("pkg", data(),
                                        {{"App", "x"},
                                         {".hidden", "h"},
                                         {"deep/er/Pavane", "the app's own"},
                                         {"deep/er/file", "12"},
                                         {"lib/install.dat", "the app's data"}});
        QVERIFY(QDir().mkpath(pkg + "/emptyFolder"));
        qint64 total = 0;
        const QStringList files = Pavane::MainWidget::listFiles(pkg, &total);
        // Only the package's own installer and description, at its top, are left out.
        QCOMPARE(files, (QStringList{pkg + "/App", pkg + "/deep/er/Pavane", pkg + "/deep/er/file",
                                     pkg + "/lib/install.dat"}));
        QCOMPARE(total, qint64(1 + 13 + 2 + 14));
    }

    void launcherIconFromPackagingTool()
    {
        const QString appFolder = tmp->filePath("src/App");
        QVERIFY(writeExecutable(appFolder + "/App", "#!/bin/sh\n"));
        QVERIFY(QPixmap(":/resource/image/app.ico").save(tmp->filePath("logo.png")));
        const QString pkg = tmp->filePath("pkg");
        QProcess tool;
        // A target with a space and Chinese in it must still give valid launchers.
        const QString parent = tmp->filePath(QStringLiteral("My Programs/程序"));
        tool.start(VESK_BIN_DIR "/mkpackage",
                   {"--install-path", parent, "--icon", tmp->filePath("logo.png"), appFolder, pkg});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QVERIFY(QFileInfo::exists(pkg + "/App.png"));
        IID::InstallData d;
        QVERIFY(IID::LoadInstallData(pkg + "/install.dat", d));
        QCOMPARE(d.displayName, QString("App")); // defaults to the app name
        QVERIFY(d.licenseFile.isEmpty());

        open(pkg);
        clickInstall();
        const QString installPath = parent + "/App";
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(installPath + "/uninstall.dat", u));
        const QString text = readText(u.desktopShortcut);
        QVERIFY2(text.contains("Icon=" + installPath + "/App.png\n"), qPrintable(text));
        QVERIFY2(text.contains("Exec=\"" + installPath + "/App\"\n"), qPrintable(text));
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QProcess v;
        v.start(validator, {u.desktopShortcut, u.startMenuShortcut});
        QVERIFY(v.waitForFinished(30000));
        QVERIFY2(v.exitCode() == 0, v.readAllStandardOutput().constData());
    }

    void packagingToolRefusesBadInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("app name with a separator") << QStringList{"--app-name", "../x"};
        QTest::newRow("package inside the app folder") << QStringList{"INSIDE"};
        QTest::newRow("icon of another kind") << QStringList{"--icon", "ICON_TXT"};
    }
    void packagingToolRefusesBadInput()
    {
        QFETCH(QStringList, args);
        const QString appFolder = tmp->filePath("src/App");
        QVERIFY(writeFile(appFolder + "/App", "x"));
        QVERIFY(writeFile(tmp->filePath("icon.txt"), "x"));
        QString pkg = tmp->filePath("pkg");
        args.replaceInStrings("ICON_TXT", tmp->filePath("icon.txt"));
        if (args.contains("INSIDE")) {
            args.clear();
            pkg = appFolder + "/pkg";
        }
        QProcess tool;
        tool.start(VESK_BIN_DIR "/mkpackage", args + QStringList{appFolder, pkg});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(!tool.readAllStandardError().isEmpty());
        QVERIFY(!QFileInfo::exists(pkg + "/install.dat"));
    }

    // The packaging tool keeps links as links, modes and times, and refuses a link that
    // leaves the application folder before it writes anything.
    void packagingToolKeepsLinks()
    {
        const QString appFolder = tmp->filePath("src/App");
        QVERIFY(writeExecutable(appFolder + "/App", "#!/bin/sh\n"));
        QVERIFY(writeFile(appFolder + "/plugins-5.15/p.so", "plugin"));
        QVERIFY(writeFile(appFolder + "/readonly.txt", "ro"));
        QVERIFY(QFile::setPermissions(appFolder + "/readonly.txt",
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
        {
            QFile f(appFolder + "/plugins-5.15/p.so");
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::link("plugins-5.15", appFolder + "/plugins-current"));
        QVERIFY(QDir().mkpath(appFolder + "/bin"));
        QVERIFY(QFile::link("..", appFolder + "/bin/up"));
        QVERIFY(QFile::link("gone.txt", appFolder + "/dangling"));
        const QString pkg = tmp->filePath("pkg");
        QProcess tool;
        tool.start(VESK_BIN_DIR "/mkpackage", {appFolder, pkg});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        for (const char *l : {"plugins-current", "bin/up", "dangling"}) {
            QVERIFY2(QFileInfo(pkg + "/" + l).isSymLink(), l);
            QCOMPARE(QFileInfo(pkg + "/" + l).symLinkTarget(),
                     QFileInfo(appFolder + "/" + l).symLinkTarget().replace(appFolder, pkg));
        }
        const QFile::Permissions modeBits(0x7077);
        QCOMPARE(QFileInfo(pkg + "/readonly.txt").permissions() & modeBits,
                 QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(QFileInfo(pkg + "/plugins-5.15/p.so").lastModified(), old);
        QVERIFY(QFileInfo(pkg + "/plugins-5.15").isDir() &&
                !QFileInfo(pkg + "/plugins-5.15").isSymLink());
    }

    void packagingToolRefusesOutwardLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("to /etc") << "etc"
                                 << "/etc";
        QTest::newRow("to the parent") << "up"
                                       << "..";
        QTest::newRow("dangling, outside") << "lib/gone"
                                           << "../../gone";
    }
    void packagingToolRefusesOutwardLinks()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        const QString appFolder = tmp->filePath("src/App");
        QVERIFY(writeFile(appFolder + "/App", "x"));
        QVERIFY(writeFile(appFolder + "/lib/a.so", "a"));
        QVERIFY(QFile::link(target, appFolder + "/" + name));
        const QString pkg = tmp->filePath("out/pkg");
        QProcess tool;
        tool.start(VESK_BIN_DIR "/mkpackage", {appFolder, pkg});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(err.contains(name + " -> " + target), qPrintable(err));
        // Nothing was written: no package, no half-built one under another name.
        QCOMPARE(QDir(tmp->filePath("out"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void secondStartExitsAtOnce()
    {
        const QString pkg = makePackage("pkg", data(), {{"App", "x"}});
        QVERIFY(QFile::remove(pkg + "/Pavane"));
        QVERIFY(QFile::copy(VESK_BIN_DIR "/Pavane", pkg + "/Pavane"));
        const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()));
        const QStringList locksBefore = runtime.entryList({"*.lock"}, QDir::Files);
        QProcess first;
        first.start(pkg + "/Pavane", QStringList());
        QVERIFY(first.waitForStarted());
        // The first instance holds its key once its lock file is there.
        QTRY_VERIFY_WITH_TIMEOUT(
            runtime.entryList({"*.lock"}, QDir::Files).size() > locksBefore.size(), 10000);
        QProcess second;
        second.start(pkg + "/Pavane", QStringList());
        const bool ended = second.waitForFinished(20000);
        if (!ended)
            second.kill();
        QVERIFY(ended);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }

    // "清空安装" removes what an earlier installation of this application recorded, and
    // nothing else; any doubt keeps every file and says so.
    void cleanInstall_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("cleaned");
        QTest::addColumn<QString>("because");
        QTest::newRow("earlier installation only") << "record" << true << "";
        QTest::newRow("no record") << "none" << false << QStringLiteral("没有 App 此前安装的记录");
        QTest::newRow("record of another application")
            << "other" << false << QStringLiteral("没有 App 此前安装的记录");
        QTest::newRow("user's files beside the installation")
            << "user" << false
            << QStringLiteral("以下文件将保留，可以选择覆盖安装：\nprojects/mine.pro");
        QTest::newRow("record without the user's files of the listed folder")
            << "listedFolder" << false
            << QStringLiteral("以下文件将保留，可以选择覆盖安装：\nlib/user.txt");
    }
    void cleanInstall()
    {
        QFETCH(QString, setup);
        QFETCH(bool, cleaned);
        QFETCH(QString, because);
        const QString target = tmp->filePath("target/App");
        IID::UninstallData record;
        record.appName = setup == "other" ? "Other" : "App";
        for (const char *f : {"App", "lib/old.so", "lib/deep/older.so"}) {
            QVERIFY(writeFile(target + "/" + f, "old"));
            record.installedFiles << target + "/" + f;
        }
        if (setup == "user")
            QVERIFY(writeFile(target + "/projects/mine.pro", "TEMPLATE = app\n"));
        if (setup == "listedFolder")
            QVERIFY(writeFile(target + "/lib/user.txt", "mine"));
        if (setup != "none")
            QVERIFY(IID::SaveUninstallData(target + "/uninstall.dat", record));
        VeskDialogSeam::pushAnswer(2);
        if (!cleaned) {
            VeskDialogSeam::pushAnswer(int(QMessageBox::Ok));
            VeskDialogSeam::pushAnswer(1); // asked again after a refusal: install over
        }
        open(makePackage("pkg", data(tmp->filePath("target")), {{"App", "x"}, {"new.txt", "n"}}));
        const QList<VeskDialogSeam::Record> asked = VeskDialogSeam::records();
        QCOMPARE(asked.first().kind, QString("questionText"));
        QVERIFY(asked.first().text.contains(target));
        if (cleaned) {
            QCOMPARE(VeskDialogSeam::count("questionText"), 1);
            QCOMPARE(VeskDialogSeam::count("critical"), 0);
            // Nothing goes before "一键安装": closing the window now keeps the installation.
            for (const QString &f : record.installedFiles)
                QVERIFY(QFileInfo::exists(f));
        } else {
            QCOMPARE(VeskDialogSeam::count("questionText"), 2);
            QCOMPARE(asked.at(1).kind, QString("critical"));
            QCOMPARE(asked.at(1).title, QStringLiteral("无法清空安装"));
            QVERIFY2(asked.at(1).text.startsWith(QStringLiteral("不能清空 %1：").arg(target)),
                     qPrintable(asked.at(1).text));
            QVERIFY2(asked.at(1).text.contains(because), qPrintable(asked.at(1).text));
            for (const QString &f : record.installedFiles)
                QVERIFY(QFileInfo::exists(f));
        }
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        QCOMPARE(readText(target + "/App"), QString("x"));
        QCOMPARE(readText(target + "/new.txt"), QString("n"));
        if (cleaned)
            QVERIFY(!QFileInfo::exists(target + "/lib")); // emptied folders went too
        if (setup == "user")
            QCOMPARE(readText(target + "/projects/mine.pro"), QString("TEMPLATE = app\n"));
        if (setup == "listedFolder")
            QCOMPARE(readText(target + "/lib/user.txt"), QString("mine"));
    }

    // "清空安装" chosen, then the window closed without installing: nothing was removed and
    // the registration still names a folder that holds the installation.
    void cleanChoiceWaitsForInstall()
    {
        const QString target = tmp->filePath("target/App");
        IID::UninstallData record;
        record.appName = "App";
        for (const char *f : {"App", "lib/old.so"}) {
            QVERIFY(writeFile(target + "/" + f, "old"));
            record.installedFiles << target + "/" + f;
        }
        QVERIFY(IID::SaveUninstallData(target + "/uninstall.dat", record));
        VeskDialogSeam::pushAnswer(2);
        open(makePackage("pkg", data(tmp->filePath("target")), {{"App", "x"}}));
        QCOMPARE(VeskDialogSeam::count("questionText"), 1);
        RoundedWidget::CloseRWidget("MainWidget", true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &f : record.installedFiles)
            QCOMPARE(readText(f), QString("old"));
        QVERIFY(QFileInfo::exists(target + "/uninstall.dat"));
    }

    // A home folder named like the application holding the user's projects is never
    // cleaned, even with a record that lists them.
    void cleanInstallNeverTouchesHome()
    {
        const QString home = QDir::homePath();
        IID::InstallData d = data(QFileInfo(home).path());
        d.appName = QFileInfo(home).fileName();
        IID::UninstallData record;
        record.appName = d.appName;
        QVERIFY(writeFile(home + "/Fendrel/project.pro", "TEMPLATE = app\n"));
        record.installedFiles << home + "/Fendrel/project.pro";
        QVERIFY(IID::SaveUninstallData(home + "/uninstall.dat", record));
        open(makePackage("pkg", d, {{"x.txt", "x"}}));
        // The home folder is never taken as the install folder: nothing is asked or cleaned.
        QVERIFY(widget->installData().installPath != home);
        QCOMPARE(VeskDialogSeam::count("questionText"), 0);
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QVERIFY(VeskDialogSeam::last().text.contains(QStringLiteral("主目录")));
        QVERIFY(!child<QPushButton>("pushButton_setup")->isEnabled());
        QCOMPARE(readText(home + "/Fendrel/project.pro"), QString("TEMPLATE = app\n"));
        QVERIFY(QFileInfo::exists(home + "/uninstall.dat"));
    }

    void invalidDescription_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("sentence");
        const QString unreadable =
            QStringLiteral("安装包信息无效：install.dat 无法读取或内容有误，无法安装。");
        QTest::newRow("missing") << QByteArray()
                                 << QStringLiteral(
                                        "安装包信息无效：找不到 install.dat，无法安装。");
        QTest::newRow("not a description") << QByteArray("garbage\n") << unreadable;
        QTest::newRow("empty appName")
            << QByteArray("[InstallData]\nappName=\ninstallPath=/tmp\n") << unreadable;
        QTest::newRow("50 MB line") << QByteArray("[InstallData]\nappName=App\ndisplayName=") +
                                           QByteArray(50 * 1024 * 1024, 'x') + "\n"
                                    << unreadable;
    }
    void invalidDescription()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, sentence);
        const QString pkg = makePackage("pkg", data(), {{"App", "x"}});
        QVERIFY(QFile::remove(pkg + "/install.dat"));
        if (!content.isNull())
            QVERIFY(writeFile(pkg + "/install.dat", content));
        QVERIFY(QDir().mkpath(tmp->filePath("Apps/old")));
        open(pkg);
        auto *label = child<QLabel>("label_packageProblem");
        QCOMPARE(label->text(), sentence);
        QVERIFY(!label->isHidden());
        QCOMPARE(frame()->title(), QStringLiteral("安装 - "));
        auto *button = child<QPushButton>("pushButton_setup");
        QVERIFY(!button->isEnabled());
        // Neither a typed folder nor the licence box makes it installable; a folder that is
        // not empty is not asked about (nothing is ever removed for such a package).
        enterPath(tmp->filePath("Apps"));
        QVERIFY(!button->isEnabled());
        child<CheckBoxWidget>("widget_readLicense")->setChecked(false);
        child<CheckBoxWidget>("widget_readLicense")->setChecked(true);
        QVERIFY(!button->isEnabled());
        QCOMPARE(VeskDialogSeam::count("questionText"), 0);
        QVERIFY(QFileInfo(tmp->filePath("Apps/old")).isDir());
    }

    void validDescriptionShowsNoProblem()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        QVERIFY(child<QLabel>("label_packageProblem")->isHidden());
        QVERIFY(widget->packageProblem().isEmpty());
    }

    // Links are installed as links (never followed), times and modes are kept.
    void linksInstalledAsLinks()
    {
        const QString pkg =
            makePackage("pkg", data(), {{"App", "x"}, {"plugins-5.15/p.so", "plugin"}});
        QVERIFY(QFile::link("plugins-5.15", pkg + "/plugins-current"));
        QVERIFY(QDir().mkpath(pkg + "/bin"));
        QVERIFY(QFile::link("..", pkg + "/bin/up"));
        QVERIFY(QFile::link("missing.txt", pkg + "/dangling"));
        QVERIFY(QFile::setPermissions(pkg + "/plugins-5.15/p.so",
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
        QFile f(pkg + "/App");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        f.close();
        open(pkg);
        QVERIFY(widget->packageProblem().isEmpty());
        QCOMPARE(widget->sourceFiles(),
                 (QStringList{pkg + "/App", pkg + "/bin/up", pkg + "/dangling",
                              pkg + "/plugins-5.15/p.so", pkg + "/plugins-current"}));
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        const QString target = tmp->filePath("target/App");
        QCOMPARE(QFile::symLinkTarget(target + "/plugins-current"), target + "/plugins-5.15");
        QVERIFY(QFileInfo(target + "/plugins-current").isSymLink());
        QVERIFY(QFileInfo(target + "/bin/up").isSymLink());
        QVERIFY(QFileInfo(target + "/dangling").isSymLink());
        QVERIFY(!QFileInfo::exists(target + "/bin/up/install.dat"));
        QCOMPARE(QFileInfo(target + "/App").lastModified(), old);
        // The owner, group and other bits (the "user" ones say what this process may do).
        const QFile::Permissions modeBits(0x7077);
        QCOMPARE(QFileInfo(target + "/plugins-5.15/p.so").permissions() & modeBits,
                 QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(widget->installedFiles().contains(target + "/plugins-current"));
    }

    void outwardLinkRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("to /etc") << "etc"
                                 << "/etc";
        QTest::newRow("to the package's parent") << "up"
                                                 << "..";
    }
    void outwardLinkRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        const QString pkg = makePackage("pkg", data(), {{"App", "x"}});
        QVERIFY(QFile::link(target, pkg + "/" + name));
        open(pkg);
        const QString problem = widget->packageProblem();
        QVERIFY2(problem.startsWith(QStringLiteral("安装包中有指向安装包之外的链接，无法安装：")),
                 qPrintable(problem));
        QVERIFY2(problem.contains(name + " -> "), qPrintable(problem));
        QCOMPARE(child<QLabel>("label_packageProblem")->text(), problem);
        QVERIFY(!child<QPushButton>("pushButton_setup")->isEnabled());
        child<CheckBoxWidget>("widget_readLicense")->setChecked(true);
        QVERIFY(!child<QPushButton>("pushButton_setup")->isEnabled());
        QVERIFY(!QFileInfo::exists(tmp->filePath("target/App")));
    }

    // The folder name is added when editing ends, not after every key.
    void typedPath_data()
    {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Return") << true;
        QTest::newRow("focus leaves the field") << false;
    }
    void typedPath()
    {
        QFETCH(bool, byReturn);
        open(makePackage("pkg", data(), {{"App", "x"}}));
        QLineEdit *edit = child<FilePathWidget>("lineEdit_installPath")->lineEdit();
        edit->clear();
        const QString typed = tmp->filePath("opt/x");
        QVERIFY(QDir().mkpath(tmp->filePath("opt")));
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        if (byReturn) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(edit, &out);
        }
        QCOMPARE(edit->text(), typed + "/App");
        QCOMPARE(widget->installData().installPath, typed + "/App");
    }

    // What the field shows is where the install goes; a path that cannot be used is refused.
    void installUsesShownPath()
    {
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "L"));
        d.licenseFile = "license.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        auto *button = child<QPushButton>("pushButton_setup");
        auto *licence = child<CheckBoxWidget>("widget_readLicense");
        QLineEdit *edit = child<FilePathWidget>("lineEdit_installPath")->lineEdit();
        edit->setText("relative/folder");
        licence->setChecked(true);
        QVERIFY(!button->isEnabled());
        // Typed but not confirmed: pressing the button takes the field as it is.
        const QString shown = tmp->filePath("chosen");
        edit->setText(shown);
        QVERIFY(button->isEnabled());
        clickInstall();
        QCOMPARE(widget->installData().installPath, shown + "/App");
        QCOMPARE(readText(shown + "/App/App"), QString("x"));
        QVERIFY(!QFileInfo::exists(tmp->filePath("target/App")));
    }

    void taskbarBoxNotOffered()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        auto *box = child<CheckBoxWidget>("widget_taskBarLink");
        QVERIFY(!box->isEnabled());
        QVERIFY(!box->isChecked());
        // A box that can never be ticked is not offered at all.
        QVERIFY(box->isHidden());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        clickInstall();
        QCOMPARE(VeskDialogSeam::count("critical"), 0);
    }

    // The space shown is what the user may write (df's "Avail"), not the volume's free blocks.
    void freeSpaceIsAvailableSpace()
    {
        struct statvfs vfs;
        QVERIFY(::statvfs(QFile::encodeName(tmp->path()).constData(), &vfs) == 0);
        const qint64 available = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
        const qint64 freeBlocks = qint64(vfs.f_bfree) * qint64(vfs.f_frsize);
        const qint64 shown = Platform::freeSpace(tmp->filePath("not/yet/there"));
        // Other writers may change the numbers a little between the two questions.
        const qint64 slack = 64 * 1024 * 1024;
        QVERIFY2(qAbs(shown - available) < slack, qPrintable(QString::number(shown)));
        if (freeBlocks - available <= 2 * slack)
            QSKIP("this file system reserves no blocks: both numbers agree");
        QVERIFY(qAbs(shown - freeBlocks) > slack);
    }

    // Over an earlier installation each existing file is replaced whole (a new file renamed
    // over it: a second name of the old file keeps the old bytes); new files and folders are
    // written straight. The log shows one line per file, in order, as the copy went.
    void overwriteReplacesExistingFiles()
    {
        const QString target = tmp->filePath("target/App");
        QVERIFY(writeFile(target + "/App", "old program"));
        QVERIFY(writeFile(target + "/lib/a.so", "old a"));
        const QString keep = tmp->filePath("keep");
        QCOMPARE(::link(QFile::encodeName(target + "/App").constData(),
                        QFile::encodeName(keep).constData()),
                 0);
        VeskDialogSeam::pushAnswer(1); // "覆盖安装"
        const QString pkg = makePackage("pkg", data(tmp->filePath("target")),
                                        {{"App", "new program"},
                                         {"lib/a.so", "new a"},
                                         {"lib/sub/b.so", "b"},
                                         {"share/doc/c.txt", "c"}});
        open(pkg);
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        QCOMPARE(readText(target + "/App"), QString("new program"));
        QVERIFY(QFileInfo(target + "/App").isExecutable());
        QCOMPARE(readText(keep), QString("old program"));
        QCOMPARE(readText(target + "/lib/a.so"), QString("new a"));
        QCOMPARE(readText(target + "/lib/sub/b.so"), QString("b"));
        QCOMPARE(readText(target + "/share/doc/c.txt"), QString("c"));
        QCOMPARE(
            QDir(target + "/lib").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"a.so", "sub"}));
        QStringList expected;
        for (const char *f : {"App", "lib/a.so", "lib/sub/b.so", "share/doc/c.txt"})
            expected << QStringLiteral("安装：%1/%2 成功").arg(target, f);
        QStringList copyLines;
        for (const QString &line : log().split('\n')) {
            if (line.startsWith(QStringLiteral("安装：")))
                copyLines << line;
        }
        QCOMPARE(copyLines, expected);
        QCOMPARE(child<QTextBrowser>("textBrowser_setupInfo")->document()->blockCount(),
                 log().split('\n').size());
    }
    // Keyboard only: Tab goes down the page in order and reaches the licence link, Return
    // opens it and presses the focused "一键安装".
    void keyboardOnly()
    {
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "L"));
        d.licenseFile = "license.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        widget->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(widget->window()));
        auto *setup = child<QPushButton>("pushButton_setup");
        auto *licence = child<QLabel>("label_setupLicense");
        FilePathWidget *path = child<FilePathWidget>("lineEdit_installPath");
        const QList<QWidget *> expected{setup,
                                        child<CheckBoxWidget>("widget_readLicense")->focusProxy(),
                                        licence,
                                        path->lineEdit(),
                                        path->button(),
                                        child<CheckBoxWidget>("widget_deskLink")->focusProxy(),
                                        child<CheckBoxWidget>("widget_setupLink")->focusProxy()};
        // The install button is disabled until the licence is accepted: start at the box.
        child<CheckBoxWidget>("widget_readLicense")->setChecked(true);
        setup->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), setup);
        // One press of Tab reaches the link in its label, the next goes on.
        QList<QWidget *> seen{setup};
        for (int presses = 0; seen.size() < expected.size() && presses < 20; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != seen.last())
                seen << QApplication::focusWidget();
        }
        auto names = [](const QList<QWidget *> &list) {
            QStringList n;
            for (QWidget *w : list)
                n << (w ? QString("%1 %2").arg(w->metaObject()->className(), w->objectName())
                        : QString("none"));
            return n;
        };
        QCOMPARE(names(seen), names(expected));

        setup->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), setup);
        QTest::keyClick(setup, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), licence);
        QTest::keyClick(licence, Qt::Key_Return);
        QCOMPARE(currentPage(), QString("page_license"));
        QTest::mouseClick(child<QPushButton>("pushButton_return"), Qt::LeftButton);
        setup->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), setup);
        QTest::keyClick(setup, Qt::Key_Return);
        QCOMPARE(currentPage(), QString("page_finish"));
    }

    // Every control has a name (the path field its label's), every text reads at 4.5:1 in a
    // dark theme, the licence link too, on the first page and after the install.
    void windowNamedAndReadableInTheDark_data() { TestSupport::addLanguageRows(); }
    void windowNamedAndReadableInTheDark()
    {
        QFETCH(QString, lang);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        TestSupport::DarkFusion dark;
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "L"));
        d.licenseFile = "license.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        widget->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(
            child<FilePathWidget>("lineEdit_installPath")->lineEdit());
        QCOMPARE(field->text(QAccessible::Name),
                 lang == "en" ? QStringLiteral("Install location") : QStringLiteral("安装路径"));
        QStringList problems = TestSupport::readingProblems(frame());
        child<CheckBoxWidget>("widget_readLicense")->setChecked(true);
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        problems << TestSupport::readingProblems(frame());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Tab visits the controls of each page in the order they are read on screen.
    void tabFollowsTheScreen_data() { TestSupport::addLanguageRows(); }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, lang);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        IID::InstallData d = data();
        QVERIFY(writeFile(tmp->filePath("pkg/license.txt"), "L"));
        d.licenseFile = "license.txt";
        open(makePackage("pkg", d, {{"App", "x"}}));
        widget->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        QVERIFY(TestSupport::tabChain(frame()).size() >= 4);
        QStringList problems = TestSupport::keyboardProblems(frame());
        auto *pages = child<QStackedWidget>("stackedWidget");
        for (const char *page : {"page_license", "page_setup"}) {
            pages->setCurrentWidget(child<QWidget>(page));
            problems << TestSupport::keyboardProblems(frame());
        }
        pages->setCurrentWidget(child<QWidget>("page_home"));
        child<CheckBoxWidget>("widget_readLicense")->setChecked(true);
        clickInstall();
        QCOMPARE(currentPage(), QString("page_finish"));
        problems << TestSupport::keyboardProblems(frame());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The flat blue buttons draw no focus of their own: the focused one shows a ring.
    void focusedButtonShowsARing()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        widget->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        auto *setup = child<QPushButton>("pushButton_setup");
        QTRY_VERIFY(setup->isEnabled());
        child<FilePathWidget>("lineEdit_installPath")->lineEdit()->setFocus();
        QTRY_VERIFY(!setup->hasFocus());
        const QImage plain = setup->grab().toImage();
        setup->setFocus();
        QTRY_VERIFY(setup->hasFocus());
        QVERIFY(setup->grab().toImage() != plain);
    }

    // A font twice as large (as QT_FONT_DPI=192 gives) grows the buttons with their texts.
    void buttonsGrowWithTheFont()
    {
        const QFont saved = QApplication::font();
        QFont large = saved;
        large.setPointSizeF(saved.pointSizeF() * 2);
        QApplication::setFont(large);
        open(makePackage("pkg", data(), {{"App", "x"}}));
        QStringList cut;
        for (const char *name :
             {"pushButton_setup", "pushButton_return", "pushButton_detail", "pushButton_run"}) {
            auto *b = child<QPushButton>(name);
            if (b->width() < b->sizeHint().width() || b->height() < b->sizeHint().height())
                cut << QStringLiteral("%1 %2x%3 needs %4x%5")
                           .arg(name)
                           .arg(b->width())
                           .arg(b->height())
                           .arg(b->sizeHint().width())
                           .arg(b->sizeHint().height());
        }
        QApplication::setFont(saved);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void detailsToggleLog()
    {
        open(makePackage("pkg", data(), {{"App", "x"}}));
        clickInstall();
        auto *details = child<QPushButton>("pushButton_detail");
        QVERIFY(child<QTextBrowser>("textBrowser_setupInfo")->isHidden());
        details->click();
        QVERIFY(!child<QTextBrowser>("textBrowser_setupInfo")->isHidden());
        details->click();
        QVERIFY(child<QTextBrowser>("textBrowser_setupInfo")->isHidden());
    }
};

QTEST_MAIN(TstPavane)
#include "tst_pavane.moc"
