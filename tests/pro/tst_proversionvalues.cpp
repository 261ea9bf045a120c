#include "prodocument.h"
#include "proversionvalues.h"
#include "rclinerules.h"
#include "testfiles.h"
#include "testtools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

Q_DECLARE_METATYPE(ProVersionInfo)

static ProVersionInfo info(const QString &version, const QString &icon, const QString &product,
                           const QString &company, const QString &description,
                           const QString &copyRight, const QString &language)
{
    return {version, icon, product, company, description, copyRight, language};
}

static QString describe(const ProVersionInfo &i)
{
    return QStringList{i.version,     i.icon,      i.product, i.company,
                       i.description, i.copyRight, i.language}
        .join(QLatin1String(" | "));
}

static QStringList linesOf(const QByteArray &bytes)
{
    ProDocument doc;
    doc.setData(bytes);
    return doc.lines();
}

static QByteArray bytesOf(const QByteArray &original, const QStringList &lines)
{
    ProDocument doc;
    doc.setData(original);
    return doc.encode(lines);
}

// "qmake -E" of the project text, run in a scratch folder: its variables, or the exit code.
static int qmakeRun(const QString &qmake, const QByteArray &pro, QMap<QString, QString> *values)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tool.pro";
    if (!writeFile(path, pro))
        return -3;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(qmake, {"-E", path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const int eq = line.indexOf(" = ");
        if (eq > 0 && values)
            values->insert(line.left(eq), line.mid(eq + 3));
    }
    return p.exitCode();
}

static const QByteArray kProject = "TARGET = Tool\n"
                                   "TEMPLATE = app\n"
                                   "# the program's identity\n"
                                   "VERSION = 1.2.3.4\n"
                                   "QMAKE_TARGET_COMPANY = \"ACME\"\n"
                                   "QMAKE_TARGET_PRODUCT = \"Tool Suite\"\n"
                                   "QMAKE_TARGET_DESCRIPTION = \"A tool\"\n"
                                   "QMAKE_TARGET_COPYRIGHT = \"(c) 2024 ACME\"\n"
                                   "RC_ICONS = app.ico\n"
                                   "RC_LANG = 0x0409\n"
                                   "SOURCES += main.cpp\n";

static const QByteArray kScript = "#include <windows.h>\n"
                                  "\n"
                                  "IDI_ICON1               ICON    DISCARDABLE     \"app.ico\"\n"
                                  "\n"
                                  "VS_VERSION_INFO VERSIONINFO\n"
                                  "    FILEVERSION 1,2,3,4\n"
                                  "    PRODUCTVERSION 1,2,3,4\n"
                                  "    FILEFLAGSMASK 0x3fL\n"
                                  "    FILEOS VOS__WINDOWS32\n"
                                  "    FILETYPE VFT_APP\n"
                                  "    BEGIN\n"
                                  "        BLOCK \"StringFileInfo\"\n"
                                  "        BEGIN\n"
                                  "            BLOCK \"040904b0\"\n"
                                  "            BEGIN\n"
                                  "                VALUE \"CompanyName\", \"ACME\\0\"\n"
                                  "                VALUE \"Comments\", \"Built by hand\\0\"\n"
                                  "                VALUE \"FileDescription\", \"A tool\\0\"\n"
                                  "                VALUE \"FileVersion\", \"1.2.3.4\\0\"\n"
                                  "                VALUE \"InternalName\", \"tool\\0\"\n"
                                  "                VALUE \"LegalCopyright\", \"(c) 2024 ACME\\0\"\n"
                                  "                VALUE \"OriginalFilename\", \"Tool.exe\\0\"\n"
                                  "                VALUE \"ProductName\", \"Tool Suite\\0\"\n"
                                  "                VALUE \"ProductVersion\", \"1.2.3.4\\0\"\n"
                                  "            END\n"
                                  "        END\n"
                                  "        BLOCK \"VarFileInfo\"\n"
                                  "        BEGIN\n"
                                  "            VALUE \"Translation\", 0x409, 1200\n"
                                  "        END\n"
                                  "    END\n";

class TstProVersionValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void readProject_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<ProVersionInfo>("expected");
        QTest::newRow("all fields") << kProject
                                    << info("1.2.3.4", "app.ico", "Tool Suite", "ACME", "A tool",
                                            "(c) 2024 ACME", "0x0409");
        QTest::newRow("none") << QByteArray("TEMPLATE = app\n") << ProVersionInfo();
        QTest::newRow("commented out is not a value")
            << QByteArray("#VERSION = 1.0\n#QMAKE_TARGET_COMPANY = \"X\"\n") << ProVersionInfo();
        QTest::newRow("continued line") << QByteArray("VERSION = \\\n    5.0.1\nRC_LANG = 0x409\n")
                                        << info("5.0.1", "", "", "", "", "", "0x0409");
        QTest::newRow("last assignment wins, scopes and blanks")
            << QByteArray("VERSION = 1\nwin32:VERSION=2.0 # windows\n")
            << info("2.0", "", "", "", "", "", "");
        QTest::newRow("crlf and unquoted text")
            << QByteArray("QMAKE_TARGET_COPYRIGHT = (c) 2024 ACME\r\n")
            << info("", "", "", "", "", "(c) 2024 ACME", "");
        QTest::newRow("other variable with the same start")
            << QByteArray("VERSION_PE_HEADER = 1.0\n") << ProVersionInfo();
        QTest::newRow("operators without blanks and nested scopes")
            << QByteArray("VERSION+=1.1\nRC_ICONS*=a.ico\nwin32:debug:\tRC_LANG\t= 0x804\n")
            << info("1.1", "a.ico", "", "", "", "", "0x0804");
        QTest::newRow("names inside another line's value or continuation are no assignments")
            << QByteArray("VERSION = 3.0\nSOURCES += a.cpp \\  \n    VERSION = 9 \\\n"
                          "    RC_LANG = 0x804\nDEFINES += VERSION=7 X_VERSION = 8\n"
                          "MY_VERSION = 6\nwin32 : VERSION = 5\n")
            << info("3.0", "", "", "", "", "", "");
        QTest::newRow("assignment after a continued line")
            << QByteArray("SOURCES += a.cpp \\\r\n    b.cpp\r\nQMAKE_TARGET_PRODUCT = \"P\"\r\n")
            << info("", "", "P", "", "", "", "");
    }
    void readProject()
    {
        QFETCH(QByteArray, pro);
        QFETCH(ProVersionInfo, expected);
        QCOMPARE(describe(ProVersionValues::readProject(linesOf(pro))), describe(expected));
    }

    void readScript_data()
    {
        QTest::addColumn<QByteArray>("rc");
        QTest::addColumn<ProVersionInfo>("expected");
        QTest::newRow("hand-written") << kScript
                                      << info("1.2.3.4", "app.ico", "Tool Suite", "ACME", "A tool",
                                              "(c) 2024 ACME", "0x0409");
        QByteArray noTranslation = kScript;
        noTranslation.replace("            VALUE \"Translation\", 0x409, 1200\n", "");
        noTranslation.replace("040904b0", "080404B0");
        QTest::newRow("language from the block name")
            << noTranslation
            << info("1.2.3.4", "app.ico", "Tool Suite", "ACME", "A tool", "(c) 2024 ACME",
                    "0x0804");
        QByteArray commented = kScript;
        commented.replace("IDI_ICON1 ", "/*IDI_ICON1 ");
        commented.replace("\"app.ico\"\n", "\"app.ico\"*/\n");
        commented.replace("                VALUE \"CompanyName\"",
                          "/*                VALUE \"CompanyName\"");
        commented.replace("\"ACME\\0\"\n", "\"ACME\\0\"*/\n");
        QTest::newRow("commented entries are no values")
            << commented
            << info("1.2.3.4", "", "Tool Suite", "", "A tool", "(c) 2024 ACME", "0x0409");
    }
    void readScript()
    {
        QFETCH(QByteArray, rc);
        QFETCH(ProVersionInfo, expected);
        QCOMPARE(describe(ProVersionValues::readScript(linesOf(rc))), describe(expected));
    }

    void scriptName_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<QString>("name");
        QTest::newRow("quoted") << QByteArray("RC_FILE = \"Tool.rc\"\n") << "Tool.rc";
        QTest::newRow("pwd") << QByteArray("win32: RC_FILE = $$PWD/res/app.rc\n") << "res/app.rc";
        QTest::newRow("commented") << QByteArray("#RC_FILE = \"\"\n") << "";
        QTest::newRow("none") << QByteArray("TEMPLATE = app\n") << "";
    }
    void scriptName()
    {
        QFETCH(QByteArray, pro);
        QFETCH(QString, name);
        QCOMPARE(ProVersionValues::scriptName(linesOf(pro)), name);
    }

    // Each row: the project, the one field the form changes and to what, and the file after
    // the write. Every line the row does not name stays as it was, byte for byte.
    void withChangedVariables_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QByteArray versionOnly = kProject;
        versionOnly.replace("VERSION = 1.2.3.4", "VERSION = 1.2.3.5");
        QTest::newRow("version only")
            << kProject << int(ProVersionValues::Version) << "1.2.3.5" << versionOnly;
        QByteArray company = kProject;
        company.replace("\"ACME\"", "\"Telvio Ltd\"");
        QTest::newRow("company only")
            << kProject << int(ProVersionValues::Company) << "Telvio Ltd" << company;
        QByteArray cleared = kProject;
        cleared.replace("QMAKE_TARGET_DESCRIPTION", "#QMAKE_TARGET_DESCRIPTION");
        QTest::newRow("cleared field is commented out")
            << kProject << int(ProVersionValues::Description) << "" << cleared;
        QTest::newRow("cleared field that is not there stays away")
            << QByteArray("TEMPLATE = app\n") << int(ProVersionValues::Company) << ""
            << QByteArray("TEMPLATE = app\n");
        QTest::newRow("continued line replaced whole")
            << QByteArray("TEMPLATE = app\nVERSION = \\\n    5.0.1\nSOURCES += a.cpp\n")
            << int(ProVersionValues::Version) << "5.0.2"
            << QByteArray("TEMPLATE = app\nVERSION = 5.0.2\nSOURCES += a.cpp\n");
        QTest::newRow("continued line cleared as one line")
            << QByteArray("VERSION = \\\n    5.0.1\nSOURCES += a.cpp\n")
            << int(ProVersionValues::Version) << ""
            << QByteArray("#VERSION = 5.0.1\nSOURCES += a.cpp\n");
        QTest::newRow("layout of the line kept")
            << QByteArray("unix {\r\n    unix:VERSION=1.0 # shipped\r\n}\r\n")
            << int(ProVersionValues::Version) << "1.1"
            << QByteArray("unix {\r\n    unix:VERSION=1.1 # shipped\r\n}\r\n");
        QTest::newRow("commented entry taken back in")
            << QByteArray("#RC_LANG = 0x0804\nSOURCES += a.cpp\n")
            << int(ProVersionValues::Language) << "0x0409"
            << QByteArray("RC_LANG = 0x0409\nSOURCES += a.cpp\n");
        QTest::newRow("new entry under a banner")
            << QByteArray("SOURCES += a.cpp\n") << int(ProVersionValues::Version) << "1.0"
            << QByteArray("SOURCES += a.cpp\n"
                          "#-------------------------------------------------\n"
                          "#\n"
                          "# Project Info created by vesk 2024-05-06T07:08:09\n"
                          "#\n"
                          "#-------------------------------------------------\n"
                          "VERSION = 1.0\n");
        QTest::newRow("same language in other digits changes nothing")
            << kProject << int(ProVersionValues::Language) << "0x409" << kProject;
    }
    void withChangedVariables()
    {
        QFETCH(QByteArray, pro);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        const QStringList lines = linesOf(pro);
        const ProVersionInfo file = ProVersionValues::readProject(lines);
        ProVersionInfo form = file;
        ProVersionValues::setValue(&form, ProVersionValues::Field(field), value);
        const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
        const QStringList out = ProVersionValues::withChangedVariables(lines, file, form, when);
        QCOMPARE(bytesOf(pro, out), expected);
        // what each installed Qt's qmake reads back is the form
        if (qmakePrograms().isEmpty())
            QSKIP("qmake is not installed");
        for (const Qmake &qmake : qmakePrograms()) {
            qInfo("qmake of %s", qPrintable(qmake.qt));
            QMap<QString, QString> values;
            QCOMPARE(qmakeRun(qmake.program, expected, &values), 0);
            const QString read =
                values.value(ProVersionValues::variable(ProVersionValues::Field(field)));
            QCOMPARE(ProVersionValues::unquoted(read),
                     ProVersionValues::Field(field) == ProVersionValues::Language &&
                             value == "0x409"
                         ? QString("0x0409")
                         : value);
        }
    }

    // Any form written into a project reads back as that form, by these rules and by qmake;
    // the form cleared afterwards reads back empty, and qmake still takes the project.
    void formRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::newRow("all set") << kProject;
        QTest::newRow("none set") << QByteArray("TEMPLATE = app\r\nSOURCES += main.cpp\r\n");
        QTest::newRow("continued and scoped")
            << QByteArray("VERSION = \\\n  1.0 \\\n  # old\nunix:RC_LANG=0x0409\n"
                          "#QMAKE_TARGET_COMPANY = \"Old\"\nCONFIG += c++11\n");
        QTest::newRow("no final line end") << QByteArray("QMAKE_TARGET_PRODUCT = Tool");
    }
    void formRoundTrip()
    {
        QFETCH(QByteArray, pro);
        const ProVersionInfo form = info("3.1.4.1", "icons/app.ico", "Tool Suite 2", "Telvio Ltd",
                                         "A tool, really", "Copyright (c) 2025 Telvio", "0x0C0C");
        const QStringList lines = linesOf(pro);
        const QStringList written = ProVersionValues::withChangedVariables(
            lines, ProVersionValues::readProject(lines), form);
        QCOMPARE(describe(ProVersionValues::readProject(written)), describe(form));
        const QByteArray bytes = bytesOf(pro, written);
        const QStringList cleared =
            ProVersionValues::withChangedVariables(written, form, ProVersionInfo());
        QCOMPARE(describe(ProVersionValues::readProject(cleared)), describe(ProVersionInfo()));
        for (const Qmake &qmake : qmakePrograms()) {
            qInfo("qmake of %s", qPrintable(qmake.qt));
            QMap<QString, QString> values;
            QCOMPARE(qmakeRun(qmake.program, bytes, &values), 0);
            QCOMPARE(values.value("VERSION"), form.version);
            QCOMPARE(values.value("QMAKE_TARGET_COMPANY"), QString("\"Telvio Ltd\""));
            QCOMPARE(values.value("QMAKE_TARGET_COPYRIGHT"),
                     QString("\"Copyright (c) 2025 Telvio\""));
            QCOMPARE(values.value("RC_LANG"), form.language);
            values.clear();
            QCOMPARE(qmakeRun(qmake.program, bytesOf(pro, cleared), &values), 0);
            QVERIFY(!values.contains("VERSION"));
            QVERIFY(!values.contains("RC_LANG"));
        }
    }

    // The whole form read from a project and written back unchanged writes nothing.
    void unchangedFormWritesNothing()
    {
        const QStringList lines = linesOf(kProject);
        const ProVersionInfo file = ProVersionValues::readProject(lines);
        QCOMPARE(bytesOf(kProject, ProVersionValues::withChangedVariables(lines, file, file)),
                 kProject);
    }

    // The first ICON statement is the program's icon whatever its name; the others stay.
    void iconStatementOfAnyName_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("changed") << "res/new.ico"
                                 << QByteArray("IDR_MAINFRAME ICON \"res/new.ico\"\n");
        QTest::newRow("cleared") << "" << QByteArray("/*IDR_MAINFRAME ICON \"res/app.ico\"*/\n");
    }
    void iconStatementOfAnyName()
    {
        QFETCH(QString, icon);
        QFETCH(QByteArray, line);
        QByteArray script = kScript;
        script.replace("IDI_ICON1               ICON    DISCARDABLE     \"app.ico\"\n",
                       "IDR_MAINFRAME ICON \"res/app.ico\"\nIDI_DOC ICON \"doc.ico\"\n");
        QStringList lines = linesOf(script);
        const ProVersionInfo file = ProVersionValues::readScript(lines);
        QCOMPARE(file.icon, QString("res/app.ico"));
        ProVersionInfo form = file;
        form.icon = icon;
        RcLineRules::VersionFields fields = RcLineRules::fieldsOf(form);
        fields.entries = RcLineRules::entriesFor(ProVersionValues::differences(file, form));
        QCOMPARE(fields.entries, unsigned(RcLineRules::VersionFields::IconEntry));
        QVERIFY(RcLineRules::applyVersionInfo(lines, fields));
        QByteArray expected = script;
        expected.replace("IDR_MAINFRAME ICON \"res/app.ico\"\n", line);
        QCOMPARE(bytesOf(script, lines), expected);
    }

    // Each row: the entry the form changes in a hand-written script, and the lines that differ
    // afterwards; the icon statement, the values outside the form and every other line stay.
    void scriptChanges_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::newRow("version")
            << int(ProVersionValues::Version) << "1.2.3.5"
            << QStringList{"    FILEVERSION 1,2,3,4", "    PRODUCTVERSION 1,2,3,4",
                           "                VALUE \"FileVersion\", \"1.2.3.4\\0\"",
                           "                VALUE \"ProductVersion\", \"1.2.3.4\\0\""}
            << QStringList{"    FILEVERSION 1,2,3,5", "    PRODUCTVERSION 1,2,3,5",
                           "                VALUE \"FileVersion\", \"1,2,3,5\\0\"",
                           "                VALUE \"ProductVersion\", \"1,2,3,5\\0\""};
        QTest::newRow("company")
            << int(ProVersionValues::Company) << "Telvio Ltd"
            << QStringList{"                VALUE \"CompanyName\", \"ACME\\0\""}
            << QStringList{"                VALUE \"CompanyName\", \"Telvio Ltd\\0\""};
        QTest::newRow("icon keeps its statement")
            << int(ProVersionValues::Icon) << "new.ico"
            << QStringList{"IDI_ICON1               ICON    DISCARDABLE     \"app.ico\""}
            << QStringList{"IDI_ICON1               ICON    DISCARDABLE     \"new.ico\""};
        QTest::newRow("language with its block")
            << int(ProVersionValues::Language) << "0x0804"
            << QStringList{"            BLOCK \"040904b0\"",
                           "            VALUE \"Translation\", 0x409, 1200"}
            << QStringList{"            BLOCK \"080404b0\"",
                           "            VALUE \"Translation\", 0x0804, 1200"};
    }
    void scriptChanges()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QStringList lines = linesOf(kScript);
        const ProVersionInfo file = ProVersionValues::readScript(lines);
        ProVersionInfo form = file;
        ProVersionValues::setValue(&form, ProVersionValues::Field(field), value);
        RcLineRules::VersionFields fields = RcLineRules::fieldsOf(form);
        fields.entries = RcLineRules::entriesFor(ProVersionValues::differences(file, form));
        QVERIFY(RcLineRules::applyVersionInfo(lines, fields));
        const QByteArray out = bytesOf(kScript, lines);
        QByteArray expected = kScript;
        for (int i = 0; i < from.size(); ++i) {
            QVERIFY(expected.contains(from.at(i).toUtf8() + '\n'));
            expected.replace(from.at(i).toUtf8() + '\n', to.at(i).toUtf8() + '\n');
        }
        QCOMPARE(out, expected);
        QCOMPARE(describe(ProVersionValues::readScript(lines)), describe(form));

        if (windresProgram().isEmpty())
            QSKIP("windres is not installed");
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.path() + "/Tool.rc", out));
        QVERIFY(writeFile(dir.path() + "/app.ico", QByteArray("\0\0\1\0\0\0", 6)));
        QVERIFY(writeFile(dir.path() + "/new.ico", QByteArray("\0\0\1\0\0\0", 6)));
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args;
        if (QStandardPaths::findExecutable("x86_64-w64-mingw32-gcc").isEmpty()) {
            args << "--preprocessor=cpp";
            for (const char *a : {"-E", "-xc", "-DRC_INVOKED", "-D_WIN32"})
                args << "--preprocessor-arg=" + QString(a);
            args << "-I/usr/share/mingw-w64/include";
        }
        args << "Tool.rc"
             << "-O"
             << "rc"
             << "-o"
             << "out.rc";
        p.start(windresProgram(), args);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
        const QString compiled = QString::fromUtf8(readFile(dir.path() + "/out.rc"));
        // the block and Translation agree, and the values outside the form are there
        QVERIFY2(compiled.contains(field == ProVersionValues::Language ? "BLOCK \"080404b0\""
                                                                       : "BLOCK \"040904b0\""),
                 qPrintable(compiled));
        QVERIFY(compiled.contains(field == ProVersionValues::Language
                                      ? "VALUE \"Translation\", 0x804, 1200"
                                      : "VALUE \"Translation\", 0x409, 1200"));
        QVERIFY(compiled.contains("VALUE \"Comments\", \"Built by hand\""));
        QVERIFY(compiled.contains("VALUE \"InternalName\", \"tool\""));
    }
};

QTEST_GUILESS_MAIN(TstProVersionValues)
#include "tst_proversionvalues.moc"
