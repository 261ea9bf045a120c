// The install procedure's own library, linked here alone: it needs no widgets and no desktop
// libraries, and takes shortcuts and free space from the desktop it is handed.
#include "Pavane/packageinstall.h"
#include "Pavane/unattendedinstall.h"
#include "installerinfodata.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using IID = InstallerInfoData;
using namespace TestSupport;

namespace
{

// One shortcut maker as a row sets it up, with what it was asked.
struct FakeMaker {
    bool present = true;
    bool succeeds = true;
    QString file;
    QString why;
    QStringList calls; // "name|exe"
};

PackageInstall::Desktop::MakeShortcut makerOf(FakeMaker *fake)
{
    if (!fake->present)
        return {};
    return [fake](const QString &name, const QString &exe, QString *file, QString *why) {
        fake->calls << name + QLatin1Char('|') + exe;
        if (!fake->succeeds) {
            *why = fake->why;
            return false;
        }
        *file = fake->file;
        return true;
    };
}

} // namespace

class TstPavaneCore : public QObject
{
    Q_OBJECT

    QTemporaryDir *tmp = nullptr;

    QString target() const { return tmp->filePath("target/App"); }

    PackageInstall::Package package()
    {
        const QString dir = tmp->filePath("pkg");
        IID::InstallData d;
        d.appName = "App";
        d.displayName = QStringLiteral("演示程序");
        d.installPath = target();
        if (!writeTree(dir, {{"App", "#!/bin/sh\n"}, {"lib/a.so", "a"}, {"uninstall", "u"}}) ||
            !IID::SaveInstallData(dir + "/install.dat", d))
            QTest::qFail("cannot write the package", __FILE__, __LINE__);
        return PackageInstall::readPackage(dir);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        QVERIFY(QDir(IID::regConfigDir()).removeRecursively());
    }
    void cleanup()
    {
        PackageInstall::setDesktop({});
        PackageInstall::setFreeSpaceFunction({});
        delete tmp;
        tmp = nullptr;
    }

    // This program holds the whole procedure (the command-line install is run below), so
    // what it loads is what the library needs.
    void linksNoDesktopLibraries()
    {
        const QString ldd = QStandardPaths::findExecutable("ldd");
        if (ldd.isEmpty())
            QSKIP("ldd is not installed");
        QProcess p;
        p.start(ldd, {QCoreApplication::applicationFilePath()});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray libs = p.readAllStandardOutput();
        const QByteArray qt = "libQt" + QByteArray::number(QT_VERSION_MAJOR);
        QVERIFY2(libs.contains(qt + "Core"), libs.constData());
        for (const char *lib : {"Widgets", "Gui", "DBus"})
            QVERIFY2(!libs.contains(qt + lib), lib);
    }

    void shortcutsComeFromTheDesktop_data()
    {
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("problem");
        const QString file = "/launchers/App.desktop";
        QTest::newRow("desktop made") << int(PackageInstall::DesktopShortcut) << true << true
                                      << QString() << file << QString();
        QTest::newRow("menu made") << int(PackageInstall::StartMenuShortcut) << true << true
                                   << QString() << file << QString();
        QTest::newRow("menu fails with its reason")
            << int(PackageInstall::StartMenuShortcut) << true << false << "disk full" << QString()
            << QStringLiteral("创建应用程序菜单快捷方式失败！disk full");
        QTest::newRow("taskbar fails without a reason")
            << int(PackageInstall::TaskBarShortcut) << true << false << QString() << QString()
            << QStringLiteral("创建任务栏快捷方式失败！");
        // A program that hands in no desktop never has a shortcut counted as made.
        QTest::newRow("no desktop handed in")
            << int(PackageInstall::DesktopShortcut) << false << false << QString() << QString()
            << QStringLiteral("创建桌面快捷方式失败！此程序无法创建快捷方式。");
    }
    void shortcutsComeFromTheDesktop()
    {
        QFETCH(int, shortcut);
        QFETCH(bool, present);
        QFETCH(bool, succeeds);
        QFETCH(QString, why);
        QFETCH(QString, recorded);
        QFETCH(QString, problem);
        FakeMaker fake;
        fake.present = present;
        fake.succeeds = succeeds;
        fake.file = "/launchers/App.desktop";
        fake.why = why;
        FakeMaker unused;
        PackageInstall::Desktop desktop;
        desktop.desktopShortcut =
            makerOf(shortcut == PackageInstall::DesktopShortcut ? &fake : &unused);
        desktop.startMenuShortcut =
            makerOf(shortcut == PackageInstall::StartMenuShortcut ? &fake : &unused);
        desktop.taskBarShortcut =
            makerOf(shortcut == PackageInstall::TaskBarShortcut ? &fake : &unused);
        PackageInstall::setDesktop(desktop);

        const PackageInstall::Package p = package();
        QVERIFY2(p.problem.isEmpty(), qPrintable(p.problem));
        const PackageInstall::CopyResult copied = PackageInstall::copyFiles(p, {});
        QCOMPARE(int(copied.status), int(PackageInstall::CopyResult::Copied));
        QStringList problems;
        PackageInstall::Callbacks callbacks;
        callbacks.problem = [&](const QString &text) { problems << text; };
        const PackageInstall::FinishResult done =
            PackageInstall::finish(p, copied, shortcut, callbacks);

        QCOMPARE(done.problems, problem.isEmpty() ? QStringList() : QStringList{problem});
        QCOMPARE(problems, done.problems);
        QVERIFY(unused.calls.isEmpty());
        if (present)
            QCOMPARE(fake.calls, QStringList{QStringLiteral("演示程序|") +
                                             PackageInstall::mainProgramPath(p.data)});
        const QString field =
            shortcut == PackageInstall::DesktopShortcut     ? done.record.desktopShortcut
            : shortcut == PackageInstall::StartMenuShortcut ? done.record.startMenuShortcut
                                                            : done.record.taskBarShortcut;
        QCOMPARE(field, recorded);
        // What the record on disk says, too.
        IID::UninstallData onDisk;
        QVERIFY(IID::LoadUninstallData(target() + "/uninstall.dat", onDisk));
        QCOMPARE(onDisk.desktopShortcut, done.record.desktopShortcut);
        QCOMPARE(onDisk.startMenuShortcut, done.record.startMenuShortcut);
        QCOMPARE(onDisk.taskBarShortcut, done.record.taskBarShortcut);
    }

    void freeSpaceFromTheDesktop()
    {
        QCOMPARE(PackageInstall::freeSpace(tmp->path()), qint64(-1));
        PackageInstall::Desktop desktop;
        QString asked;
        desktop.freeSpace = [&](const QString &path) {
            asked = path;
            return qint64(4096);
        };
        PackageInstall::setDesktop(desktop);
        QCOMPARE(PackageInstall::freeSpace(tmp->path()), qint64(4096));
        QCOMPARE(asked, tmp->path());
        // The test hook goes before the desktop.
        PackageInstall::setFreeSpaceFunction([](const QString &) { return qint64(7); });
        QCOMPARE(PackageInstall::freeSpace(tmp->path()), qint64(7));
    }

    // The command-line install needs nothing beyond this library: the whole run, with a
    // shortcut from the desktop handed in.
    void commandLineInstallRuns()
    {
        FakeMaker fake;
        fake.file = "/launchers/App.desktop";
        PackageInstall::Desktop desktop;
        desktop.desktopShortcut = makerOf(&fake);
        PackageInstall::setDesktop(desktop);
        const PackageInstall::Package p = package();
        const int code = UnattendedInstall::run(
            {"Pavane", "--target", tmp->filePath("target"), "--shortcuts", "desktop"}, p.folder);
        QCOMPARE(code, int(UnattendedInstall::Installed));
        QCOMPARE(readFile(target() + "/lib/a.so"), QByteArray("a"));
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(target() + "/uninstall.dat", u));
        QVERIFY(u.complete);
        QCOMPARE(u.desktopShortcut, fake.file);
        QCOMPARE(fake.calls.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstPavaneCore)
#include "tst_pavanecore.moc"
