#include "fendrelresources.h"
#include "filehelper.h"
#include "itemoptions.h"
#include "linediff.h"
#include "prodocument.h"
#include "profilestore.h"
#include "progenerators.h"
#include "proiconchoice.h"
#include "prolanguages.h"
#include "prolinerules.h"
#include "prosettings.h"
#include "prosnippets.h"
#include "rclinerules.h"

#include <QBuffer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

Q_DECLARE_METATYPE(ItemOptions)

static ItemOptions opts(const QString &value, bool quoted = false, bool append = false,
                        bool valueOnly = false)
{
    ItemOptions o = ItemOptions::make(value, quoted);
    o.appendIfMissing = append;
    o.valueOnly = valueOnly;
    return o;
}

class TstProLineRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void belongsToItem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("belongs");
        QTest::newRow("plain") << "VERSION = 1.0\n" << true;
        QTest::newRow("hash") << "#VERSION = 1.0" << true;
        QTest::newRow("hash blank") << "# VERSION = 1.0" << true;
        QTest::newRow("hash two blanks") << "#  VERSION = 1.0" << false;
        QTest::newRow("no blanks") << "VERSION=1.0" << false;
        QTest::newRow("leading blanks") << "  VERSION = 1.0" << false;
        QTest::newRow("lower case") << "version = 1.0" << false;
        QTest::newRow("other key") << "VERSION_PE_HEADER = 1.0" << false;
    }
    void belongsToItem()
    {
        QFETCH(QString, line);
        QFETCH(bool, belongs);
        QCOMPARE(ProLineRules::belongsToItem(line, "VERSION = "), belongs);
    }

    void setProItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ItemOptions>("options");
        QTest::addColumn<QStringList>("expected");
        const QStringList nine = {"a\n", "b\n", "#VERSION = 1.0\n", "d\n", "e\n", "f\n",
                                  "g\n", "h\n", "VERSION = 0.9\n",  "j\n"};
        QStringList nineOut = nine;
        nineOut[2] = "VERSION = 1.2.3.4";
        nineOut.removeAt(8);
        QTest::newRow("commented item set, later line removed")
            << "VERSION = " << nine << opts("1.2.3.4") << nineOut;
        QTest::newRow("empty value appends commented")
            << "VERSION = " << QStringList{"TARGET = a\n"} << opts("")
            << QStringList{"TARGET = a\n", "#VERSION = "};
        QTest::newRow("empty quoted value")
            << "VERSION = " << QStringList{} << opts("", true) << QStringList{"#VERSION = \"\""};
        QTest::newRow("empty value comments out") << "VERSION = " << QStringList{"VERSION = 1.0\n"}
                                                  << opts("") << QStringList{"#VERSION = 1.0\n"};
        QTest::newRow("empty value on commented line")
            << "VERSION = " << QStringList{"#VERSION = 1.0\n"} << opts("")
            << QStringList{"#VERSION = 1.0\n"};
        QTest::newRow("empty value, hash-blank form kept, duplicate removed")
            << "VERSION = " << QStringList{"# VERSION = 1.0\n", "VERSION = 2\n"} << opts("")
            << QStringList{"# VERSION = 1.0\n"};
        QTest::newRow("append") << "CONFIG += " << QStringList{"CONFIG += console\n"}
                                << opts("c++11", false, true)
                                << QStringList{"CONFIG += console c++11"};
        QTest::newRow("append again")
            << "CONFIG += " << QStringList{"CONFIG += console c++11\n"}
            << opts("c++11", false, true) << QStringList{"CONFIG += console c++11"};
        QTest::newRow("append keeps hash")
            << "CONFIG += " << QStringList{"#CONFIG += console\r\n"} << opts("thread", false, true)
            << QStringList{"#CONFIG += console thread"};
        QTest::newRow("append missing")
            << "CONFIG -= " << QStringList{"CONFIG += qt\n"} << opts("rtti", false, true)
            << QStringList{"CONFIG += qt\n", "CONFIG -= rtti"};
        QTest::newRow("no blanks is another item")
            << "VERSION = " << QStringList{"VERSION=1.0\n"} << opts("2.0")
            << QStringList{"VERSION=1.0\n", "VERSION = 2.0"};
        QTest::newRow("quoted") << "RC_ICONS = " << QStringList{"RC_ICONS = old.ico\r\n"}
                                << opts("app.ico", true) << QStringList{"RC_ICONS = \"app.ico\""};
        QTest::newRow("value only replaces first, drops later")
            << "TARGET = " << QStringList{"TARGET = Net\n", "x\n", "#TARGET = Old\n"}
            << opts("A\nB", false, false, true) << QStringList{"A\nB", "x\n"};
        QTest::newRow("value only appended")
            << "TARGET = " << QStringList{"x\n"} << opts("A", false, false, true)
            << QStringList{"x\n", "A"};
        QTest::newRow("untouched lines keep CR LF")
            << "VERSION = " << QStringList{"SOURCES += a.cpp\r\n", "VERSION = 1\r\n"} << opts("2")
            << QStringList{"SOURCES += a.cpp\r\n", "VERSION = 2"};
    }
    void setProItem()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, lines);
        QFETCH(ItemOptions, options);
        QFETCH(QStringList, expected);
        QCOMPARE(ProLineRules::setProItem(key, lines, options), expected);
    }

    void readProValue_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringList{"TEMPLATE = lib\n"} << "TEMPLATE"
                               << "lib";
        QTest::newRow("plus equals") << QStringList{"TEMPLATE += lib\n"} << "TEMPLATE"
                                     << "lib";
        QTest::newRow("commented counts")
            << QStringList{"#TARGET = Old\n", "TARGET = New\n"} << "TARGET"
            << "Old";
        QTest::newRow("blanks removed") << QStringList{"TARGET = My Tool\r\n"} << "TARGET"
                                        << "MyTool";
        QTest::newRow("no equals skipped")
            << QStringList{"# TARGET name\n", "TARGET = a\n"} << "TARGET"
            << "a";
        QTest::newRow("two equals skipped")
            << QStringList{"win32:CONFIG(debug, debug|release): TARGET = Netd\n"} << "TARGET"
            << "Netd";
        QTest::newRow("three parts skipped") << QStringList{"A = b = c\n"} << "A"
                                             << "";
        QTest::newRow("none") << QStringList{"SOURCES += a.cpp\n"} << "TARGET"
                              << "";
    }
    void readProValue()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(ProLineRules::readProValue(lines, key), value);
    }

    void targetFileName_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::newRow("app") << QStringList{"TARGET = Tool\n", "TEMPLATE = app\n"} << "Tool.exe";
        QTest::newRow("lib, template first")
            << QStringList{"TEMPLATE = lib\n", "TARGET = Net\n"} << "Net.dll";
        QTest::newRow("subdirs") << QStringList{"TARGET = Tool\n", "TEMPLATE = subdirs\n"} << "";
        QTest::newRow("no template") << QStringList{"TARGET = Tool\n"} << "";
        QTest::newRow("QMAKE_TARGET line counts as target")
            << QStringList{"TARGET = Tool\n", "QMAKE_TARGET_PRODUCT = \"Prod\"\n",
                           "TEMPLATE = app\n"}
            << "\"Prod\".exe";
        QTest::newRow("decided at first pair")
            << QStringList{"TEMPLATE = app\n", "TARGET = A\n", "TARGET = B\n"} << "A.exe";
        QTest::newRow("case-sensitive template")
            << QStringList{"TARGET = A\n", "TEMPLATE = App\n"} << "";
    }
    void targetFileName()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QCOMPARE(ProLineRules::targetFileName(lines), name);
    }

    void banner()
    {
        const QDateTime when(QDate(2020, 3, 4), QTime(5, 6, 7));
        const QStringList banner = ProLineRules::projectInfoHeader(when);
        QCOMPARE(banner.size(), 5);
        QCOMPARE(banner.at(0), QString("#-------------------------------------------------"));
        QCOMPARE(banner.at(2), QString("# Project Info created by vesk 2020-03-04T05:06:07"));
        QCOMPARE(banner.at(2).left(22), ProLineRules::bannerMarker());

        const QStringList lines{"QT += core\n", "#VERSION = 1\n", "x\n"};
        const QStringList out = ProLineRules::insertProjectInfoHeader("VERSION = ", lines, when);
        QCOMPARE(out, QStringList() << "QT += core\n"
                                    << banner << "#VERSION = 1\n"
                                    << "x\n");
        // once only
        QCOMPARE(ProLineRules::insertProjectInfoHeader("VERSION = ", out, when), out);
        const QStringList old{"# Project Info created by vesk 2019-01-01T10:00:00\n",
                              "VERSION = 1\n"};
        QCOMPARE(ProLineRules::insertProjectInfoHeader("VERSION = ", old, when), old);
        // no item: unchanged
        QCOMPARE(ProLineRules::insertProjectInfoHeader("VERSION = ", {"a\n"}, when),
                 QStringList{"a\n"});
    }

    void insertLineNear_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first anchor")
            << QStringList{"a\n", "DEFINES += X\n", "include(b.pri)\n", "include(c.pri)\n"}
            << QStringList{"a\n", "DEFINES += X\n", "L", "include(b.pri)\n", "include(c.pri)\n"};
        QTest::newRow("second anchor")
            << QStringList{"a\n", "DEFINES += X\n"} << QStringList{"a\n", "L", "DEFINES += X\n"};
        QTest::newRow("no anchor") << QStringList{"a\n"} << QStringList{"a\n", "L"};
        QTest::newRow("empty") << QStringList{} << QStringList{"L"};
    }
    void insertLineNear()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QCOMPARE(ProLineRules::insertLineNear("L", "include(", "DEFINES", lines), expected);
    }

    void joinForWrite()
    {
        QCOMPARE(ProLineRules::joinForWrite({"SOURCES += a.cpp\r\n", "VERSION = 2", "A\nB"}),
                 QString("SOURCES += a.cpp\r\nVERSION = 2\nA\nB\n"));
    }

    void displayLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        QTest::newRow("terminators")
            << QStringList{"a\n", "b\r\n", "c"} << QStringList{"a", "b", "c"};
        QTest::newRow("blank lines") << QStringList{"\n", "", "\r\n"} << QStringList{"", "", ""};
        QTest::newRow("made of several")
            << QStringList{"A\nB", "x\n"} << QStringList{"A", "B", "x"};
        QTest::newRow("several with ends")
            << QStringList{"A\r\n\nB\n"} << QStringList{"A", "", "B"};
        QTest::newRow("carriage return alone") << QStringList{"a\rb\n"} << QStringList{"a\rb"};
    }
    void displayLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        QCOMPARE(ProLineRules::displayLines(lines), rows);
    }

    // The two write routes over a project: what each sets, comments out and leaves alone.
    void writeRoutes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("script"); // "": the qmake route
        QTest::addColumn<QStringList>("expected");
        const QDateTime when(QDate(2020, 3, 4), QTime(5, 6, 7));
        const QStringList banner = ProLineRules::projectInfoHeader(when);
        QTest::newRow("variables into an empty project")
            << QStringList{"QT += core\n"} << QString()
            << (QStringList{"QT += core\n"}
                << banner
                << QStringList{
                       "VERSION = 1.2.0.0", "RC_ICONS = \"app.ico\"",
                       "QMAKE_TARGET_PRODUCT = \"Tool\"", "QMAKE_TARGET_COMPANY = \"Telvio\"",
                       "#QMAKE_TARGET_DESCRIPTION = \"\"", "QMAKE_TARGET_COPYRIGHT = \"(c) me\"",
                       "RC_LANG = 0x0804", "#RC_FILE = \"\""});
        QTest::newRow("variables over a script project")
            << QStringList{"# Project Info created by vesk 2019-01-01T10:00:00\n",
                           "RC_FILE = \"Tool.rc\"\n", "#VERSION = \n", "TARGET = Tool\n"}
            << QString()
            << QStringList{"# Project Info created by vesk 2019-01-01T10:00:00\n",
                           "#RC_FILE = \"Tool.rc\"\n",
                           "VERSION = 1.2.0.0",
                           "TARGET = Tool\n",
                           "RC_ICONS = \"app.ico\"",
                           "QMAKE_TARGET_PRODUCT = \"Tool\"",
                           "QMAKE_TARGET_COMPANY = \"Telvio\"",
                           "#QMAKE_TARGET_DESCRIPTION = \"\"",
                           "QMAKE_TARGET_COPYRIGHT = \"(c) me\"",
                           "RC_LANG = 0x0804"};
        QTest::newRow("script over variables")
            << QStringList{"VERSION = 1.0\n", "QMAKE_TARGET_COMPANY = \"Old\"\n", "QT += gui\n",
                           "RC_LANG = 0x0409\n"}
            << QString("Tool.rc")
            << QStringList{"#VERSION = 1.0\n",
                           "#QMAKE_TARGET_COMPANY = \"Old\"\n",
                           "QT += gui\n",
                           "#RC_LANG = 0x0409\n",
                           "RC_FILE = \"Tool.rc\"",
                           "#RC_ICONS = \"\"",
                           "#QMAKE_TARGET_PRODUCT = \"\"",
                           "#QMAKE_TARGET_DESCRIPTION = \"\"",
                           "#QMAKE_TARGET_COPYRIGHT = \"\""};
        QTest::newRow("script again")
            << QStringList{"#RC_FILE = \"Old.rc\"\n"} << QString("Tool.rc")
            << QStringList{"RC_FILE = \"Tool.rc\"",
                           "#VERSION = ",
                           "#RC_ICONS = \"\"",
                           "#QMAKE_TARGET_PRODUCT = \"\"",
                           "#QMAKE_TARGET_COMPANY = \"\"",
                           "#QMAKE_TARGET_DESCRIPTION = \"\"",
                           "#QMAKE_TARGET_COPYRIGHT = \"\"",
                           "#RC_LANG = "};
    }
    void writeRoutes()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        ProVersionInfo info;
        info.version = "1.2.0.0";
        info.icon = "app.ico";
        info.product = "Tool";
        info.company = "Telvio";
        info.copyRight = "(c) me";
        info.language = "0x0804";
        const QDateTime when(QDate(2020, 3, 4), QTime(5, 6, 7));
        const QStringList out = script.isEmpty()
                                    ? ProLineRules::withVersionVariables(lines, info, when)
                                    : ProLineRules::withResourceScript(lines, script);
        QCOMPARE(out, expected);
    }
    void scriptFileName_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("script");
        QTest::newRow("pro") << "Tool.pro"
                             << "Tool.rc";
        QTest::newRow("dots") << "my.tool.pro"
                              << "my.tool.rc";
        QTest::newRow("pri") << "part.pri"
                             << "part.pri.rc";
        QTest::newRow("no suffix") << "Tool"
                                   << "Tool.rc";
    }
    void scriptFileName()
    {
        QFETCH(QString, project);
        QFETCH(QString, script);
        QCOMPARE(RcLineRules::scriptFileName(project), script);
    }

    void applyVersionInfo_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("expected");
        // the usual hand-written layout: blanks, BEGIN/END, entries in any order
        QTest::newRow("spaces")
            << QStringList{"#include <windows.h>\r\n",
                           "IDI_ICON1 ICON DISCARDABLE \"old.ico\"\r\n",
                           "VS_VERSION_INFO VERSIONINFO\r\n",
                           "    FILEVERSION 0,9\r\n",
                           "    PRODUCTVERSION 0,9\r\n",
                           "    FILETYPE VFT_APP\r\n",
                           "BEGIN\r\n",
                           "    BLOCK \"StringFileInfo\"\r\n",
                           "    BEGIN\r\n",
                           "        BLOCK \"040904b0\"\r\n",
                           "        BEGIN\r\n",
                           "            VALUE \"ProductName\", \"Old\\0\"\r\n",
                           "            VALUE \"CompanyName\", \"Old Co\\0\"\r\n",
                           "            VALUE \"FileDescription\", \"Old tool\\0\"\r\n",
                           "            VALUE \"Comments\", \"kept\\0\"\r\n",
                           "        END\r\n",
                           "    END\r\n",
                           "    BLOCK \"VarFileInfo\"\r\n",
                           "    BEGIN\r\n",
                           "        VALUE \"Translation\", 0x409, 1200\r\n",
                           "    END\r\n",
                           "END\r\n"}
            << true
            << QStringList{"#include <windows.h>\r\n",
                           "IDI_ICON1 ICON DISCARDABLE \"app.ico\"",
                           "VS_VERSION_INFO VERSIONINFO\r\n",
                           "    FILEVERSION 1,2,0,0",
                           "    PRODUCTVERSION 1,2,0,0",
                           "    FILETYPE VFT_APP\r\n",
                           "BEGIN\r\n",
                           "    BLOCK \"StringFileInfo\"\r\n",
                           "    BEGIN\r\n",
                           "        BLOCK \"080404b0\"\r\n",
                           "        BEGIN\r\n",
                           "            VALUE \"ProductName\", \"Tool\\0\"",
                           "            VALUE \"CompanyName\", \"Telvio\\0\"",
                           "/*            VALUE \"FileDescription\", \"\\0\"*/",
                           "            VALUE \"Comments\", \"kept\\0\"\r\n",
                           "            VALUE \"FileVersion\", \"1,2,0,0\\0\"",
                           "            VALUE \"LegalCopyright\", \"(c) me\\0\"",
                           "            VALUE \"OriginalFilename\", \"Tool.exe\\0\"",
                           "            VALUE \"ProductVersion\", \"1,2,0,0\\0\"",
                           "        END\r\n",
                           "    END\r\n",
                           "    BLOCK \"VarFileInfo\"\r\n",
                           "    BEGIN\r\n",
                           "        VALUE \"Translation\", 0x0804, 1200",
                           "    END\r\n",
                           "END\r\n"};
        // braces, no VarFileInfo and no fixed entries: all added inside the block
        QTest::newRow("braces") << QStringList{"1 VERSIONINFO",
                                               "{",
                                               "  BLOCK \"StringFileInfo\"",
                                               "  {",
                                               "    BLOCK \"080404b0\"",
                                               "    {",
                                               "    }",
                                               "  }",
                                               "}"}
                                << true
                                << QStringList{
                                       "1 VERSIONINFO",
                                       "    FILEVERSION 1,2,0,0",
                                       "    PRODUCTVERSION 1,2,0,0",
                                       "{",
                                       "  BLOCK \"StringFileInfo\"",
                                       "  {",
                                       "    BLOCK \"080404b0\"",
                                       "    {",
                                       "        VALUE \"CompanyName\", \"Telvio\\0\"",
                                       "        VALUE \"FileVersion\", \"1,2,0,0\\0\"",
                                       "        VALUE \"LegalCopyright\", \"(c) me\\0\"",
                                       "        VALUE \"OriginalFilename\", \"Tool.exe\\0\"",
                                       "        VALUE \"ProductName\", \"Tool\\0\"",
                                       "        VALUE \"ProductVersion\", \"1,2,0,0\\0\"",
                                       "    }",
                                       "  }",
                                       "  BLOCK \"VarFileInfo\"",
                                       "  {",
                                       "      VALUE \"Translation\", 0x0804, 1200",
                                       "  }",
                                       "}",
                                       "IDI_ICON1\tICON\tDISCARDABLE \"app.ico\""};
        QTest::newRow("no version block")
            << QStringList{"IDI_ICON1 ICON \"a.ico\"", "STRINGTABLE", "BEGIN", "  1 \"x\"", "END"}
            << false << QStringList();
        QTest::newRow("no string table")
            << QStringList{"VS_VERSION_INFO VERSIONINFO", "FILEVERSION 1,0", "BEGIN", "END"}
            << false << QStringList();
        QTest::newRow("block never closed") << QStringList{"VS_VERSION_INFO VERSIONINFO",
                                                           "BEGIN",
                                                           "BLOCK \"StringFileInfo\"",
                                                           "BEGIN",
                                                           "BLOCK \"040904b0\"",
                                                           "BEGIN",
                                                           "END"}
                                            << false << QStringList();
    }
    void applyVersionInfo()
    {
        QFETCH(QStringList, input);
        QFETCH(bool, ok);
        QFETCH(QStringList, expected);
        RcLineRules::VersionFields f;
        f.icon = "app.ico";
        f.version = "1,2,0,0";
        f.company = "Telvio";
        f.copyRight = "(c) me";
        f.originalFilename = "Tool.exe";
        f.product = "Tool";
        f.language = "0x0804";
        QStringList lines = input;
        QCOMPARE(RcLineRules::applyVersionInfo(lines, f), ok);
        if (!ok) {
            QCOMPARE(lines, input);
            return;
        }
        QCOMPARE(lines, expected);
        // a second write changes nothing more
        QStringList again = lines;
        QVERIFY(RcLineRules::applyVersionInfo(again, f));
        QCOMPARE(again, lines);
    }
    void utf8CodePage()
    {
        QCOMPARE(RcLineRules::withUtf8CodePage({"#include <windows.h>"}),
                 QStringList({"#pragma code_page(65001)", "#include <windows.h>"}));
        const QStringList named{"#include <windows.h>\n", "#pragma code_page(936)\n"};
        QCOMPARE(RcLineRules::withUtf8CodePage(named), named);
    }

    void setRcItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ItemOptions>("options");
        QTest::addColumn<QStringList>("expected");
        const QString company = "\t\t\t\tVALUE \"CompanyName\",";
        QTest::newRow("quoted value")
            << company << QStringList{"\t\t\t\tVALUE \"CompanyName\", \"1\\0\"\n"}
            << opts("Telvio Ltd", true)
            << QStringList{"\t\t\t\tVALUE \"CompanyName\", \"Telvio Ltd\\0\""};
        QTest::newRow("empty commented out")
            << "\t\t\t\tVALUE \"FileDescription\","
            << QStringList{"\t\t\t\tVALUE \"FileDescription\", \"hello\\0\"\n"} << opts("", true)
            << QStringList{"/*\t\t\t\tVALUE \"FileDescription\", \"\\0\"*/"};
        QTest::newRow("commented entry gets its value back in place")
            << "\t\t\t\tVALUE \"FileDescription\","
            << QStringList{"/*\t\t\t\tVALUE \"FileDescription\", \"\\0\"*/\n", "END\n"}
            << opts("Tool", true)
            << QStringList{"\t\t\t\tVALUE \"FileDescription\", \"Tool\\0\"", "END\n"};
        QTest::newRow("version") << "\tFILEVERSION" << QStringList{"\tFILEVERSION 1,0,0,2\n", "x\n"}
                                 << opts(RcLineRules::commaVersion("2.5"))
                                 << QStringList{"\tFILEVERSION 2,5", "x\n"};
        QTest::newRow("prefix must match exactly")
            << "\tFILEVERSION" << QStringList{"FILEVERSION 1\n"} << opts("3")
            << QStringList{"FILEVERSION 1\n", "\tFILEVERSION 3"};
        QTest::newRow("missing icon appended")
            << "IDI_ICON1\tICON\tDISCARDABLE" << QStringList{"/* End of Version info */\n"}
            << opts("\"app.ico\"")
            << QStringList{"/* End of Version info */\n",
                           "IDI_ICON1\tICON\tDISCARDABLE \"app.ico\""};
        QTest::newRow("missing without value unchanged")
            << "IDI_ICON1\tICON\tDISCARDABLE" << QStringList{"x\n"} << opts("")
            << QStringList{"x\n"};
        QTest::newRow("later lines removed")
            << "\tFILEVERSION" << QStringList{"\tFILEVERSION 1\n", "\tFILEVERSION 2\n"} << opts("3")
            << QStringList{"\tFILEVERSION 3"};
    }
    void setRcItem()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, lines);
        QFETCH(ItemOptions, options);
        QFETCH(QStringList, expected);
        QCOMPARE(RcLineRules::setRcItem(key, lines, options), expected);
    }

    void priText_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text");
        QTest::newRow("sources and forms")
            << QStringList{"main.cpp", "a.cpp", "ui/dialog.ui"}
            << "SOURCES += \\\n\t$$PWD/main.cpp \\\n\t$$PWD/a.cpp\nFORMS += "
               "\\\n\t$$PWD/ui/dialog.ui\n";
        QTest::newRow("include path once per header")
            << QStringList{"w/a.h", "w/b.h", "top.h"}
            << "HEADERS += \\\n\t$$PWD/w/a.h \\\n\t$$PWD/w/b.h \\\n\t$$PWD/top.h\n"
               "INCLUDEPATH += \\\n\t$$PWD/w \\\n\t$$PWD/w\n";
        QTest::newRow("all sections in order")
            << QStringList{"r.qrc", "n.txt",  "x/y/z.hpp", "m.cpp",
                           "d.ui",  "c.json", "k.xml",     "skip.png"}
            << "SOURCES += \\\n\t$$PWD/m.cpp\nHEADERS += \\\n\t$$PWD/x/y/z.hpp\nFORMS += "
               "\\\n\t$$PWD/d.ui\n"
               "RESOURCES += \\\n\t$$PWD/r.qrc\nDISTFILES += \\\n\t$$PWD/n.txt \\\n\t$$PWD/c.json "
               "\\\n"
               "\t$$PWD/k.xml\nINCLUDEPATH += \\\n\t$$PWD/x/y\n";
        QTest::newRow("blanks quoted")
            << QStringList{"my widget.cpp", "ok.cpp", "中文 文件.cpp", "sub dir/x.h"}
            << "SOURCES += \\\n\t\"$$PWD/my widget.cpp\" \\\n\t$$PWD/ok.cpp \\\n"
               "\t\"$$PWD/中文 文件.cpp\"\n"
               "HEADERS += \\\n\t\"$$PWD/sub dir/x.h\"\n"
               "INCLUDEPATH += \\\n\t\"$$PWD/sub dir\"\n";
        QTest::newRow("nothing") << QStringList{"a.png"} << QString();
    }
    void priText()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QCOMPARE(ProGenerators::priText(files), text);
    }

    void lineDiff_data()
    {
        QTest::addColumn<QStringList>("oldLines");
        QTest::addColumn<QStringList>("newLines");
        QTest::addColumn<int>("editCount");
        QStringList big;
        for (int i = 0; i < 300; ++i)
            big << QString("line %1").arg(i % 7 == 0 ? QString("}") : QString::number(i));
        QStringList edited = big;
        edited[0] = "first changed";
        edited.insert(100, "inserted");
        edited.removeAt(200);
        edited << "appended"
               << "";
        QTest::newRow("same") << big << big << 0;
        QTest::newRow("scattered") << big << edited << 4;
        QTest::newRow("to empty") << QStringList{"a", "b"} << QStringList{} << 1;
        QTest::newRow("from empty") << QStringList{} << QStringList{"a"} << 1;
        QTest::newRow("tail removed") << QStringList{"a", "b", "c"} << QStringList{"a"} << 1;
        QTest::newRow("head inserted")
            << QStringList{"b", "c"} << QStringList{"x", "y", "b", "c"} << 1;
        QTest::newRow("repeated lines")
            << QStringList{"}", "}", "a", "}"} << QStringList{"}", "a", "}", "}", "}"} << -1;
    }
    void lineDiff()
    {
        QFETCH(QStringList, oldLines);
        QFETCH(QStringList, newLines);
        QFETCH(int, editCount);
        bool ok = false;
        const auto edits = LineDiff::edits(oldLines, newLines, &ok);
        QVERIFY(ok);
        if (editCount >= 0)
            QCOMPARE(edits.size(), editCount);
        QCOMPARE(LineDiff::apply(oldLines, edits), newLines);
    }
    void lineDiffGivesUp()
    {
        QStringList a, b;
        for (int i = 0; i < 500; ++i) {
            a << QString("a%1").arg(i);
            b << QString("b%1").arg(i);
        }
        bool ok = true;
        QVERIFY(LineDiff::edits(a, b, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void includeLine_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("line");
        QTest::newRow("sub folder") << "src"
                                    << "include($$PWD/src/src.pri)";
        QTest::newRow("nested") << "src/w"
                                << "include($$PWD/src/w/w.pri)";
        QTest::newRow("project folder") << "."
                                        << "include($$PWD/src.pri)";
        QTest::newRow("empty") << ""
                               << "include($$PWD/src.pri)";
    }
    void includeLine()
    {
        QFETCH(QString, folder);
        QFETCH(QString, line);
        const QString pri = folder.contains('/') ? "w.pri" : "src.pri";
        QCOMPARE(ProGenerators::includeLine(folder, pri), line);
        QCOMPARE(ProGenerators::includeLine("my src", "my src.pri"),
                 QString("include(\"$$PWD/my src/my src.pri\")"));
    }

    void priIncludeFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QString>("relative");
        QTest::newRow("project folder") << "/w/app" << true << ".";
        QTest::newRow("child") << "/w/app/net" << true << "net";
        QTest::newRow("nested") << "/w/app/src/my widgets" << true << "src/my widgets";
        QTest::newRow("sibling sharing the prefix") << "/w/app2" << false << "app2";
        QTest::newRow("outside, dotted") << "/x/lib.v2" << false << "lib";
    }
    void priIncludeFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        QFETCH(QString, relative);
        bool in = !inside;
        QCOMPARE(ProGenerators::priIncludeFolder("/w/app", folder, &in), relative);
        QCOMPARE(in, inside);
    }
    void hasInclude_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("has");
        QTest::newRow("none") << QStringList{"QT += core\n"} << "net" << false;
        QTest::newRow("same line")
            << QStringList{"a\n", "include($$PWD/net/net.pri)\r\n"} << "net" << true;
        QTest::newRow("quoted") << QStringList{"include(\"$$PWD/my net/net.pri\")\n"} << "my net"
                                << true;
        QTest::newRow("unquoted older form")
            << QStringList{"include($$PWD/my net/net.pri)\n"} << "my net" << true;
        QTest::newRow("other pri")
            << QStringList{"include($$PWD/net/other.pri)\n"} << "net" << false;
        QTest::newRow("commented")
            << QStringList{"#include($$PWD/net/net.pri)\n"} << "net" << false;
    }
    void hasInclude()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, folder);
        QFETCH(bool, has);
        QCOMPARE(ProGenerators::hasInclude(lines, ProGenerators::includeLine(folder, "net.pri")),
                 has);
    }
    // Folds the frames of an icon as the preview does; -1 when none.
    void iconFrameChoice_data()
    {
        QTest::addColumn<QList<QSize>>("frames");
        QTest::addColumn<int>("chosen");
        const QSize s16(16, 16), s32(32, 32), s48(48, 48), s256(256, 256);
        QTest::newRow("none") << QList<QSize>{} << -1;
        QTest::newRow("one") << QList<QSize>{s16} << 0;
        QTest::newRow("smallest that fills") << QList<QSize>{s16, s256, s48, s32} << 2;
        QTest::newRow("largest when none fills") << QList<QSize>{s16, s32, s16} << 1;
        QTest::newRow("filling beats larger small") << QList<QSize>{s32, s256} << 1;
        QTest::newRow("first of equals") << QList<QSize>{s48, s48} << 0;
        QTest::newRow("wide but short does not fill") << QList<QSize>{QSize(64, 16), s48} << 1;
    }
    void iconFrameChoice()
    {
        QFETCH(QList<QSize>, frames);
        QFETCH(int, chosen);
        const QSize want(40, 40);
        int best = -1;
        for (int i = 0; i < frames.size(); ++i) {
            if (ProIconChoice::betterFrame(frames.at(i), best < 0 ? QSize() : frames.at(best),
                                           want))
                best = i;
        }
        QCOMPARE(best, chosen);
    }
    void umbrellaHeader()
    {
        QCOMPARE(ProGenerators::umbrellaHeaderText({"a.h", "w/b.hpp"}),
                 QString("#include \"a.h\"\n#include \"w/b.hpp\"\n"));
        QCOMPARE(ProGenerators::umbrellaHeaderText({}), QString());
    }

    void skeletonQrc()
    {
        const QByteArray templ = "<RCC>\r\n    <qresource prefix=\"/\">\r\n       \r\n"
                                 "    </qresource>\r\n</RCC>\r\n";
        QCOMPARE(ProGenerators::skeletonQrc(templ),
                 QByteArray("<RCC>\r\n    <qresource prefix=\"/\">\r\n"
                            "\t<file>resource/qss/qss.qss</file>       \r\n"
                            "    </qresource>\r\n</RCC>\r\n"));
    }

    void snippetsBackslashes()
    {
        const QStringList copy = ProSnippets::copyFilesBlock();
        QCOMPARE(copy.size(), 13);
        QCOMPARE(copy.at(1),
                 QString("\tsrc_dir = $$PWD") + QChar('\\') + "Resources" + QChar('\\') + "*.*");
        QCOMPARE(copy.at(3), QString("\t\tdst_dir = $$OUT_PWD") + "\\\\debug\\\\Resources\\\\");
        QCOMPARE(copy.at(7).count(QChar('\\')), 2);
        QCOMPARE(copy.at(9), QString("src_dir ~= s,/,") + QChar('\\') + QChar('\\') + ",g");
        const QStringList admin = ProSnippets::adminBlock();
        QCOMPARE(admin.size(), 9);
        QCOMPARE(admin.first(), QString("win32 {"));
        QCOMPARE(admin.last(), QString("}"));
        QVERIFY(admin.at(2).contains(
            QString("\\\"level=\\'requireAdministrator\\' uiAccess=\\'false\\'\\\"")));
        QVERIFY(admin.at(6).endsWith(QString("$$escape_expand(") + QChar('\\') + "n" + QChar('\\') +
                                     "t)"));
        QCOMPARE(ProSnippets::archBlock().at(1), QString());
        QCOMPARE(ProSnippets::configValues().size(), 21);
        QCOMPARE(ProSnippets::configValues().at(4), QString("bulid_all"));
        QCOMPARE(ProSnippets::libDebugSuffixValue("Net"),
                 QString("win32:CONFIG(debug, debug|release): TARGET = Netd\n"
                         "else:win32:CONFIG(release, debug|release): TARGET = Net"));
    }

    void snippetEdits_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("edit"); // "folders" or "CONFIG <op> <value>"
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("config added") << QStringList{"QT += core\n"} << "CONFIG + c++17"
                                      << QStringList{"QT += core\n", "CONFIG += c++17"};
        QTest::newRow("config extended")
            << QStringList{"CONFIG += warn_on\n", "QT += core\n"} << "CONFIG + c++17"
            << QStringList{"CONFIG += warn_on c++17", "QT += core\n"};
        QTest::newRow("config there already")
            << QStringList{"CONFIG += c++17 warn_on\n"} << "CONFIG + c++17"
            << QStringList{"CONFIG += c++17 warn_on"};
        QTest::newRow("config removal kept apart") << QStringList{"CONFIG += qt\n"} << "CONFIG - qt"
                                                   << QStringList{"CONFIG += qt\n", "CONFIG -= qt"};
        QTest::newRow("folders into a project")
            << QStringList{"QT += core\n", "DESTDIR += out\n"} << "folders"
            << QStringList{"QT += core\n",   "DESTDIR += bin", "UI_DIR += ui",
                           "RCC_DIR += rcc", "MOC_DIR += moc", "OBJECTS_DIR += obj"};
        QTest::newRow("folders commented out before")
            << QStringList{"#MOC_DIR += m\n"} << "folders"
            << QStringList{"MOC_DIR += moc", "DESTDIR += bin", "UI_DIR += ui", "RCC_DIR += rcc",
                           "OBJECTS_DIR += obj"};
    }
    void snippetEdits()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        const QStringList parts = edit.split(' ');
        const QStringList out = edit == "folders"
                                    ? ProSnippets::withBuildFolders(lines)
                                    : ProSnippets::withConfigValue(lines, parts.at(2), parts.at(1));
        QCOMPARE(out, expected);
    }

    void languages()
    {
        const auto table = ProLanguages::languageTable();
        QCOMPARE(table.size(), 45);
        QCOMPARE(table.first().id, QString("0x0401"));
        QCOMPARE(table.first().name, QString("Arabic"));
        QCOMPARE(table.at(27).id, QString("0x0804"));
        QCOMPARE(table.at(27).name, QString("Simplified Chinese"));
        QCOMPARE(table.at(27).shown, QString("简体中文"));
        QCOMPARE(table.last().name, QString("Norwegian ? Nynorsk"));

        QByteArray data("af\t\r\n南非公用荷兰语\r\n\r\n\r\nen\t\r\n英语\r\n\r\n");
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly | QIODevice::Text);
        const auto codes = ProLanguages::parseLanguageCodes(&buffer);
        QCOMPARE(codes.size(), 2);
        QCOMPARE(codes.at(0).code, QString("af"));
        QCOMPARE(codes.at(0).name, QString::fromUtf8("南非公用荷兰语"));
        QCOMPARE(codes.at(1).code, QString("en"));
        QCOMPARE(ProLanguages::translationFileName("Tool", "en-us"), QString("Tool-en-us.ts"));
        QCOMPARE(ProLanguages::translationFileName("Tool", "x.ts"), QString("Tool-x.ts"));
        QCOMPARE(ProLanguages::translationFileName("", "en"), QString());
        QCOMPARE(ProLanguages::translationFileName("Tool", ""), QString());
    }

    void languageDisplayNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("english");
        QTest::newRow("language") << "af"
                                  << "Afrikaans - af";
        QTest::newRow("language and country") << "ar-sa"
                                              << "Arabic (Saudi Arabia) - ar-sa";
        QTest::newRow("Chinese of Taiwan") << "zh-tw"
                                           << "Chinese (Taiwan) - zh-tw";
        QTest::newRow("an older code of the list") << "ji"
                                                   << "Yiddish - ji";
        QTest::newRow("unknown code") << "qq"
                                      << "qq";
    }
    void languageDisplayNames()
    {
        QFETCH(QString, code);
        const ProLanguages::LanguageCode entry{code, QString::fromUtf8("某语言")};
        QTEST(ProLanguages::displayName(entry, true), "english");
        QCOMPARE(ProLanguages::displayName(entry, false), entry.name);
    }
    void shippedLanguageNamesReadInEnglish()
    {
        initFendrelResources();
        const auto codes =
            ProLanguages::readLanguageCodes(QStringLiteral("://resource/Language code.txt"));
        QCOMPARE(codes.size(), 124);
        for (const ProLanguages::LanguageCode &c : codes) {
            const QString shown = ProLanguages::displayName(c, true);
            for (const QChar ch : shown)
                QVERIFY2(ch.unicode() < 0x2E80, qPrintable(c.code));
        }
    }

    void documentKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codec");
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QTest::newRow("utf8 crlf")
            << QString("# 中文\r\nQT += core\r\nlast").toUtf8() << QByteArray("UTF-8");
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFQT += core\n") << QByteArray("UTF-8");
        QTest::newRow("gbk") << gbk->fromUnicode(QString("# 中文注释\r\nTARGET = a\n"))
                             << QByteArray("GBK");
        QTest::newRow("invalid bytes")
            << QByteArray("# \xff\xfe\x80 x\nTARGET = a\n\x81") << QByteArray("GBK");
        QTest::newRow("nul in the middle, utf8")
            << QByteArray("A\0B\nC\n", 6) << QByteArray("UTF-8");
        QTest::newRow("nul in the middle, gbk")
            << QByteArray("# \xd6\xd0\0\xce\xc4\nC\0\n", 11) << QByteArray("GBK");
        QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                            "2#\n")
                                              << QByteArray("UTF-8");
    }
    void documentKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codec);
        ProDocument doc;
        doc.setData(bytes);
        QCOMPARE(doc.codec(), codec);
        QByteArray expected = bytes;
        // a last line without terminator gets the file's own ending
        if (!expected.endsWith('\n'))
            expected += expected.contains("\r\n") ? "\r\n" : "\n";
        QCOMPARE(doc.encode(doc.lines()), expected);
    }
    // Read from a file, edited by a rule elsewhere and written back: every byte of the lines
    // the rule left alone is still there, a NUL included.
    void documentFileKeepsEveryByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app.pro");
        static const char raw[] = "\xEF\xBB\xBF\xEF\xBB\xBFQT += core\0gui\r\nA\0B\nVERSION = 1\n";
        const QByteArray bytes(raw, sizeof(raw) - 1);
        QVERIFY(FileHelper::writeFileData(path, bytes));
        ProDocument doc;
        QVERIFY(doc.read(path));
        QCOMPARE(doc.lines().size(), 3);
        QCOMPARE(doc.lines().at(1), QString::fromUtf8("A\0B\n", 4));
        const QStringList lines =
            ProLineRules::setProItem("VERSION = ", doc.lines(), ItemOptions::make("2", false));
        QVERIFY(doc.write(path, lines));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(bytes).replace("VERSION = 1", "VERSION = 2"));
    }
    void documentEncodesNewLinesAlike()
    {
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        ProDocument doc;
        doc.setData(gbk->fromUnicode(QString("# 注释\r\nVERSION = 1\r\n")));
        const QStringList lines = ProLineRules::setProItem("QMAKE_TARGET_COMPANY = ", doc.lines(),
                                                           ItemOptions::make("公司", true));
        QCOMPARE(doc.encode(lines),
                 gbk->fromUnicode(
                     QString("# 注释\r\nVERSION = 1\r\nQMAKE_TARGET_COMPANY = \"公司\"\r\n")));
    }
    void documentLineEnding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("crlf") << QByteArray("A = 1\r\nB = 2\r\n") << QByteArray("\r\n");
        QTest::newRow("lf") << QByteArray("A = 1\nB = 2\n") << QByteArray("\n");
        QTest::newRow("mostly crlf") << QByteArray("A\r\nB\r\nC\n") << QByteArray("\r\n");
        QTest::newRow("mostly lf") << QByteArray("A\r\nB\nC\n") << QByteArray("\n");
        QTest::newRow("one line") << QByteArray("A = 1") << QByteArray("\n");
    }
    void documentLineEnding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, eol);
        ProDocument doc;
        doc.setData(bytes);
        QCOMPARE(doc.lineEnding(), eol);
        QStringList lines = doc.lines();
        lines << "X = 1"
              << "Y\nZ";
        QByteArray expected = bytes;
        if (!expected.endsWith('\n'))
            expected += eol;
        QCOMPARE(doc.encode(lines), expected + "X = 1" + eol + "Y" + eol + "Z" + eol);
    }
    // The tab's remembered values come back as written; a shorter list replaces a longer one.
    void settingsRoundTrip_data()
    {
        QTest::addColumn<QStringList>("first"); // "company|copyright" per entry
        QTest::addColumn<QStringList>("second");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("grows") << QStringList{"Telvio|"} << QStringList{"Telvio|", "|(c) 2020 me"};
        QTest::newRow("shrinks") << QStringList{"A|", "B|", "|C"} << QStringList{"中文公司|"};
    }
    void settingsRoundTrip()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        auto userInfo = [](const QStringList &rows, const QString &last) {
            ProSettings::UserInfo info;
            for (const QString &row : rows)
                info.entries << ProSettings::Entry{row.section('|', 0, 0), row.section('|', 1)};
            info.lastProject = last;
            return info;
        };
        QTemporaryDir dir;
        const QString user = dir.filePath("user.ini");
        ProSettings::writeUser(user, userInfo(first, "/p/a.pro"));
        ProSettings::writeUser(user, userInfo(second, "/p/b.pro"));
        const ProSettings::UserInfo back = ProSettings::readUser(user);
        QStringList rows;
        for (const ProSettings::Entry &e : back.entries)
            rows << e.company + '|' + e.copyRight;
        QCOMPARE(rows, second);
        QCOMPARE(back.lastProject, QString("/p/b.pro"));

        ProVersionInfo info;
        info.version = "1.2.0.0";
        info.icon = "app.ico";
        info.product = second.value(0, "Tool");
        info.company = "Telvio";
        info.copyRight = "(c) me";
        info.language = "0x0804";
        const QString ini = dir.filePath("app.ini");
        ProVersionInfo read;
        read.version = "kept";
        bool useScript = false;
        QVERIFY(!ProSettings::readProject(ini, &read, &useScript));
        QCOMPARE(read.version, QString("kept"));
        ProSettings::writeProject(ini, info, !first.isEmpty());
        QVERIFY(ProSettings::readProject(ini, &read, &useScript));
        QCOMPARE(useScript, !first.isEmpty());
        QCOMPARE(read.version, info.version);
        QCOMPARE(read.icon, info.icon);
        QCOMPARE(read.product, info.product);
        QCOMPARE(read.company, info.company);
        QCOMPARE(read.description, QString());
        QCOMPARE(read.copyRight, info.copyRight);
        QCOMPARE(read.language, info.language);
    }
    // The store writes a file back as it read it, and what it did not read as UTF-8.
    void fileStoreWrites_data()
    {
        QTest::addColumn<QByteArray>("before"); // null: no file
        QTest::addColumn<bool>("readFirst");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("codec");
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QByteArray gbkText = gbk->fromUnicode(QString("# 注释\r\nA = 1\r\n"));
        QTest::newRow("gbk read") << gbkText << true
                                  << gbkText + gbk->fromUnicode(QString("X = 中\r\n"))
                                  << QByteArray("GBK");
        QTest::newRow("gbk not read")
            << gbkText << false << QString("X = 中\n").toUtf8() << QByteArray("UTF-8");
        QTest::newRow("new file") << QByteArray() << true << QString("X = 中\n").toUtf8()
                                  << QByteArray("UTF-8");
    }
    void fileStoreWrites()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, readFirst);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, codec);
        QTemporaryDir dir;
        const QString path = dir.filePath("app.pro");
        if (!before.isNull())
            QVERIFY(FileHelper::writeFileData(path, before));
        ProFileStore store;
        QStringList lines;
        if (readFirst)
            lines = store.read(path);
        QCOMPARE(store.codec(path), codec);
        lines << QString("X = 中");
        QString error;
        QVERIFY2(store.write(path, lines, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
    }
    void fileStoreFailures()
    {
        QTemporaryDir dir;
        // a folder in place of the file: read as empty, refused by the write
        const QString folder = dir.filePath("app.pro");
        QVERIFY(QDir().mkpath(folder));
        QString why;
        QVERIFY(ProFileStore::isReadable(folder, &why));
        QVERIFY(ProFileStore::isReadable(dir.filePath("missing.pro"), &why));
        QVERIFY(why.isEmpty());
        ProFileStore store;
        QVERIFY(store.read(folder).isEmpty());
        QString error;
        QVERIFY(!store.write(folder, {"A = 1"}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
        // a path under a regular file cannot be written
        const QString file = dir.filePath("plain");
        QVERIFY(FileHelper::writeFileData(file, "x"));
        error.clear();
        QVERIFY(!store.write(file + "/app.pro", {"A = 1"}, &error));
        QVERIFY(!error.isEmpty());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("x"));
    }
};

QTEST_GUILESS_MAIN(TstProLineRules)
#include "tst_prolinerules.moc"
