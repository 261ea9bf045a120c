#include "platform.h"
#include "testfiles.h"
#include "updatefolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestUpdateFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void choice_data()
    {
        QTest::addColumn<QStringList>("writable"); // folders the check says yes to
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("upgrade");
        QTest::addColumn<bool>("beside");
        const QString pkg = "/opt/Tool/UpdatePackage";
        QTest::newRow("portable folder")
            << QStringList{pkg, "/opt"} << pkg << "/opt/Tool_1.2" << true;
        QTest::newRow("system install") << QStringList{} << "/home/u/.cache/Ostrel/UpdatePackage"
                                        << "/home/u/.local/share/Ostrel/Tool_1.2" << false;
        QTest::newRow("app folder writable, its parent not")
            << QStringList{pkg} << pkg << "/home/u/.local/share/Ostrel/Tool_1.2" << false;
        QTest::newRow("only the parent writable")
            << QStringList{"/opt"} << "/home/u/.cache/Ostrel/UpdatePackage"
            << "/opt/Tool_1.2" << true;
    }
    void choice()
    {
        QFETCH(QStringList, writable);
        QFETCH(QString, download);
        QFETCH(QString, upgrade);
        QFETCH(bool, beside);
        QStringList asked;
        const auto check = [&](const QString &folder) {
            asked << folder;
            return writable.contains(folder);
        };
        QCOMPARE(UpdateFolders::downloadFolder("/opt/Tool/", "/home/u/.cache/Ostrel", check),
                 download);
        const UpdateFolders::Upgrade u =
            UpdateFolders::upgradeFolder("/opt/Tool", "1.2", "/home/u/.local/share/Ostrel/", check);
        QCOMPARE(u.folder, upgrade);
        QCOMPARE(u.besideApp, beside);
        QVERIFY(asked.contains("/opt/Tool/UpdatePackage"));
        // A packaged install's folder is "bin": the copy is named after the application.
        const UpdateFolders::Upgrade named = UpdateFolders::upgradeFolder(
            "/usr/bin", "1.2", "/home/u/.local/share/Ostrel", check, "Fendrel");
        QCOMPARE(named.folder, QString("/home/u/.local/share/Ostrel/Fendrel_1.2"));
        QVERIFY(!named.besideApp);
        QVERIFY(asked.contains("/opt"));
    }

    // Checks that hold as root too: nothing can be created under a regular file.
    void canCreateIn()
    {
        QTemporaryDir dir;
        QVERIFY(UpdateFolders::canCreateIn(dir.path()));
        QVERIFY(UpdateFolders::canCreateIn(dir.filePath("not/yet/there")));
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!UpdateFolders::canCreateIn(dir.filePath("file")));
        QVERIFY(!UpdateFolders::canCreateIn(dir.filePath("file/app/UpdatePackage")));
        QVERIFY(!UpdateFolders::canCreateIn(QString()));
    }

    void packagedInstall()
    {
        QTemporaryDir prefix;
        QVERIFY(QDir().mkpath(prefix.filePath("bin")));
        QVERIFY(!Platform::isPackagedInstall(prefix.filePath("bin")));
        QVERIFY(QDir().mkpath(prefix.filePath("bin/" VESK_BIN_TO_DATA)));
        QVERIFY(Platform::isPackagedInstall(prefix.filePath("bin")));
        QVERIFY(!Platform::isPackagedInstall(QString()));
    }

    void copyApplication()
    {
        QTemporaryDir root;
        const QString bin = root.filePath("usr/bin");
        auto write = [](const QString &path) {
            return TestSupport::writeFile(path, path.toUtf8());
        };
        QVERIFY(write(bin + "/Fendrel") && write(bin + "/Ostrel") && write(bin + "/bash") &&
                write(bin + "/sub/other"));
        QVERIFY(QDir().mkpath(root.filePath("usr/bin/" VESK_BIN_TO_DATA)));
        QVERIFY(Platform::isPackagedInstall(bin));
        QVERIFY(Platform::packagedPrograms().contains("Fendrel"));
        QVERIFY(Platform::packagedPrograms().contains("Ostrel"));

        // A shared program folder: only the tool set's programs, not the system's.
        const QString packaged = root.filePath("packaged");
        QVERIFY(UpdateFolders::copyApplication(bin, packaged, true, Platform::packagedPrograms()));
        QCOMPARE(QDir(packaged).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"Fendrel", "Ostrel"}));

        // An application's own folder: all of it.
        const QString whole = root.filePath("whole");
        QVERIFY(UpdateFolders::copyApplication(bin, whole, false, Platform::packagedPrograms()));
        QVERIFY(QFileInfo(whole + "/bash").isFile() && QFileInfo(whole + "/sub/other").isFile());
    }
};

QTEST_MAIN(TestUpdateFolders)
#include "tst_updatefolders.moc"
