#include "installerinfodata.h"
#include "qglobalpath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using IID = InstallerInfoData;

class TstInstallerInfoData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // What a real record never reaches is not a record: read neither whole nor at all.
    void oversizedRecordsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("lineChars");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("50 MB line in install.dat") << "install" << 50 * 1024 * 1024 << 1 << false;
        QTest::newRow("line just too long") << "install" << 64 * 1024 + 1 << 1 << false;
        QTest::newRow("longest line accepted") << "install" << 64 * 1024 - 20 << 1 << true;
        QTest::newRow("2 MB of short lines in install.dat") << "install" << 40 << 50000 << false;
        QTest::newRow("device without a size") << "device" << 0 << 0 << false;
        QTest::newRow("uninstall record of 100000 files") << "uninstall" << 60 << 100000 << true;
        QTest::newRow("uninstall record past 64 MB") << "uninstall" << 1000 << 70000 << false;
    }
    void oversizedRecordsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, lineChars);
        QFETCH(int, lines);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath("record.dat");
        if (kind == "device") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const bool install = kind == "install";
            f.write(install ? "[InstallData]\nappName=App\n" : "[UninstallData]\nappName=App\n");
            const QByteArray key = install ? "regText1=" : "installedFile=/opt/App/";
            for (int i = 0; i < lines; ++i)
                QVERIFY(f.write(key + QByteArray(lineChars - key.size(), 'x') + '\n') > 0);
        }
        QString error;
        bool ok = false;
        if (kind == "uninstall") {
            IID::UninstallData u;
            ok = IID::LoadUninstallData(path, u, &error);
            QCOMPARE(u.installedFiles.size(), ok ? lines : 0);
        } else {
            IID::InstallData d;
            ok = IID::LoadInstallData(path, d, &error);
            QCOMPARE(d.appName, ok ? QString("App") : QString());
        }
        QCOMPARE(ok, accepted);
        QCOMPARE(error.isEmpty(), accepted);
    }

    void escapeRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "App"
                               << "App";
        QTest::newRow("chinese") << QStringLiteral("演示程序") << QStringLiteral("演示程序");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("backslash path") << "C:\\Program Files\\App"
                                        << "C:\\\\Program Files\\\\App";
        QTest::newRow("newline and tab") << "a\nb\tc\r"
                                         << "a\\nb\\tc\\r";
        QTest::newRow("spaces at ends") << "  x  "
                                        << "\\s x \\s";
        QTest::newRow("one space") << " "
                                   << "\\s";
        QTest::newRow("equals sign") << "a=b"
                                     << "a=b";
        // Everything QString::trimmed() removes is escaped where the reader trims.
        QTest::newRow("ideographic space at the end")
            << QStringLiteral("/home/ann/App/name\u3000")
            << QStringLiteral("/home/ann/App/name\\u{3000}");
        QTest::newRow("no-break space at the start")
            << QStringLiteral("\u00a0a\u00a0b") << QStringLiteral("\\u{a0}a\u00a0b");
        QTest::newRow("line separator at the end")
            << QStringLiteral("a\u2028") << QStringLiteral("a\\u{2028}");
        QTest::newRow("ideographic space inside")
            << QStringLiteral("演示\u3000程序") << QStringLiteral("演示\u3000程序");
        QTest::newRow("vertical tab, form feed") << "\va\fb\v"
                                                 << "\\u{b}a\\u{c}b\\u{b}";
        QTest::newRow("nul and escape") << QString::fromLatin1("a\0b\x1b", 4) << "a\\u{0}b\\u{1b}";
    }
    // Backslashes that are no escape stay as written (hand-typed Windows paths).
    void unescapeKeepsUnknown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("users folder") << "C:\\users\\x"
                                      << "C:\\users\\x";
        QTest::newRow("unclosed") << "a\\u{30"
                                  << "a\\u{30";
        QTest::newRow("not hex") << "a\\u{zz}"
                                 << "a\\u{zz}";
        QTest::newRow("beyond unicode") << "a\\u{110000}"
                                        << "a\\u{110000}";
        QTest::newRow("surrogate") << "a\\u{d800}"
                                   << "a\\u{d800}";
        QTest::newRow("empty braces") << "a\\u{}"
                                      << "a\\u{}";
        QTest::newRow("astral") << "\\u{1f600}" << QString::fromUcs4(U"\U0001F600");
    }
    void unescapeKeepsUnknown()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(IID::unescapeValue(text), value);
    }

    // A record written and read again gives every value back, whatever it starts or ends
    // with, and the file holds no raw control character.
    void uninstallDataKeepsEveryCharacter()
    {
        const QString values[] = {QStringLiteral("a\u3000"),
                                  QStringLiteral("\u00a0a"),
                                  "a\v",
                                  "\fa",
                                  QString::fromLatin1("a\0b", 3),
                                  " a ",
                                  "\t",
                                  QStringLiteral("\u2029\u205f\u1680\u0085")};
        IID::UninstallData d;
        d.appName = "App";
        d.installPath = values[0];
        for (const QString &v : values)
            d.installedFiles << "/opt/App/" + v << v;
        QTemporaryDir dir;
        const QString path = dir.filePath("uninstall.dat");
        QString error;
        QVERIFY2(IID::SaveUninstallData(path, d, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (char c : bytes)
            QVERIFY2(uchar(c) >= 0x20 || c == '\n', qPrintable(QString::number(uchar(c))));
        IID::UninstallData back;
        QVERIFY2(IID::LoadUninstallData(path, back, &error), qPrintable(error));
        QCOMPARE(back.installPath, d.installPath);
        QCOMPARE(back.installedFiles, d.installedFiles);
    }

    // A NUL in a hand-made file is data: the lines after it are read too.
    void recordWithNulKeepsLaterLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("uninstall.dat");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        static const char raw[] = "[UninstallData]\nappName=A\0B\ninstalledFile=/opt/A/x\n";
        f.write(raw, sizeof(raw) - 1);
        f.close();
        IID::UninstallData back;
        QString error;
        QVERIFY2(IID::LoadUninstallData(path, back, &error), qPrintable(error));
        QCOMPARE(back.appName, QString::fromLatin1("A\0B", 3));
        QCOMPARE(back.installedFiles, QStringList{"/opt/A/x"});
    }
    void escapeRoundTrip()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(IID::escapeValue(value), escaped);
        QCOMPARE(IID::unescapeValue(escaped), value);
    }

    void installDataText()
    {
        IID::InstallData d;
        d.appName = "App";
        d.displayName = QStringLiteral("演示 程序");
        d.installPath = "/opt/Apps";
        d.regText1 = "1.0.0";
        d.regText2 = "Maker";
        d.regText3 = "multi\nline";
        d.licenseFile = "license.txt";
        d.runArgument = "--first-run";
        const QString text = IID::installDataToText(d);
        const QStringList keys = {"appName",  "displayName", "installPath", "regText1",
                                  "regText2", "regText3",    "licenseFile", "runArgument"};
        QStringList seen;
        for (const QString &line : text.split('\n')) {
            if (line.contains('=') && !line.startsWith('#'))
                seen << line.section('=', 0, 0);
        }
        QCOMPARE(seen, keys);
        QVERIFY(text.contains(QStringLiteral("displayName=演示 程序\n")));
        IID::InstallData back;
        QString error;
        QVERIFY2(IID::installDataFromText(text, back, &error), qPrintable(error));
        QCOMPARE(back.appName, d.appName);
        QCOMPARE(back.displayName, d.displayName);
        QCOMPARE(back.installPath, d.installPath);
        QCOMPARE(back.regText1, d.regText1);
        QCOMPARE(back.regText2, d.regText2);
        QCOMPARE(back.regText3, d.regText3);
        QCOMPARE(back.licenseFile, d.licenseFile);
        QCOMPARE(back.runArgument, d.runArgument);
    }

    void installDataHandWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("crlf, bom, comments, spaces around =")
            << QString(QChar(0xFEFF)) + "# made by hand\r\n[InstallData]\r\n; note\r\n"
                                        "appName = App\r\ndisplayName=My App \r\n"
            << true << "App"
            << "My App";
        QTest::newRow("any order, unknown key kept out")
            << "[InstallData]\nfuture=1\ndisplayName=D\nappName=A\n"
            << true << "A"
            << "D";
        QTest::newRow("missing header") << "appName=A\n"
                                        << false << ""
                                        << "";
        QTest::newRow("line without =") << "[InstallData]\nappName\n"
                                        << false << ""
                                        << "";
        QTest::newRow("appName with separator") << "[InstallData]\nappName=../x\n"
                                                << false << ""
                                                << "";
        QTest::newRow("appName dot-dot") << "[InstallData]\nappName=..\n"
                                         << false << ""
                                         << "";
        QTest::newRow("appName empty") << "[InstallData]\ndisplayName=x\n"
                                       << false << ""
                                       << "";
        QTest::newRow("other record") << "[UninstallData]\nappName=A\n"
                                      << false << ""
                                      << "";
    }
    void installDataHandWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, appName);
        QFETCH(QString, displayName);
        IID::InstallData d;
        QString error;
        QCOMPARE(IID::installDataFromText(text, d, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
        QCOMPARE(d.appName, appName);
        QCOMPARE(d.displayName, displayName);
    }

    void loadInstallDataResolvesPaths()
    {
        QTemporaryDir dir;
        IID::InstallData d;
        d.appName = "App";
        d.installPath = "~/Apps";
        d.licenseFile = "docs/license.txt";
        const QString file = dir.filePath("install.dat");
        QVERIFY(IID::SaveInstallData(file, d));
        IID::InstallData back;
        QVERIFY(IID::LoadInstallData(file, back));
        QCOMPARE(back.installPath, QDir::homePath() + "/Apps");
        QCOMPARE(back.licenseFile, dir.filePath("docs/license.txt"));

        d.licenseFile = "/abs/license.txt";
        QVERIFY(IID::SaveInstallData(file, d));
        QVERIFY(IID::LoadInstallData(file, back));
        QCOMPARE(back.licenseFile, QString("/abs/license.txt"));

        // A failed read leaves every field empty.
        QString error;
        QVERIFY(!IID::LoadInstallData(dir.filePath("missing.dat"), back, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(back.appName.isEmpty() && back.installPath.isEmpty());
    }

    void uninstallDataRoundTrip()
    {
        QTemporaryDir dir;
        IID::UninstallData u;
        u.appName = "App";
        u.displayName = QStringLiteral("演示");
        u.installPath = "/opt/App";
        u.desktopShortcut = "/home/u/Desktop/x.desktop";
        u.installedFiles = QStringList{"/opt/App/App", "/opt/App/lib/a b.so", "/opt/App/z"};
        const QString file = dir.filePath("uninstall.dat");
        QVERIFY(IID::SaveUninstallData(file, u));
        IID::UninstallData back;
        QVERIFY(IID::LoadUninstallData(file, back));
        QCOMPARE(back.appName, u.appName);
        QCOMPARE(back.displayName, u.displayName);
        QCOMPARE(back.installPath, u.installPath);
        QCOMPARE(back.desktopShortcut, u.desktopShortcut);
        QVERIFY(back.startMenuShortcut.isEmpty());
        QVERIFY(back.taskBarShortcut.isEmpty());
        QCOMPARE(back.installedFiles, u.installedFiles);
        // A target that cannot be written reports failure.
        QString error;
        QVERIFY(!IID::SaveUninstallData(file + "/under", u, &error));
        QVERIFY(!error.isEmpty());
    }

    void regConfigRoundTripAndOrder()
    {
        IID::UnstallRegConfig c;
        c.exePath = "/opt/App/App";
        c.displayName = "App";
        c.regText1 = "r1";
        c.regText3 = "r3";
        c.installPath = "/opt/App";
        c.regText2 = "r2";
        c.uninstallPath = "/opt/App/uninstall";
        c.sizeKB = 1;
        QVERIFY(IID::WriteUnstallRegConfig("App", c));
        const QString path = IID::regConfigPath("App");
        QVERIFY(path.startsWith(QGlobalPath::DataDir()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList keys;
        for (const QString &line : QString::fromUtf8(f.readAll()).split('\n')) {
            if (line.contains('=') && !line.startsWith('#'))
                keys << line.section('=', 0, 0);
        }
        QCOMPARE(keys, (QStringList{"key", "exePath", "displayName", "regText1", "regText3",
                                    "installPath", "regText2", "uninstallPath", "sizeKB", "extra1",
                                    "extra2", "extra3", "extra4"}));
        IID::UnstallRegConfig back;
        QVERIFY(IID::ReadUnstallRegConfig("App", back));
        QCOMPARE(back.exePath, c.exePath);
        QCOMPARE(back.regText1, c.regText1);
        QCOMPARE(back.regText2, c.regText2);
        QCOMPARE(back.regText3, c.regText3);
        QCOMPARE(back.uninstallPath, c.uninstallPath);
        QCOMPARE(back.sizeKB, 1);
        QVERIFY(IID::RemoveUnstallRegConfig("App"));
        QVERIFY(!QFile::exists(path));
    }

    void regConfigKeyCannotEscapeItsFolder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("parent") << "..";
        QTest::newRow("separator") << "../../evil";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
        QTest::newRow("newline") << "a\nb";
    }
    void regConfigKeyCannotEscapeItsFolder()
    {
        QFETCH(QString, key);
        QVERIFY(IID::regConfigPath(key).isEmpty());
        QString error;
        QVERIFY(!IID::WriteUnstallRegConfig(key, IID::UnstallRegConfig(), &error));
        QVERIFY(!error.isEmpty());
    }

    void regConfigBadNumber()
    {
        IID::UnstallRegConfig c;
        QString error;
        QVERIFY(!IID::regConfigFromText("[UnstallRegConfig]\nsizeKB=lots\n", c, nullptr, &error));
        QVERIFY(error.contains("sizeKB"));
    }

    void documentedExamplesRead()
    {
        // The examples of the format's documentation must stay readable, field by field.
        QFile file(
            QDir::cleanPath(QStringLiteral(VESK_TEST_DATA "/../../../docs/install-data.md")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString md = QString::fromUtf8(file.readAll());
        auto block = [&md](const QString &header) {
            const int at = md.indexOf(QLatin1String("```\n# "), md.indexOf(header));
            const int start = md.indexOf(QLatin1Char('\n'), at) + 1;
            const int end = md.indexOf(QLatin1String("\n```"), start);
            return at < 0 || end < 0 ? QString() : md.mid(start, end - start + 1);
        };
        QString error;
        IID::InstallData d;
        QVERIFY2(IID::installDataFromText(block("## install.dat"), d, &error), qPrintable(error));
        QCOMPARE(d.appName, QString("DemoApp"));
        QCOMPARE(d.displayName, QStringLiteral("演示程序"));
        QCOMPARE(d.installPath, QString("~/Applications"));
        QCOMPARE(d.regText1, QString("1.0.0"));
        QCOMPARE(d.regText2, QString("Demo Maker"));
        QCOMPARE(d.regText3, QString("https://example.com/demo"));
        QCOMPARE(d.licenseFile, QString("LICENSE.txt"));
        QCOMPARE(d.runArgument, QString("--first-run"));

        IID::UninstallData u;
        QVERIFY2(IID::uninstallDataFromText(block("## uninstall.dat"), u, &error),
                 qPrintable(error));
        QCOMPARE(u.installPath, QString("/home/ann/Applications/DemoApp"));
        QCOMPARE(u.startMenuShortcut,
                 QStringLiteral("/home/ann/.local/share/applications/演示程序.desktop"));
        QVERIFY(u.taskBarShortcut.isEmpty());
        QCOMPARE(u.installedFiles.size(), 3);
        QCOMPARE(u.installedFiles.last(), QString("/home/ann/Applications/DemoApp/lib/data.bin"));

        IID::UnstallRegConfig c;
        QString key;
        QVERIFY2(IID::regConfigFromText(block("## Uninstall registration"), c, &key, &error),
                 qPrintable(error));
        QCOMPARE(key, QString("DemoApp"));
        QCOMPARE(c.exePath, QString("/home/ann/Applications/DemoApp/DemoApp"));
        QCOMPARE(c.uninstallPath, QString("/home/ann/Applications/DemoApp/uninstall"));
        QCOMPARE(c.regText2, QString("Demo Maker"));
        QCOMPARE(c.sizeKB, 1);
    }
};

QTEST_GUILESS_MAIN(TstInstallerInfoData)
#include "tst_installerinfodata.moc"
