#include "proevaluator.h"
#include "testfiles.h"
#include "testtools.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using Files = QMap<QString, QByteArray>;

// A project's values read as qmake reads them; evaluated rows are also compared with
// `qmake -E` where it is installed.
class TstProEvaluator : public QObject
{
    Q_OBJECT

    static QMap<QString, QString> qmakeValues(const QString &qmake, const QString &pro,
                                              const QString &dir)
    {
        QMap<QString, QString> values;
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(qmake, {"-E", pro});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return values;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
            const int eq = line.indexOf(" =");
            if (eq > 0)
                values.insert(line.left(eq), line.mid(eq + 2).trimmed());
        }
        return values;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void evaluated_data()
    {
        QTest::addColumn<Files>("files"); // "a.pro" is the project
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected"); // "<dir>" stands for the project's folder

        QTest::newRow("continuation lines")
            << Files{{"a.pro", "A = x \\\n    y \\\n\tz\nB = 1\n"}} << "A"
            << "x y z";
        QTest::newRow("continuation ends at a line without one")
            << Files{{"a.pro", "A = x \\\n    y\nA += z\n"}} << "A"
            << "x y z";
        QTest::newRow("comment after a continuation")
            << Files{{"a.pro", "A = x \\ # note\n    y\n"}} << "A"
            << "x y";
        QTest::newRow("operators")
            << Files{{"a.pro", "A = a b c\nA -= b\nA += d\nA *= a e\n"}} << "A"
            << "a c d e";
        QTest::newRow("CR LF") << Files{{"a.pro", "A = 1\r\nA += 2\r\n"}} << "A"
                               << "1 2";
        QTest::newRow("include relative to the including file")
            << Files{{"a.pro", "include(sub/x.pri)\n"},
                     {"sub/x.pri", "include(y.pri)\nB = $$PWD/b\n"},
                     {"sub/y.pri", "C = deep\n"}}
            << "C"
            << "deep";
        QTest::newRow("PWD of an included file")
            << Files{{"a.pro", "include(sub/x.pri)\n"}, {"sub/x.pri", "B = $$PWD/b\n"}} << "B"
            << "<dir>/sub/b";
        QTest::newRow("braced expansion is whole")
            << Files{{"a.pro", "VER_MAJ = 1\nVER_MIN = 2\nVER_PAT = 3\nV = "
                               "$${VER_MAJ}.$${VER_MIN}.$${VER_PAT}\n"}}
            << "V"
            << "1.2.3";
        QTest::newRow("plain expansion") << Files{{"a.pro", "M = 4\nV = $${M}.0-$$M-x\n"}} << "V"
                                         << "4.0-4-x";
        QTest::newRow("a list spliced") << Files{{"a.pro", "L = a b\nM = x $$L y\n"}} << "M"
                                        << "x a b y";
        QTest::newRow("quotes kept") << Files{{"a.pro", "D = \"A B\" c\n"}} << "D"
                                     << "\"A B\" c";
        QTest::newRow("scope block with else")
            << Files{{"a.pro", "win32 {\n    R = w\n} else {\n    R = u\n}\n"}} << "R"
            << "u";
        QTest::newRow("else chain")
            << Files{{"a.pro", "win32 {\n R = w\n} else:unix {\n R = u\n} else {\n R = o\n}\n"}}
            << "R"
            << "u";
        QTest::newRow("one-line scope and else")
            << Files{{"a.pro", "win32: R = w\nelse: R = u\nunix: S = s\nwin32:T = t\n"}} << "S"
            << "s";
        QTest::newRow("one-line else taken")
            << Files{{"a.pro", "win32: R = w\nelse: R = u\n"}} << "R"
            << "u";
        QTest::newRow("negation and both")
            << Files{{"a.pro", "!win32:unix: R = yes\nwin32|unix: S = either\n"}} << "R"
            << "yes";
        QTest::newRow("either") << Files{{"a.pro", "win32|unix: S = either\n"}} << "S"
                                << "either";
        QTest::newRow("contains") << Files{{"a.pro",
                                            "CONFIG += mine\ncontains(CONFIG, mine): R = yes\n"}}
                                  << "R"
                                  << "yes";
        QTest::newRow("scoped include not read")
            << Files{{"a.pro", "R = a\nwin32: include(w.pri)\n"}, {"w.pri", "R = w\n"}} << "R"
            << "a";
        QTest::newRow("function definition not run")
            << Files{{"a.pro", "defineTest(f) {\n    R = bad\n    return(true)\n}\nR = good\n"}}
            << "R"
            << "good";
    }
    void evaluated()
    {
        QFETCH(Files, files);
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(writeTree(dir.path(), files));
        expected.replace("<dir>", dir.path());
        const QString pro = dir.filePath("a.pro");
        ProEvaluator::Options options;
        options.evaluateScopes = true;
        options.trueConditions = {"unix", "linux", "gcc", "linux-g++", "posix"};
        const ProEvaluator::Result r = ProEvaluator::evaluate(
            QString::fromUtf8(files.value("a.pro")), pro, ProEvaluator::diskLoader(), options);
        QCOMPARE(r.values.value(variable).join(' '), expected);

        if (qmakePrograms().isEmpty())
            QSKIP("qmake is not installed");
        for (const Qmake &qmake : qmakePrograms()) {
            qInfo("qmake of %s", qPrintable(qmake.qt));
            const QMap<QString, QString> q = qmakeValues(qmake.program, pro, dir.path());
            QVERIFY(!q.isEmpty());
            QCOMPARE(q.value(variable), expected);
        }
    }

    // Where both Qts are installed both qmakes are asked, the one of this build's Qt first.
    void everyInstalledQmake()
    {
        QStringList expected;
        for (const int major : {QT_VERSION_MAJOR, QT_VERSION_MAJOR == 5 ? 6 : 5})
            if (QFileInfo(QStringLiteral("/usr/lib/qt%1/bin/qmake").arg(major)).isExecutable())
                expected << QStringLiteral("Qt %1").arg(major);
        if (expected.isEmpty())
            QSKIP("qmake is not installed");
        QStringList found;
        for (const Qmake &qmake : qmakePrograms()) {
            QProcess p;
            p.start(qmake.program, {"-query", "QT_VERSION"});
            QVERIFY(p.waitForFinished(30000));
            const QByteArray version = p.readAllStandardOutput();
            QVERIFY2(version.startsWith(qmake.qt.mid(3).toLatin1() + '.'), version.constData());
            found << qmake.qt;
        }
        QCOMPARE(found, expected);
    }

    // Qt's own examples where they are installed: the file lists agree with qmake -E of the
    // Qt they come with (their scopes ask for that Qt's features).
    void qtExamples_data()
    {
        QTest::addColumn<QString>("qmake");
        QTest::addColumn<QString>("root");
        for (const Qmake &qmake : qmakePrograms())
            QTest::newRow(qPrintable(qmake.qt))
                << qmake.program
                << QStringLiteral("/usr/lib/x86_64-linux-gnu/qt%1/examples").arg(qmake.qt.mid(3));
        if (qmakePrograms().isEmpty())
            QTest::newRow("no qmake") << QString() << QString();
    }
    void qtExamples()
    {
        QFETCH(QString, qmake);
        QFETCH(QString, root);
        if (qmake.isEmpty() || !QFileInfo(root).isDir())
            QSKIP("qmake or Qt's examples are not installed");
        QTemporaryDir out;
        QDirIterator it(root, {"*.pro"}, QDir::Files, QDirIterator::Subdirectories);
        int projects = 0;
        QStringList differ;
        ProEvaluator::Options options;
        options.evaluateScopes = true;
        options.trueConditions = {"unix",
                                  "linux",
                                  "gcc",
                                  "linux-g++",
                                  "posix",
                                  "qtHaveModule(gui)",
                                  "qtHaveModule(widgets)",
                                  "qtHaveModule(network)",
                                  "qtHaveModule(xml)",
                                  "qtHaveModule(concurrent)",
                                  "qtConfig(opengl)",
                                  "qtConfig(sharedmemory)",
                                  "qtConfig(localserver)",
                                  "qtConfig(thread)",
                                  "qtConfig(processenvironment)",
                                  "qtConfig(ssl)",
                                  "qtConfig(dtls)",
                                  "qtConfig(process)",
                                  "qtConfig(draganddrop)",
                                  "qtConfig(animation)",
                                  "qtConfig(wizard)",
                                  "qtConfig(library)",
                                  "qtHaveModule(printsupport)"};
        while (it.hasNext()) {
            const QString pro = it.next();
            QString text;
            QVERIFY(ProEvaluator::diskLoader()(pro, &text));
            // Loops are not run (examples.pro lists its folders with for() over $$files()).
            if (text.contains("for("))
                continue;
            const ProEvaluator::Result r =
                ProEvaluator::evaluate(text, pro, ProEvaluator::diskLoader(), options);
            const QMap<QString, QString> q = qmakeValues(qmake, pro, out.path());
            if (q.isEmpty())
                continue;
            ++projects;
            for (const char *variable : {"SOURCES", "HEADERS", "FORMS", "RESOURCES", "SUBDIRS"}) {
                const QString ours = r.values.value(variable).join(' ');
                if (ours != q.value(variable))
                    differ << QStringLiteral("%1 %2: %3 | qmake: %4")
                                  .arg(pro, variable, ours, q.value(variable));
            }
        }
        QVERIFY(projects > 100);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    // Scopes left undecided: values under one change nothing and are listed with it.
    void undecided_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("scoped"); // "scope op values"

        QTest::newRow("one-line scope")
            << Files{{"a.pro", "VERSION = 1.0\nwin32: VERSION = 2.0\n"}} << "VERSION"
            << "1.0" << QStringList{"win32 = 2.0"};
        QTest::newRow("block and else")
            << Files{{"a.pro",
                      "win32 {\n    RC_ICONS = a.ico\n} else {\n    RC_ICONS += b.ico\n}\n"}}
            << "RC_ICONS"
            << "" << QStringList{"win32 = a.ico", "!win32 += b.ico"};
        QTest::newRow("block on one line")
            << Files{{"a.pro", "win32 { RC_FILE = app.rc }\n"}} << "RC_FILE"
            << "" << QStringList{"win32 = app.rc"};
        QTest::newRow("nested") << Files{{"a.pro", "win32 {\n  debug: V = d\n  else: V = r\n}\n"}}
                                << "V"
                                << "" << QStringList{"win32:debug = d", "win32:!debug = r"};
        QTest::newRow("include under a scope")
            << Files{{"a.pro", "win32: include(w.pri)\n"}, {"w.pri", "RC_FILE = app.rc\n"}}
            << "RC_FILE"
            << "" << QStringList{"win32 = app.rc"};
        QTest::newRow("expanded where known, never truncated")
            << Files{{"a.pro",
                      "VER_PAT = 3\nVERSION = 1.2.$${VER_PAT}\nwin32: VERSION = $${VERSION}.0\n"}}
            << "VERSION"
            << "1.2.3" << QStringList{"win32 = 1.2.3.0"};
        QTest::newRow("unknown left as written")
            << Files{{"a.pro", "VERSION = $${UNKNOWN}.1 $$[QT_VERSION] $$(HOME)\n"}} << "VERSION"
            << "$${UNKNOWN}.1 $$[QT_VERSION] $$(HOME)" << QStringList();
        QTest::newRow("unset variable through include")
            << Files{{"a.pro", "include(gone.pri)\nA = 1\n"}} << "A"
            << "1" << QStringList();
        QTest::newRow("silent include")
            << Files{{"a.pro", "include(quiet.pri, , true)\nA = 1\n"}} << "A"
            << "1" << QStringList();
    }
    void undecided()
    {
        QFETCH(Files, files);
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QStringList, scoped);
        QTemporaryDir dir;
        QVERIFY(writeTree(dir.path(), files));
        const ProEvaluator::Result r =
            ProEvaluator::evaluate(QString::fromUtf8(files.value("a.pro")), dir.filePath("a.pro"),
                                   ProEvaluator::diskLoader());
        QCOMPARE(r.values.value(variable).join(' '), value);
        QStringList got;
        for (const ProEvaluator::Assignment &a : r.scoped)
            if (a.variable == variable)
                got << a.scope + " " + a.op + " " + a.values.join(' ');
        QCOMPARE(got, scoped);
        if (QTest::currentDataTag() == QLatin1String("unset variable through include"))
            QCOMPARE(r.unreadIncludes, QStringList{dir.filePath("gone.pri")});
        if (QTest::currentDataTag() == QLatin1String("silent include"))
            QCOMPARE(r.unreadIncludes, QStringList());
    }
};

QTEST_GUILESS_MAIN(TstProEvaluator)
#include "tst_proevaluator.moc"
