#include "packagebuilder.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace TestSupport;

// The package builder without its command line: what it refuses (before writing anything),
// and what a package holds, with its progress and warnings.
class TstPackageBuilder : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_dir;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    PackageBuilder::Options options() const
    {
        PackageBuilder::Options o;
        o.appFolder = path("src/App");
        o.packageFolder = path("out/pkg");
        o.installer = path("tools/Pavane");
        o.uninstaller = path("tools/uninstall");
        return o;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(writeExecutable(path("src/App/App"), "#!/bin/sh\n"));
        QVERIFY(writeFile(path("src/App/lib/a.so"), "a"));
        QVERIFY(writeExecutable(path("tools/Pavane"), "installer"));
        QVERIFY(writeExecutable(path("tools/uninstall"), "uninstaller"));
        QVERIFY(writeFile(path("licence.txt"), "Use it."));
        QVERIFY(writeFile(path("icon.txt"), "not a picture"));
        QVERIFY(QDir().mkpath(path("out")));
    }

    void refusesBeforeWriting_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("says");
        QTest::newRow("no app folder")
            << "no app folder" << int(PackageBuilder::BadAppFolder) << "is not a folder";
        QTest::newRow("package inside the app folder")
            << "package inside" << int(PackageBuilder::NestedFolders) << "contain each other";
        QTest::newRow("app folder inside the package")
            << "app inside" << int(PackageBuilder::NestedFolders) << "contain each other";
        QTest::newRow("name with a separator")
            << "name ../x" << int(PackageBuilder::BadAppName) << "plain file name";
        QTest::newRow("name of the uninstaller")
            << "name uninstall" << int(PackageBuilder::BadAppName) << "uninstaller's name";
        QTest::newRow("installer missing")
            << "no installer" << int(PackageBuilder::ProgramMissing) << "installer";
        QTest::newRow("uninstaller missing")
            << "no uninstaller" << int(PackageBuilder::ProgramMissing) << "uninstaller";
        QTest::newRow("the app holds uninstall.dat")
            << "reserved" << int(PackageBuilder::ReservedName) << "uninstall.dat";
        QTest::newRow("licence missing")
            << "no licence" << int(PackageBuilder::BadLicence) << "licence";
        QTest::newRow("icon of another kind")
            << "bad icon" << int(PackageBuilder::BadIcon) << ".png, .svg or .ico";
        QTest::newRow("package folder in use")
            << "not empty" << int(PackageBuilder::PackageNotEmpty) << "is not empty";
        QTest::newRow("link to /etc")
            << "outward link" << int(PackageBuilder::OutwardLinks) << "etc -> /etc";
        QTest::newRow("a named pipe") << "fifo" << int(PackageBuilder::SpecialFile) << "lib/pipe";
        QTest::newRow("--force over a folder that is no package")
            << "force, no package" << int(PackageBuilder::PackageNotEmpty) << "holds no package";
    }
    void refusesBeforeWriting()
    {
        QFETCH(QString, bad);
        QFETCH(int, error);
        QFETCH(QString, says);
        PackageBuilder::Options o = options();
        if (bad == "no app folder")
            o.appFolder = path("src/none");
        else if (bad == "package inside")
            o.packageFolder = path("src/App/pkg");
        else if (bad == "app inside")
            o.packageFolder = path("src");
        else if (bad.startsWith("name "))
            o.data.appName = bad.mid(5);
        else if (bad == "no installer")
            o.installer = path("tools/none");
        else if (bad == "no uninstaller")
            o.uninstaller.clear();
        else if (bad == "reserved")
            QVERIFY(writeFile(path("src/App/uninstall.dat"), "mine"));
        else if (bad == "no licence")
            o.licenseFile = path("none.txt");
        else if (bad == "bad icon")
            o.iconFile = path("icon.txt");
        else if (bad == "not empty")
            QVERIFY(writeFile(path("out/pkg/notes.txt"), "the user's"));
        else if (bad == "outward link")
            QVERIFY(writeLink("/etc", path("src/App/etc")));
        else if (bad == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path("src/App/lib/pipe")).constData(), 0600), 0);
        if (bad == "force, no package") {
            o.force = true;
            QVERIFY(writeFile(path("out/pkg/notes.txt"), "the user's"));
        }
        const QMap<QString, QByteArray> before = snapshot(path("out"));
        int lastPercent = -1;
        PackageBuilder::Callbacks cb;
        cb.progress = [&](int percent, const QString &) { lastPercent = percent; };
        const PackageBuilder::Result r = PackageBuilder::build(o, cb);
        QCOMPARE(int(r.error), error);
        QVERIFY(!r.ok());
        QVERIFY2(r.errorText.contains(says), qPrintable(r.errorText));
        QVERIFY(lastPercent < 100);
        // Nothing written: no package, no half-built one under another name.
        QCOMPARE(snapshot(path("out")), before);
        QVERIFY(!QFileInfo::exists(path("src/App/pkg")));
    }

    void buildsAPackage()
    {
        PackageBuilder::Options o = options();
        o.licenseFile = path("licence.txt");
        o.data.displayName = QString::fromUtf8("演示程序");
        QVERIFY(writeFile(path("src/App/.cache"), "hidden"));
        QList<int> percents;
        QStringList warnings;
        PackageBuilder::Callbacks cb;
        cb.progress = [&](int percent, const QString &) { percents << percent; };
        cb.warning = [&](const QString &w) { warnings << w; };
        const PackageBuilder::Result r = PackageBuilder::build(o, cb);
        QVERIFY2(r.ok(), qPrintable(r.errorText));
        QCOMPARE(r.packageFolder, path("out/pkg"));
        QCOMPARE(percents.first(), 0);
        QCOMPARE(percents.last(), 100);
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(".cache"), qPrintable(warnings.first()));

        const QString pkg = r.packageFolder;
        QCOMPARE(readFile(pkg + "/App"), QByteArray("#!/bin/sh\n"));
        QCOMPARE(readFile(pkg + "/lib/a.so"), QByteArray("a"));
        QCOMPARE(readFile(pkg + "/Pavane"), QByteArray("installer"));
        QCOMPARE(readFile(pkg + "/uninstall"), QByteArray("uninstaller"));
        QCOMPARE(readFile(pkg + "/licence.txt"), QByteArray("Use it."));
        InstallerInfoData::InstallData data;
        QString error;
        QVERIFY2(InstallerInfoData::LoadInstallData(pkg + "/install.dat", data, &error),
                 qPrintable(error));
        QCOMPARE(data.appName, QString("App"));
        QCOMPARE(data.displayName, QString::fromUtf8("演示程序"));
        QCOMPARE(data.licenseFile, pkg + "/licence.txt"); // stored beside install.dat
        // Nothing but the package beside it.
        QCOMPARE(
            QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"pkg"});
    }

    // --force replaces an earlier package whole: nothing of it is left, and a build that
    // fails leaves it as it was.
    void forceReplacesAnEarlierPackage_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("build succeeds") << false;
        QTest::newRow("build fails") << true;
    }
    void forceReplacesAnEarlierPackage()
    {
        QFETCH(bool, fails);
        QVERIFY(PackageBuilder::build(options()).ok());
        QVERIFY(writeFile(path("out/pkg/stale.txt"), "from the old package"));
        const QMap<QString, QByteArray> old = snapshot(path("out/pkg"));
        QVERIFY(QFile::remove(path("src/App/lib/a.so")));
        QVERIFY(writeFile(path("src/App/lib/b.so"), "b"));
        PackageBuilder::Options o = options();
        o.force = true;
        if (fails) {
            // The licence is placed under another name, where the app has a folder.
            QVERIFY(writeFile(path("src/App/licence.txt"), "the app's"));
            QVERIFY(QDir().mkpath(path("src/App/license-App.txt")));
            o.licenseFile = path("licence.txt");
        }
        const PackageBuilder::Result r = PackageBuilder::build(o);
        QCOMPARE(r.ok(), !fails);
        if (fails) {
            QCOMPARE(snapshot(path("out/pkg")), old);
        } else {
            QVERIFY(!QFileInfo::exists(path("out/pkg/stale.txt")));
            QVERIFY(!QFileInfo::exists(path("out/pkg/lib/a.so")));
            QCOMPARE(readFile(path("out/pkg/lib/b.so")), QByteArray("b"));
        }
        QCOMPARE(
            QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"pkg"});
    }

    // install.dat and the installer's name deeper in the app folder are the app's own files.
    void reservedNamesOnlyAtTheTop()
    {
        QVERIFY(writeFile(path("src/App/lib/install.dat"), "the app's"));
        QStringList warnings;
        PackageBuilder::Callbacks cb;
        cb.warning = [&](const QString &w) { warnings << w; };
        QVERIFY(PackageBuilder::build(options(), cb).ok());
        QCOMPARE(warnings, QStringList());
        QCOMPARE(readFile(path("out/pkg/lib/install.dat")), QByteArray("the app's"));
    }

    // A command-line tool for build machines: no display libraries come with it.
    // The tool speaks English only, the kit's messages included, and says so in its help.
    void toolSpeaksOneLanguage()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("app")));
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LANG", "zh_CN.UTF-8");
        env.insert("LC_ALL", "zh_CN.UTF-8");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VESK_BIN_DIR "/mkpackage"),
                {dir.filePath("app"), dir.filePath("plain/sub")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("mkpackage: Cannot create the folder: " + dir.filePath("plain")),
                 qPrintable(err));
        for (const QChar c : err)
            QVERIFY2(c.unicode() < 0x2E80, qPrintable(err));
        p.start(QStringLiteral(VESK_BIN_DIR "/mkpackage"), {"--help"});
        QVERIFY(p.waitForFinished(20000));
        QVERIFY(p.readAllStandardOutput().contains("Messages are in English only."));
    }

    void toolLinksNoDesktopLibraries()
    {
        const QString ldd = QStandardPaths::findExecutable("ldd");
        if (ldd.isEmpty())
            QSKIP("ldd is not installed");
        QProcess p;
        p.start(ldd, {QStringLiteral(VESK_BIN_DIR "/mkpackage")});
        QVERIFY(p.waitForFinished(20000));
        const QByteArray libs = p.readAllStandardOutput();
        // The libraries of the Qt it is built with: libQt5Core or libQt6Core, ...
        const QByteArray qt = "libQt" + QByteArray::number(QT_VERSION_MAJOR);
        QVERIFY2(libs.contains(qt + "Core"), libs.constData());
        for (const char *lib : {"Gui", "DBus", "Widgets"})
            QVERIFY2(!libs.contains(qt + lib), lib);
    }
};

QTEST_GUILESS_MAIN(TstPackageBuilder)
#include "tst_packagebuilder.moc"
