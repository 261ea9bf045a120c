#include "procheck.h"
#include "qrccheck.h"
#include "qrcfile.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Fendrel's command-line checks of collections and projects.
class TstFendrelCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString put(const QString &rel, const QByteArray &data = "x")
    {
        const QString path = m_dir.filePath(rel);
        if (!TestSupport::writeFile(path, data))
            QTest::qFail("cannot write the fixture", __FILE__, __LINE__);
        return path;
    }

    struct Run {
        int code = -1;
        QByteArray out, err;
    };
    // The real program with neither a display nor a platform plugin chosen.
    Run fendrel(const QStringList &args, const QString &workingDir = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(workingDir.isEmpty() ? m_dir.path() : workingDir);
        p.start(QStringLiteral(VESK_BIN_DIR "/Fendrel"), args);
        Run r;
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    static QByteArray qrc(const QByteArray &files, const QByteArray &prefix = "/")
    {
        return "<RCC>\n<qresource prefix=\"" + prefix + "\">\n" + files + "</qresource>\n</RCC>\n";
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo(VESK_BIN_DIR "/Fendrel").isExecutable());
    }

    void findings_data()
    {
        QTest::addColumn<QByteArray>("collection");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("duplicates"); // resource paths
        QTest::addColumn<QStringList>("outside");
        QTest::addColumn<QStringList>("notAdded");

        QTest::newRow("healthy") << qrc("<file>resource/a.png</file><file>resource/b.png</file>")
                                 << QStringList() << QStringList() << QStringList()
                                 << QStringList();
        QTest::newRow("missing and not added")
            << qrc("<file>resource/a.png</file><file>resource/gone.png</file>")
            << QStringList{"resource/gone.png"} << QStringList() << QStringList()
            << QStringList{"resource/b.png"};
        QTest::newRow("alias gives a path twice")
            << qrc("<file alias=\"x.png\">resource/a.png</file><file "
                   "alias=\"x.png\">resource/b.png</file>")
            << QStringList() << QStringList{":/x.png"} << QStringList() << QStringList();
        QTest::newRow("trailing slash of a prefix is the same prefix")
            << QByteArray("<RCC><qresource prefix=\"/img\"><file>resource/a.png</file></qresource>"
                          "<qresource "
                          "prefix=\"/img/\"><file>resource/a.png</file><file>resource/b.png</"
                          "file></qresource></RCC>")
            << QStringList() << QStringList{":/img/resource/a.png"} << QStringList()
            << QStringList();
        QTest::newRow("another language is another path")
            << QByteArray(
                   "<RCC><qresource "
                   "prefix=\"/\"><file>resource/a.png</file><file>resource/b.png</file></qresource>"
                   "<qresource prefix=\"/\" "
                   "lang=\"en\"><file>resource/a.png</file></qresource></RCC>")
            << QStringList() << QStringList() << QStringList() << QStringList();
        QTest::newRow("outside the folder")
            << qrc("<file>resource/a.png</file><file>resource/b.png</file><file>../elsewhere.png</"
                   "file>")
            << QStringList() << QStringList() << QStringList{"../elsewhere.png"} << QStringList();
    }
    void findings()
    {
        QFETCH(QByteArray, collection);
        QTemporaryDir dir;
        QVERIFY(TestSupport::writeTree(
            dir.path(),
            {{"proj/resource/a.png", "a"}, {"proj/resource/b.png", "b"}, {"elsewhere.png", "e"}}));

        const QrcCheck::Report r = QrcCheck::check(QrcFile::read(collection), dir.filePath("proj"));
        auto paths = [](const QVector<QrcCheck::Entry> &v) {
            QStringList s;
            for (const QrcCheck::Entry &e : v)
                s << e.path;
            return s;
        };
        QStringList dups;
        for (const QrcCheck::Duplicate &d : r.duplicates)
            dups << d.resourcePath;
        QTEST(paths(r.missing), "missing");
        QTEST(dups, "duplicates");
        QTEST(paths(r.outside), "outside");
        QTEST(r.notAdded, "notAdded");
    }

    void checkExitCodesWithoutDisplay()
    {
        put("c/resource/a.png");
        put("c/good.qrc", qrc("<file>resource/a.png</file>"));
        put("c/bad.qrc", qrc("<file>resource/a.png</file><file>resource/gone.png</file>"));

        Run r = fendrel({"--check", "c/good.qrc"});
        QCOMPARE(r.code, 0);
        r = fendrel({"--check", "c/bad.qrc"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains("missing: resource/gone.png"), r.out);
        r = fendrel({"--check", "c/none.qrc"});
        QCOMPARE(r.code, 2);
        QVERIFY(!r.err.isEmpty());

        r = fendrel({"--check", "c/bad.qrc", "--format", "json"});
        QCOMPARE(r.code, 1);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("healthy").toBool(true), false);
        QCOMPARE(o.value("missing").toArray().size(), 1);
        QCOMPARE(o.value("missing").toArray().at(0).toObject().value("path").toString(),
                 QStringLiteral("resource/gone.png"));
        QCOMPARE(fendrel({"--check", "c/bad.qrc", "--format", "xml"}).code, 2);

        // A wrong command line is told in the chosen language.
        struct Usage {
            QStringList args;
            QByteArray en, zh;
        };
        for (const Usage &u :
             {Usage{{"--check", "c/bad.qrc", "--format", "xml"},
                    "--format must be text or json\n",
                    "--format 只能是 text 或 json\n"},
              Usage{{"--clean", "c/a.pro"},
                    "--clean works on .qrc files only\n",
                    "--clean 只能用于 .qrc 文件\n"},
              Usage{{"--check", "c/good.qrc", "extra"},
                    "Usage: Fendrel --check FILE | --clean FILE.qrc [--format json]\n",
                    "用法：Fendrel --check 文件 | --clean 文件.qrc [--format json]\n"}}) {
            r = fendrel(u.args + QStringList{"--lang", "en"});
            QCOMPARE(r.code, 2);
            QCOMPARE(r.err, u.en);
            r = fendrel(u.args + QStringList{"--lang", "zh"});
            QCOMPARE(r.err, QString::fromUtf8(u.zh).toUtf8());
        }

        // The summary speaks the chosen language.
        QVERIFY2(fendrel({"--check", "c/good.qrc", "--lang", "en"}).out.contains("healthy"), "en");
        QVERIFY(fendrel({"--check", "c/good.qrc", "--lang", "zh"}).out.contains("健康"));
    }

    void cleanRemovesMissingThroughTheSavePath()
    {
        put("k/resource/a.png");
        const QString path =
            put("k/app.qrc",
                qrc("<file alias=\"one\">resource/a.png</file><file>resource/gone.png</file>"));
        Run r = fendrel({"--clean", path});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("removed: resource/gone.png"), r.out);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QrcDocument doc = QrcFile::read(f.readAll());
        QCOMPARE(doc.prefixes.size(), 1);
        QCOMPARE(doc.prefixes.at(0).files.size(), 1);
        QCOMPARE(doc.prefixes.at(0).files.at(0).alias, QStringLiteral("one"));
        QCOMPARE(fendrel({"--check", path}).code, 0);

        // Nothing to remove: the file is not rewritten.
        const QDateTime before = QFileInfo(path).lastModified();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(fendrel({"--clean", path}).code, 0);
        QCOMPARE(QFileInfo(path).lastModified(), before);
    }

    void cleanLeavesAReadOnlyCollectionAlone()
    {
        put("ro/resource/a.png");
        const QByteArray data = qrc("<file>resource/a.png</file><file>resource/gone.png</file>");
        const QString path = put("ro/app.qrc", data);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const Run r = fendrel({"--clean", path});
        QCOMPARE(r.code, 2);
        QVERIFY(!r.err.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), data);
    }

    void cleanKeepsEveryOtherLine()
    {
        put("lines/images/a.png");
        const QByteArray kept = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RCC>\n"
                                "<RCC version=\"1.0\">\n  <!-- icons -->\n"
                                "  <qresource prefix=\"/\">\n    <file>images/a.png</file>\n";
        const QByteArray gone = "    <file>images/gone.png</file>\n";
        const QByteArray tail = "  </qresource>\n</RCC>\n";
        const QString path = put("lines/app.qrc", kept + gone + tail);
        const Run r = fendrel({"--clean", path});
        QCOMPARE(r.code, 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kept + tail);
    }

    void incompleteCollectionIsRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("data");
        const QByteArray conflict = "<RCC>\n<qresource prefix=\"/\">\n<<<<<<< HEAD\n"
                                    "<file>resource/gone.png</file>\n=======\n"
                                    "<file>resource/a.png</file>\n>>>>>>> other\n"
                                    "</qresource>\n</RCC>\n";
        const QByteArray oneLine = "<RCC><qresource prefix=\"/\"><file>resource/gone.png</file>"
                                   "<file>resource/a.png</file></qresource>";
        QTest::newRow("clean conflict") << "--clean" << conflict;
        QTest::newRow("check conflict") << "--check" << conflict;
        QTest::newRow("clean one line without end") << "--clean" << oneLine;
        QTest::newRow("check one line without end") << "--check" << oneLine;
    }

    void incompleteCollectionIsRefused()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, data);
        put("inc/resource/a.png");
        const QString path = put("inc/app.qrc", data);
        const Run r = fendrel({option, path});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("app.qrc"), r.err.constData());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), data);
    }

    // rcc compiles nothing of these, though the line rules read some of them whole.
    void malformedCollectionIsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("ampersand")
            << qrc("  <file>resource/a&b.png</file>\n") << "not-xml" << 3 << 25;
        QTest::newRow("empty") << QByteArray() << "not-xml" << 1 << 0;
        QTest::newRow("not XML") << QByteArray("resource/a.png\n") << "not-xml" << 1 << 1;
        QTest::newRow("truncated")
            << QByteArray("<RCC>\n<qresource>\n<file>resource/a.png</file>\n") << "not-xml" << 4
            << 0;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "not-xml" << 1
                                << 1;
        QTest::newRow("renamed .ui")
            << QByteArray(
                   "<?xml version=\"1.0\"?>\n<ui version=\"4.0\">\n<class>F</class>\n</ui>\n")
            << "not-xml" << 2 << 18;
        QTest::newRow("conflict markers")
            << QByteArray(
                   "<RCC>\n<<<<<<< HEAD\n<qresource><file>resource/a.png</file></qresource>\n"
                   "=======\n<qresource/>\n>>>>>>> other\n</RCC>\n")
            << "conflict-markers" << 2 << 2;
    }
    void malformedCollectionIsRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, problem);
        QFETCH(int, line);
        QFETCH(int, column);
        put("mal/resource/a.png");
        const QString path = put("mal/app.qrc", data);
        Run r = fendrel({"--check", path, "--lang", "en"});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        if (problem == "conflict-markers")
            QVERIFY2(err.contains("merge-conflict markers"), qPrintable(err));
        else
            QVERIFY2(err.contains(QStringLiteral("%1: not readable as XML at line %2, column %3 (")
                                      .arg(path)
                                      .arg(line)
                                      .arg(column)),
                     qPrintable(err));

        r = fendrel({"--check", path, "--format", "json"});
        QCOMPARE(r.code, 2);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("healthy").toBool(true), false);
        QCOMPARE(o.value("problem").toString(), problem);
        const QJsonObject xml = o.value("xmlError").toObject();
        QCOMPARE(xml.value("line").toInt(), line);
        QCOMPARE(xml.value("column").toInt(), column);
        QVERIFY(!xml.value("reason").toString().isEmpty());
    }

    // Names as rcc gives them: a folder entry stands for its files; outside entries are
    // reported but are no failure of health.
    void namesAsRccGivesThem_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("folder entry") << qrc("<file>resource</file>\n") << 0
                                      << QStringList{"app.qrc: the collection is healthy"};
        QTest::newRow("folder entry beside a file inside it")
            << qrc("<file>resource/icons</file>\n<file>resource/icons/a.png</file>\n") << 1
            << QStringList{"duplicate: :/resource/icons/a.png <- resource/icons/a.png (folder "
                           "resource/icons), resource/icons/a.png"};
        QTest::newRow("outside only")
            << qrc("<file>resource</file>\n<file>../shared/b.png</file>\n") << 0
            << QStringList{"outside: ../shared/b.png  [/]", "app.qrc: the collection is healthy"};
        QTest::newRow("../shared beside shared")
            << qrc("<file>resource</file>\n<file>../shared/b.png</file>\n"
                   "<file>shared/b.png</file>\n")
            << 1
            << QStringList{"duplicate: :/shared/b.png <- ../shared/b.png, shared/b.png",
                           "outside: ../shared/b.png  [/]"};
    }
    void namesAsRccGivesThem()
    {
        QFETCH(QByteArray, data);
        put("names/proj/resource/icons/a.png");
        put("names/proj/shared/b.png");
        put("names/shared/b.png");
        const QString path = put("names/proj/app.qrc", data);
        const Run r = fendrel({"--check", "app.qrc", "--lang", "en"}, m_dir.filePath("names/proj"));
        QTEST(r.code, "code");
        const QString out = QString::fromUtf8(r.out);
        const QStringList got = out.split('\n', Qt::SkipEmptyParts);
        QFETCH(QStringList, lines);
        for (const QString &line : qAsConst(lines))
            QVERIFY2(got.contains(line), qPrintable(out));
        QVERIFY2(!out.contains("not-added"), qPrintable(out));
    }

    void projectReport_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<bool>("qmakeScript");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("version");

        QTest::newRow("qmake's own script")
            << QByteArray("VERSION = 1.2.3\n#RC_FILE = app.rc\n") << true << 0 << "1.2.3";
        QTest::newRow("own script present")
            << QByteArray("VERSION = 2.0\nwin32:RC_FILE = app.rc # hand-written\n") << false << 0
            << "2.0";
        QTest::newRow("own script missing")
            << QByteArray("RC_FILE = gone.rc\r\nVERSION = 3\r\n") << false << 1 << "3";
    }
    void projectReport()
    {
        QFETCH(QByteArray, pro);
        put("p/app.rc", "// script\n");
        const QString path = put("p/app.pro", pro);
        const Run r = fendrel({"--check", path, "--format", "json"});
        QTEST(r.code, "code");
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QTEST(o.value("qmakeResourceScript").toBool(), "qmakeScript");
        QTEST(o.value("variables").toObject().value("VERSION").toString(), "version");
    }

    // --check FILE.pro reads the project as qmake does.
    void projectReadLikeQmake_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("version");    // variables.VERSION, "-" when absent
        QTest::addColumn<QStringList>("scoped"); // "scope: VARIABLE op value"

        QTest::newRow("braced variables whole")
            << QByteArray("VER_MAJ = 1\nVER_MIN = 2\nVER_PAT = 3\n"
                          "VERSION = $${VER_MAJ}.$${VER_MIN}.$${VER_PAT}\n")
            << 0 << "1.2.3" << QStringList();
        QTest::newRow("continuation and operators")
            << QByteArray("VERSION = \\\n    1.0 # first\nRC_ICONS = a.ico b.ico \\\n  c.ico\n"
                          "RC_ICONS -= b.ico\nRC_ICONS *= a.ico\n")
            << 0 << "1.0" << QStringList();
        QTest::newRow("included file relative to the includer")
            << QByteArray("include(common/version.pri)\n") << 0 << "4.5.6" << QStringList();
        QTest::newRow("scoped values marked")
            << QByteArray("VERSION = 1.0\nwin32 {\n    RC_ICONS = w.ico\n} else {\n"
                          "    RC_ICONS = u.ico\n}\nwin32: QMAKE_TARGET_COMPANY = Acme\n")
            << 0 << "1.0"
            << QStringList{"win32: RC_ICONS = w.ico", "!win32: RC_ICONS = u.ico",
                           "win32: QMAKE_TARGET_COMPANY = Acme"};
        QTest::newRow("include that cannot be read")
            << QByteArray("VERSION = 2\ninclude(gone.pri)\n") << 1 << "2" << QStringList();
        QTest::newRow("comment is not a value")
            << QByteArray("#VERSION = 9\n") << 0 << "-" << QStringList();
    }
    void projectReadLikeQmake()
    {
        QFETCH(QByteArray, pro);
        put("q/common/version.pri", "include(numbers.pri)\nVERSION = $${MAJ}.5.6\n");
        put("q/common/numbers.pri", "MAJ = 4\n");
        const QString path = put("q/app.pro", pro);
        const Run r = fendrel({"--check", path, "--format", "json"});
        QTEST(r.code, "code");
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QTEST(o.value("variables").toObject().value("VERSION").toString("-"), "version");
        QStringList scoped;
        for (const QJsonValue &v : o.value("scoped").toArray()) {
            const QJsonObject a = v.toObject();
            scoped << QStringLiteral("%1: %2 %3 %4")
                          .arg(a.value("scope").toString(), a.value("variable").toString(),
                               a.value("op").toString(), a.value("value").toString());
        }
        QTEST(scoped, "scoped");
        if (QTest::currentDataTag() == QLatin1String("included file relative to the includer"))
            QCOMPARE(o.value("included").toArray().size(), 2);
        if (QTest::currentDataTag() == QLatin1String("include that cannot be read")) {
            const Run t = fendrel({"--check", path, "--lang", "en"});
            QVERIFY2(t.out.contains("missing: " + m_dir.filePath("q/gone.pri").toUtf8()), t.out);
        }
    }

    // The stored settings are reported as they are; the form the tab shows comes from the
    // project, where it says something else.
    void projectFormAndStoredSettings()
    {
        const QString path =
            put("f/tool.pro", "TEMPLATE = app\nVERSION = \\\n    1.0.1\nRC_LANG = 0x409\n");
        put("f/tool.ini", "[General]\nversion=4.5.6.7\ncompany=Acme\n");
        ProCheck::Report report;
        QVERIFY(ProCheck::check(path, &report));
        QVERIFY(report.hasSettings);
        QCOMPARE(report.form.value("version"), QStringLiteral("4.5.6.7"));
        QCOMPARE(report.form.value("company"), QStringLiteral("Acme"));
        QCOMPARE(report.shown.value("version"), QStringLiteral("1.0.1"));
        QCOMPARE(report.shown.value("company"), QString());
        QCOMPARE(report.shown.value("language"), QStringLiteral("0x0409"));
        QCOMPARE(report.shown.value("isUseRcFile"), QStringLiteral("false"));
        const Run r = fendrel({"--check", path, "--format", "json"});
        const QJsonObject shown =
            QJsonDocument::fromJson(r.out).object().value("formShown").toObject();
        QCOMPARE(shown.value("version").toString(), QStringLiteral("1.0.1"));
        QVERIFY(!ProCheck::check(m_dir.filePath("f/none.pro"), &report));
        QCOMPARE(fendrel({"--check", m_dir.filePath("f/none.pro")}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TstFendrelCheck)
#include "tst_fendrelcheck.moc"
