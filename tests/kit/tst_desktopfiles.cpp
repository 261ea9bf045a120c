#include "desktopfiles.h"
#include "filehelper.h"
#include "platform.h"
#include "testfiles.h"
#include "veskhelper.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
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
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty file")
            << QByteArray() << QByteArray("[Added Associations]\ntext/x-qrc=fendrel.desktop;\n");
        QTest::newRow("default kept, group appended")
            << QByteArray("[Default Applications]\ntext/x-qrc=other.desktop\n")
            << QByteArray("[Default Applications]\ntext/x-qrc=other.desktop\n\n"
                          "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n");
        QTest::newRow("other handler for the type")
            << QByteArray(
                   "[Added Associations]\ntext/x-qrc=kate.desktop;\n[Removed Associations]\n")
            << QByteArray("[Added Associations]\ntext/x-qrc=kate.desktop;fendrel.desktop;\n"
                          "[Removed Associations]\n");
        QTest::newRow("already there")
            << QByteArray("[Added Associations]\ntext/x-qrc=fendrel.desktop;\n")
            << QByteArray("[Added Associations]\ntext/x-qrc=fendrel.desktop;\n");
        QTest::newRow("removed by the user")
            << QByteArray(
                   "[Added Associations]\ntext/plain=gedit.desktop;\n[Removed Associations]\n"
                   "text/x-qrc=kate.desktop;fendrel.desktop;\n")
            << QByteArray(
                   "[Added Associations]\ntext/plain=gedit.desktop;\n[Removed Associations]\n"
                   "text/x-qrc=kate.desktop;fendrel.desktop;\n");
        QTest::newRow("removed for another type")
            << QByteArray("[Removed Associations]\ntext/x-pro=fendrel.desktop;\n")
            << QByteArray("[Removed Associations]\ntext/x-pro=fendrel.desktop;\n\n"
                          "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n");
        QTest::newRow("other type in group")
            << QByteArray(
                   "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n")
            << QByteArray(
                   "[Added Associations]\ntext/plain=gedit.desktop;\ntext/x-qrc=fendrel.desktop;\n"
                   "\n[Default Applications]\n");
        // Bytes the edit does not concern stay as they were.
        QTest::newRow("NUL in a line not touched")
            << QByteArray("[Default Applications]\nx=a\0b\n[Added Associations]\ntext/plain=g;\n"
                          "# tail\n",
                          71)
            << QByteArray("[Default Applications]\nx=a\0b\n[Added Associations]\ntext/plain=g;\n"
                          "text/x-qrc=fendrel.desktop;\n# tail\n",
                          99);
        QTest::newRow("CRLF, new line in the group")
            << QByteArray("[Added Associations]\r\ntext/plain=g;\r\n\r\n[Default Applications]\r\n")
            << QByteArray("[Added Associations]\r\ntext/plain=g;\r\ntext/x-qrc=fendrel.desktop;\r\n"
                          "\r\n[Default Applications]\r\n");
        QTest::newRow("CRLF, id added to the type's line")
            << QByteArray("[Added Associations]\r\ntext/x-qrc=kate.desktop\r\n")
            << QByteArray("[Added Associations]\r\ntext/x-qrc=kate.desktop;fendrel.desktop;\r\n");
        QTest::newRow("CRLF, new group")
            << QByteArray("[Default Applications]\r\ntext/x-qrc=kate.desktop\r\n")
            << QByteArray("[Default Applications]\r\ntext/x-qrc=kate.desktop\r\n\r\n"
                          "[Added Associations]\r\ntext/x-qrc=fendrel.desktop;\r\n");
        QTest::newRow("no line break at the end")
            << QByteArray("[Added Associations]\ntext/plain=g;")
            << QByteArray("[Added Associations]\ntext/plain=g;\ntext/x-qrc=fendrel.desktop;");
        QTest::newRow("byte-order mark before the group")
            << QByteArray("\xEF\xBB\xBF[Added Associations]\ntext/plain=g;\n")
            << QByteArray("\xEF\xBB\xBF[Added Associations]\ntext/plain=g;\n"
                          "text/x-qrc=fendrel.desktop;\n");
        QTest::newRow("spaces after the type's value")
            << QByteArray("[Added Associations]\ntext/x-qrc = kate.desktop;  \n")
            << QByteArray("[Added Associations]\ntext/x-qrc = kate.desktop;fendrel.desktop;  \n");
        QTest::newRow("GBK elsewhere: not edited")
            << QByteArray("[Default Applications]\n# \xb2\xe2\xca\xd4\n") << QByteArray();
        QTest::newRow("lone continuation byte: not edited")
            << QByteArray("[Added Associations]\ntext/plain=\x80;\n") << QByteArray();
        QTest::newRow("carriage return ending no line: not edited")
            << QByteArray("[Added Associations]\ntext/plain=g;\r") << QByteArray();
    }
    void addAssociation()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QByteArray once;
        QString why;
        const bool edited =
            DesktopFiles::addAssociation(before, "text/x-qrc", "fendrel.desktop", &once, &why);
        if (after.isEmpty()) {
            QVERIFY(!edited);
            QVERIFY(why.contains(QStringLiteral("UTF-8")) ||
                    why.contains(QStringLiteral("回车符")));
            QVERIFY(once.isEmpty());
            return;
        }
        QVERIFY2(edited, qPrintable(why));
        QCOMPARE(once, after);
        QByteArray twice;
        QVERIFY(DesktopFiles::addAssociation(once, "text/x-qrc", "fendrel.desktop", &twice));
        QCOMPARE(twice, once);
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
        // String-value escapes inside the quotes: a line break cannot start another key.
        QTest::newRow("line break") << "/opt/a\nExec=/tmp/evil"
                                    << "\"/opt/a\\nExec=/tmp/evil\"";
        QTest::newRow("tab") << "/opt/a\tb"
                             << "\"/opt/a\\tb\"";
        QTest::newRow("carriage return") << "/opt/a\rb"
                                         << "\"/opt/a\\rb\"";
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
        QTest::newRow("escaped line break and tab")
            << "[Desktop Entry]\nExec=\"/opt/a\\nExec=x\\tb\" %f\n"
            << "/opt/a\nExec=x\tb";
        QTest::newRow("escaped space") << "[Desktop Entry]\nExec=\"/opt/a\\sb\"\n"
                                       << "/opt/a b";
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
            const QString written = DesktopFiles::desktopEntry(e);
            QCOMPARE(DesktopFiles::execProgram(written), program);
            // One line per key, whatever the path holds.
            QCOMPARE(written.count(QLatin1Char('\n')), 6);
            QCOMPARE(written.count(QStringLiteral("\nExec=")), 1);
        }
    }

    void entriesValidate_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::newRow("space") << "/opt/my apps/Fendrel";
        QTest::newRow("line break") << "/opt/my\napps/Fendrel";
        QTest::newRow("tab and return") << "/opt/my\tapps\r/Fendrel";
        QTest::newRow("quote and backslash") << "/opt/my \"apps\\/Fendrel";
    }
    void entriesValidate()
    {
        QFETCH(QString, exec);
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QTemporaryDir dir;
        DesktopFiles::Entry entry;
        entry.name = QStringLiteral("凡德尔 Tool");
        entry.comment = QStringLiteral("使用Fendrel打开");
        entry.exec = exec;
        entry.fieldCode = QStringLiteral("%f");
        entry.mimeTypes = QStringList{"text/x-qrc", "text/x-pro"};
        entry.categories = QStringList{"Development"};
        entry.icon = QStringLiteral("fendrel");
        const QString file = dir.filePath("fendrel.desktop");
        QVERIFY(FileHelper::writeFileData(file, DesktopFiles::desktopEntry(entry).toUtf8()));
        QCOMPARE(validate(file), QString());
        QCOMPARE(DesktopFiles::execProgram(DesktopFiles::desktopEntry(entry)), exec);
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
        QPixmap icon(64, 64);
        icon.fill(Qt::red);
        QGuiApplication::setWindowIcon(QIcon(icon));
        Platform::setHandledSuffixes({".qrc", ".pro", ".pri"});
        auto registerAll = [&] {
            for (const char *suffix : {".qrc", ".pro", ".pri"})
                QVERIFY(Platform::registerOpenWith({suffix, "Fendrel",
                                                    QStringLiteral("使用Fendrel打开"), exe,
                                                    QStringLiteral("Editor for qmake projects")}));
            // Windows programs cannot be opened here, and a type the program does not open
            // is not claimed.
            for (const char *suffix : {".exe", ".qss"}) {
                QString error;
                QVERIFY(!Platform::registerOpenWith(
                    {suffix, "Fendrel", QStringLiteral("使用Fendrel打开"), exe, QString()},
                    &error));
                QVERIFY(!error.isEmpty());
            }
        };
        registerAll();
        const QString desktop =
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
            "/fendrel.desktop";
        const QByteArray entry = readFile(desktop);
        const QByteArray list = readFile(config + "/mimeapps.list");
        const QByteArray qrcPackage = readFile(data + "/mime/packages/vesk-x-qrc.xml");
        QVERIFY2(entry.contains("MimeType=text/x-qrc;text/x-pro;text/x-pri;\n"), entry.constData());
        QVERIFY(entry.contains("Exec=\"/opt/Fendrel dir/Fendrel\" %f"));
        // The comment says what the program is, not what the menu item does.
        QVERIFY(entry.contains("Comment=Editor for qmake projects\n"));
        // The icon the entry names exists: the program's own, as a file.
        const QString iconValue =
            QString::fromUtf8(entry).section("\nIcon=", 1).section('\n', 0, 0);
        QVERIFY2(QFileInfo(iconValue).isAbsolute(), qPrintable(iconValue));
        QCOMPARE(QImage(iconValue).size(), QSize(256, 256));
        QCOMPARE(QColor(QImage(iconValue).pixel(128, 128)), QColor(Qt::red));
        QVERIFY(qrcPackage.contains("<glob pattern=\"*.qrc\"/>"));
        QVERIFY(readFile(data + "/mime/packages/vesk-x-pro.xml").contains("*.pro"));
        QVERIFY(readFile(data + "/mime/packages/vesk-x-pri.xml").contains("*.pri"));
        QVERIFY(!QFileInfo::exists(data + "/mime/packages/vesk-x-qss.xml"));
        QVERIFY2(list.startsWith(userDefaults), list.constData());
        QVERIFY(list.contains("text/x-qrc=fendrel.desktop;"));
        QVERIFY(list.contains("text/x-pri=fendrel.desktop;"));
        QCOMPARE(list.count("fendrel.desktop"), 3);
        QVERIFY(!list.contains("x-ms-dos-executable") && !list.contains("x-exe"));
        QVERIFY(!list.contains("qss"));
        QVERIFY(!entry.contains("exe") && !entry.contains("qss"));

        registerAll();
        QCOMPARE(readFile(desktop), entry);
        QCOMPARE(readFile(config + "/mimeapps.list"), list);
        QCOMPARE(readFile(data + "/mime/packages/vesk-x-qrc.xml"), qrcPackage);
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QCOMPARE(validate(desktop), QString());
    }

    // A mimeapps.list that is not clean UTF-8, or a link, is left as it is, with the reason.
    void registrationLeavesUnreadableListAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("reason");
        QTest::newRow("GBK comment")
            << QByteArray("[Added Associations]\n# \xb2\xe2\n") << false << QString("UTF-8");
        QTest::newRow("Latin-1 value")
            << QByteArray("[Default Applications]\ntext/plain=caf\xe9.desktop\n") << false
            << QString("UTF-8");
        QTest::newRow("link to another file")
            << QByteArray("[Added Associations]\ntext/plain=gedit.desktop;\n") << true
            << QStringLiteral("符号链接");
    }
    void registrationLeavesUnreadableListAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, link);
        QFETCH(QString, reason);
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QDir().mkpath(config);
        const QString list = config + "/mimeapps.list";
        QTemporaryDir elsewhere;
        const QString target = link ? elsewhere.filePath("shared.list") : list;
        QFile::remove(list);
        QVERIFY(FileHelper::writeFileData(target, bytes));
        if (link)
            QVERIFY(QFile::link(target, list));
        Platform::setHandledSuffixes({".qrc"});
        QString error;
        QVERIFY(!Platform::registerOpenWith(
            {".qrc", "Fendrel", "Open", QStringLiteral("/opt/F/Fendrel"), QString()}, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(readFile(target), bytes);
        QCOMPARE(QFileInfo(list).isSymLink(), link);
        QFile::remove(list);
    }

    // A packaged install: desktop entry and MIME package sit in the XDG data folders and the
    // program is found on PATH under its entry's Exec name. Its entry offers it already, so
    // nothing is written into the user's files (lines there would outlive the package).
    void systemInstallGetsNoUserCopies()
    {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QDir(data + "/mime").removeRecursively();
        QDir(data + "/icons").removeRecursively();
        QVERIFY(QDir(apps).removeRecursively());
        QDir().mkpath(config);
        const QByteArray userList =
            "[Removed Associations]\ntext/x-pro=example.telvio.Fendrel.desktop;\n";
        QVERIFY(FileHelper::writeFileData(config + "/mimeapps.list", userList));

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
            "MimeType=text/x-qrc;text/x-pro;text/x-pri;\n"));
        QVERIFY(FileHelper::writeFileData(
            system.filePath("share/applications/other.desktop"),
            "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other %f\n"));
        QVERIFY(FileHelper::writeFileData(
            system.filePath("share/mime/packages/example.telvio.Fendrel.xml"),
            DesktopFiles::mimePackage(
                {{"text/x-qrc", ".qrc"}, {"text/x-pro", ".pro"}, {"text/x-pri", ".pri"}})
                .toUtf8()));
        const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("XDG_DATA_DIRS", system.filePath("share").toUtf8());
        qputenv("PATH", system.filePath("bin").toUtf8() + ":" + oldPath);
        Platform::setHandledSuffixes({".qrc", ".pro", ".pri"});
        for (const char *suffix : {".qrc", ".pro", ".pri"})
            QVERIFY(Platform::registerOpenWith({suffix, "Fendrel", "Open", exe, QString()}));
        qputenv("XDG_DATA_DIRS", oldDirs);
        qputenv("PATH", oldPath);

        QVERIFY(!QFileInfo::exists(apps + "/fendrel.desktop"));
        QVERIFY(QDir(data + "/mime/packages").entryList(QDir::Files).isEmpty());
        QVERIFY(!QFileInfo::exists(data + "/icons"));
        QCOMPARE(readFile(config + "/mimeapps.list"), userList);
    }

    // A launcher for a program whose folder name holds a line break, tab or return: one Exec
    // line that starts that very program, and no key of the name's making.
    // The menu entry says whether it was made and where, or why not: no path is given out
    // for an entry that is not there.
    void menuEntryResult()
    {
        const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QTemporaryDir program;
        QString file = "stale";
        QString error = "stale";
        QVERIFY2(VeskHelper::CreateStartMenuPath("Result App", program.filePath("App"), &file,
                                                 false, &error),
                 qPrintable(error));
        QVERIFY(QFileInfo(file).isFile());
        QCOMPARE(QFileInfo(file).absolutePath(), apps);
        QVERIFY(QFile::remove(file));

        // The menu folder a regular file: nothing can be made there.
        QVERIFY(QDir(apps).removeRecursively());
        QVERIFY(QDir().mkpath(QFileInfo(apps).absolutePath()));
        QVERIFY(TestSupport::writeFile(apps, "not a folder"));
        QVERIFY(!VeskHelper::CreateStartMenuPath("Result App", program.filePath("App"), &file,
                                                 false, &error));
        QVERIFY(file.isEmpty());
        QCOMPARE(error, QString("无法创建文件夹 %1").arg(apps));
        QVERIFY(QFile::remove(apps));
    }

    void launcherPathIsEscaped_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("line break") << "/opt/App\nExec=/tmp/evil";
        QTest::newRow("return and line break") << "/opt/App\r\nTerminal=true";
        QTest::newRow("tab") << "/opt/My\tApp";
    }
    void launcherPathIsEscaped()
    {
        QFETCH(QString, folder);
        Platform::ShortcutInfo info;
        info.name = QStringLiteral("App");
        info.exePath = folder + "/App";
        info.workingDir = folder;
        QString error;
        QString file;
        QVERIFY2(Platform::createStartMenuEntry(info, &file, &error), qPrintable(error));
        QVERIFY(!file.isEmpty());
        const QString text = QString::fromUtf8(readFile(file));
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression("^Exec=")).size(), 1);
        QCOMPARE(lines.filter(QRegularExpression("^(Terminal|Path)=")).size(), 2);
        QVERIFY2(!text.contains('\r') && !text.contains('\t'), qPrintable(text));
        QCOMPARE(DesktopFiles::execProgram(text), info.exePath);
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QCOMPARE(validate(file), QString());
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
