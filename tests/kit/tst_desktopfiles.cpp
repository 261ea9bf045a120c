#include "desktopfiles.h"
#include "filehelper.h"
#include "platform.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::readFile;

namespace
{
// desktop-file-validate's verdict; empty when valid.
QString validate(const QString &file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {file});
    p.waitForFinished(10000);
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitCode() == 0 && !out.contains("error:") ? QString() : out;
}
} // namespace

class TstDesktopFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_noSystemData;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // What this machine has installed must not change what registration writes.
        qputenv("XDG_DATA_DIRS", m_noSystemData.path().toUtf8());
    }

    void addAssociation_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty file")
            << QString() << "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n";
        QTest::newRow("default kept, group appended")
            << "[Default Applications]\ntext/x-qrc=other.desktop\n"
            << "[Default Applications]\ntext/x-qrc=other.desktop\n\n[Added Associations]\n"
               "text/x-qrc=fendrel.desktop;\n";
        QTest::newRow("other handler for the type")
            << "[Added Associations]\ntext/x-qrc=kate.desktop;\n[Removed Associations]\n"
            << "[Added Associations]\ntext/x-qrc=kate.desktop;fendrel.desktop;\n"
               "[Removed Associations]\n";
        QTest::newRow("already there") << "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n"
                                       << "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n";
        QTest::newRow("removed by the user")
            << "[Added Associations]\ntext/plain=gedit.desktop;\n[Removed Associations]\n"
               "text/x-qrc=kate.desktop;fendrel.desktop;\n"
            << "[Added Associations]\ntext/plain=gedit.desktop;\n[Removed Associations]\n"
               "text/x-qrc=kate.desktop;fendrel.desktop;\n";
        QTest::newRow("removed for another type")
            << "[Removed Associations]\ntext/x-pro=fendrel.desktop;\n"
            << "[Removed Associations]\ntext/x-pro=fendrel.desktop;\n\n[Added Associations]\n"
               "text/x-qrc=fendrel.desktop;\n";
        QTest::newRow("other type in group")
            << "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
            << "[Added Associations]\ntext/plain=gedit.desktop;\ntext/x-qrc=fendrel.desktop;\n\n"
               "[Default Applications]\n";
    }
    void addAssociation()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString once = DesktopFiles::addAssociation(before, "text/x-qrc", "fendrel.desktop");
        QCOMPARE(once, after);
        QCOMPARE(DesktopFiles::addAssociation(once, "text/x-qrc", "fendrel.desktop"), once);
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/opt/app/Fendrel"
                               << "/opt/app/Fendrel";
        QTest::newRow("space") << "/opt/my app/x"
                               << "\"/opt/my app/x\"";
        QTest::newRow("dollar") << "/a$b"
                                << "\"/a\\\\$b\"";
        QTest::newRow("percent") << "/100%/x"
                                 << "\"/100%%/x\"";
    }
    void execQuoting()
    {
        QFETCH(QString, arg);
        QFETCH(QString, quoted);
        QCOMPARE(DesktopFiles::quoteExecArg(arg), quoted);
    }

    void execProgram_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("program");
        QTest::newRow("name") << "[Desktop Entry]\nName=F\nExec=Fendrel %f\n"
                              << "Fendrel";
        QTest::newRow("quoted path") << "[Desktop Entry]\nExec=\"/opt/my apps/Fendrel\" %f\n"
                                     << "/opt/my apps/Fendrel";
        QTest::newRow("escaped dollar") << "[Desktop Entry]\nExec=\"/a\\\\$b\" %f\n"
                                        << "/a$b";
        QTest::newRow("percent") << "[Desktop Entry]\nExec=\"/100%%/x\"\n"
                                 << "/100%/x";
        QTest::newRow("action group only")
            << "[Desktop Entry]\nName=F\n[Desktop Action new]\nExec=other\n"
            << "";
        QTest::newRow("TryExec is not Exec") << "[Desktop Entry]\nTryExec=a\nExec = b --x\n"
                                             << "b";
    }
    void execProgram()
    {
        QFETCH(QString, entry);
        QFETCH(QString, program);
        QCOMPARE(DesktopFiles::execProgram(entry), program);
        // What desktopEntry writes, execProgram reads back.
        if (program.startsWith('/')) {
            DesktopFiles::Entry e;
            e.name = "F";
            e.exec = program;
            e.fieldCode = "%f";
            QCOMPARE(DesktopFiles::execProgram(DesktopFiles::desktopEntry(e)), program);
        }
    }

    void entriesValidate()
    {
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QTemporaryDir dir;
        DesktopFiles::Entry entry;
        entry.name = QStringLiteral("凡德尔 Tool");
        entry.comment = QStringLiteral("使用Fendrel打开");
        entry.exec = QStringLiteral("/opt/my apps/Fendrel");
        entry.fieldCode = QStringLiteral("%f");
        entry.mimeTypes = QStringList{"text/x-qrc", "text/x-pro"};
        entry.categories = QStringList{"Development"};
        entry.icon = QStringLiteral("fendrel");
        const QString file = dir.filePath("fendrel.desktop");
        QVERIFY(FileHelper::writeFileData(file, DesktopFiles::desktopEntry(entry).toUtf8()));
        QCOMPARE(validate(file), QString());
    }

    void registrationIsIdempotent()
    {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QDir().mkpath(config);
        const QByteArray userDefaults = "[Default Applications]\ntext/x-qrc=kate.desktop\n";
        QVERIFY(FileHelper::writeFileData(config + "/mimeapps.list", userDefaults));
        const QString exe = QStringLiteral("/opt/Fendrel dir/Fendrel");
        auto registerAll = [&] {
            for (const char *suffix : {".qrc", ".pro", ".qss"})
                QVERIFY(Platform::registerOpenWith({suffix, "Fendrel",
                                                    QStringLiteral("使用Fendrel打开"), exe,
                                                    QStringLiteral("Editor for qmake projects")}));
            // Windows programs cannot be opened here, so no handler is offered for them.
            QString error;
            QVERIFY(!Platform::registerOpenWith(
                {".exe", "Fendrel", QStringLiteral("使用Fendrel打开"), exe, QString()}, &error));
            QVERIFY(!error.isEmpty());
        };
        registerAll();
        const QString desktop =
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
            "/fendrel.desktop";
        const QByteArray entry = readFile(desktop);
        const QByteArray list = readFile(config + "/mimeapps.list");
        const QByteArray qrcPackage = readFile(data + "/mime/packages/vesk-x-qrc.xml");
        QVERIFY(entry.contains("MimeType=text/x-qrc;text/x-pro;"));
        QVERIFY(entry.contains("Exec=\"/opt/Fendrel dir/Fendrel\" %f"));
        // The comment says what the program is, not what the menu item does.
        QVERIFY(entry.contains("Comment=Editor for qmake projects\n"));
        QVERIFY(qrcPackage.contains("<glob pattern=\"*.qrc\"/>"));
        QVERIFY(readFile(data + "/mime/packages/vesk-x-pro.xml").contains("*.pro"));
        QVERIFY2(list.startsWith(userDefaults), list.constData());
        QVERIFY(list.contains("text/x-qrc=fendrel.desktop;"));
        QCOMPARE(list.count("fendrel.desktop"), 3);
        QVERIFY(!list.contains("x-ms-dos-executable") && !list.contains("x-exe"));
        QVERIFY(!entry.contains("exe"));

        registerAll();
        QCOMPARE(readFile(desktop), entry);
        QCOMPARE(readFile(config + "/mimeapps.list"), list);
        QCOMPARE(readFile(data + "/mime/packages/vesk-x-qrc.xml"), qrcPackage);
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QCOMPARE(validate(desktop), QString());
    }

    // A packaged install: desktop entry and MIME package sit in the XDG data folders and the
    // program is found on PATH under its entry's Exec name.
    void systemInstallGetsNoUserCopies()
    {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QDir(data + "/mime").removeRecursively();
        QDir(apps).removeRecursively();
        QDir().mkpath(config);
        QVERIFY(FileHelper::writeFileData(
            config + "/mimeapps.list",
            "[Removed Associations]\ntext/x-pro=example.telvio.Fendrel.desktop;\n"));

        QTemporaryDir system;
        QVERIFY(QDir().mkpath(system.filePath("share/applications")) &&
                QDir().mkpath(system.filePath("share/mime/packages")) &&
                QDir().mkpath(system.filePath("bin")));
        const QString exe = system.filePath("bin/Fendrel");
        QVERIFY(FileHelper::writeFileData(exe, "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
        QVERIFY(FileHelper::writeFileData(
            system.filePath("share/applications/example.telvio.Fendrel.desktop"),
            "[Desktop Entry]\nType=Application\nName=Fendrel\nExec=Fendrel %f\n"
            "MimeType=text/x-qrc;text/x-pro;text/x-qss;\n"));
        QVERIFY(FileHelper::writeFileData(
            system.filePath("share/applications/other.desktop"),
            "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other %f\n"));
        QVERIFY(FileHelper::writeFileData(
            system.filePath("share/mime/packages/example.telvio.Fendrel.xml"),
            DesktopFiles::mimePackage(
                {{"text/x-qrc", ".qrc"}, {"text/x-pro", ".pro"}, {"text/x-qss", ".qss"}})
                .toUtf8()));
        const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("XDG_DATA_DIRS", system.filePath("share").toUtf8());
        qputenv("PATH", system.filePath("bin").toUtf8() + ":" + oldPath);
        for (const char *suffix : {".qrc", ".pro", ".qss"})
            QVERIFY(Platform::registerOpenWith({suffix, "Fendrel", "Open", exe, QString()}));
        qputenv("XDG_DATA_DIRS", oldDirs);
        qputenv("PATH", oldPath);

        QVERIFY(!QFileInfo::exists(apps + "/fendrel.desktop"));
        QVERIFY(QDir(data + "/mime/packages").entryList(QDir::Files).isEmpty());
        const QString list = QString::fromUtf8(readFile(config + "/mimeapps.list"));
        QVERIFY2(list.contains("[Added Associations]\ntext/x-qrc=example.telvio.Fendrel.desktop;\n"
                               "text/x-qss=example.telvio.Fendrel.desktop;\n"),
                 qPrintable(list));
        // The user's removal of the .pro association is respected.
        QCOMPARE(list.count("text/x-pro"), 1);
        QVERIFY(list.startsWith(
            "[Removed Associations]\ntext/x-pro=example.telvio.Fendrel.desktop;\n"));
    }

    void showInFileManagerNeedsPath() { QVERIFY(!Platform::showInFileManager(QString())); }

    void freeSpaceOfMissingFolder()
    {
        QTemporaryDir dir;
        QVERIFY(Platform::freeSpace(dir.filePath("not/yet/there")) > 0);
        QCOMPARE(Platform::freeSpace(QString()), qint64(-1)); // cannot be told
    }
};

QTEST_MAIN(TstDesktopFiles)
#include "tst_desktopfiles.moc"
