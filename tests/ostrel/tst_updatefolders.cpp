#include "platform.h"
#include "testfiles.h"
#include "updatefolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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

    // A folder root may not write either: a read-only mount. The check runs in a mount
    // namespace of its own (unshare), where this program is started again on a read-only
    // bind mount of a temporary folder; without unshare or mount rights it is skipped.
    void canCreateInReadOnlyMount()
    {
        const QByteArray inside = qgetenv("VESK_READ_ONLY_FOLDER");
        if (!inside.isEmpty()) {
            const QString ro = QString::fromLocal8Bit(inside);
            QVERIFY(QFileInfo(ro).isDir());
            QVERIFY(!UpdateFolders::canCreateIn(ro));
            QVERIFY(!UpdateFolders::canCreateIn(ro + "/app/UpdatePackage"));
            return;
        }
        const QString unshare = QStandardPaths::findExecutable("unshare");
        if (unshare.isEmpty())
            QSKIP("unshare is not installed");
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        const QString ro = dir.filePath("ro");
        QVERIFY(QDir().mkpath(src) && QDir().mkpath(ro));
        const QString script =
            QStringLiteral("mount --bind \"$1\" \"$2\" && mount -o remount,bind,ro \"$2\" || "
                           "exit 77; VESK_READ_ONLY_FOLDER=\"$2\" exec \"$3\" "
                           "canCreateInReadOnlyMount");
        QProcess p;
        p.start(unshare,
                {"-m", "sh", "-c", script, "sh", src, ro, QCoreApplication::applicationFilePath()});
        QVERIFY(p.waitForFinished(30000));
        if (p.exitCode() == 77)
            QSKIP("no right to mount here");
        QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput().constData());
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

    void space_data()
    {
        QTest::addColumn<qint64>("free"); // of every file system
        QTest::addColumn<bool>("ok");
        // 600 bytes for the package and its unpacked files, 500 for the new folder, all on
        // one file system: 1100 needed together.
        QTest::newRow("room for all") << qint64(1100) << true;
        QTest::newRow("room for each, not for both") << qint64(700) << false;
        QTest::newRow("none") << qint64(0) << false;
    }
    void space()
    {
        QFETCH(qint64, free);
        QFETCH(bool, ok);
        QTemporaryDir root;
        QStringList asked;
        QString error;
        const bool result = UpdateFolders::checkSpace(
            {{root.filePath("app/UpdatePackage"), 600}, {root.filePath("app_1.1"), 500}},
            [&](const QString &path) {
                asked << path;
                return free;
            },
            &error);
        QCOMPARE(result, ok);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(error.isEmpty(), ok);
        if (!ok)
            QCOMPARE(error, QString("磁盘空间不足：%1 需要 1100 字节，只有 %2 字节可用")
                                .arg(root.filePath("app/UpdatePackage"))
                                .arg(free));
    }

    void copyLeavesDownloadsAndKeepsModes()
    {
        QTemporaryDir root;
        const QString app = root.filePath("Tool");
        QVERIFY(TestSupport::writeFile(app + "/Tool", "tool"));
        QVERIFY(TestSupport::writeFile(app + "/UpdatePackage/Tool_1.1_upgrade.7z",
                                       QByteArray(4096, 'p')));
        QVERIFY(TestSupport::writeFile(app + "/UpdatePackage/Tool_1.1_upgrade/big.bin",
                                       QByteArray(4096, 'b')));
        QVERIFY(TestSupport::writeFile(app + "/share/read-only.txt", "ro"));
        QVERIFY(TestSupport::writeFile(app + "/share/group-only.txt", "g"));
        QVERIFY(QFile::link("share/read-only.txt", app + "/link"));
        // Modes that Qt's permission flags turn into others for root (who may read and write
        // anything): 0444 and 0070 must stay as they are.
        QVERIFY(::chmod(QFile::encodeName(app + "/share/read-only.txt").constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(app + "/share/group-only.txt").constData(), 0070) == 0);
        QVERIFY(::chmod(QFile::encodeName(app).constData(), 0751) == 0);
        QCOMPARE(UpdateFolders::treeSize(app, {app + "/UpdatePackage"}),
                 qint64(4 + 2 + 1 + QByteArray("share/read-only.txt").size()));
        const QString copy = root.filePath("copy");
        QString error;
        QVERIFY2(UpdateFolders::copyApplication(app, copy, false, {}, &error), qPrintable(error));
        QVERIFY(!QFileInfo::exists(copy + "/UpdatePackage"));
        QCOMPARE(QFileInfo(copy + "/link").symLinkTarget(), copy + "/share/read-only.txt");
        auto mode = [](const QString &path) {
            struct stat st;
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                          : -1;
        };
        QCOMPARE(mode(copy + "/share/read-only.txt"), 0444);
        QCOMPARE(mode(copy + "/share/group-only.txt"), 0070);
        QCOMPARE(mode(copy), 0751);
    }
};

QTEST_MAIN(TestUpdateFolders)
#include "tst_updatefolders.moc"
