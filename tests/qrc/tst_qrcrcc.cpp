#include "qrccheck.h"
#include "qrcfile.h"
#include "testfiles.h"
#include "testtools.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

// The collection as rcc reads it: what it refuses, and the names it compiles. Each row is
// also run through rcc where it is installed.
class TstQrcRcc : public QObject
{
    Q_OBJECT

    struct RccRun {
        int code = -1;
        QString out, err;
    };
    static RccRun rcc(const QStringList &args, const QString &dir)
    {
        RccRun r;
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(rccProgram(), args);
        if (!p.waitForFinished(30000))
            return r;
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    static QByteArray qrc(const QByteArray &body)
    {
        return "<RCC>\n  <qresource prefix=\"/\">\n" + body + "  </qresource>\n</RCC>\n";
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void parseError_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason"); // empty: rcc reads it
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        QTest::newRow("plain") << qrc("    <file>a.png</file>\n") << QString() << 0 << 0;
        QTest::newRow("declaration, doctype, comment, BOM")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RCC>"
                          "\n<!-- x -->\n<RCC version=\"1.0\"><qresource><file alias=\"b\">a.png"
                          "</file></qresource></RCC>\n")
            << QString() << 0 << 0;
        QTest::newRow("no section") << QByteArray("<RCC/>") << QString() << 0 << 0;
        QTest::newRow("ampersand")
            << qrc("    <file>a&b.png</file>\n") << "Expected ';', but got '<'." << 3 << 18;
        QTest::newRow("ampersand at the end")
            << QByteArray("<RCC>\n<qresource>\n<file>a&</file>")
            << "Expected '#' or '[a-zA-Z]', but got '<'." << 3 << 9;
        QTest::newRow("empty") << QByteArray() << "Premature end of document." << 1 << 0;
        QTest::newRow("blank") << QByteArray("\n\n") << "Premature end of document." << 1 << 0;
        QTest::newRow("not XML") << QByteArray("images/a.png\n") << "Start tag expected." << 1 << 1;
        QTest::newRow("truncated") << QByteArray("<RCC>\n<qresource>\n<file>a.png</file>\n")
                                   << "Premature end of document." << 4 << 0;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << "Encountered incorrectly encoded content." << 1 << 1;
        QTest::newRow("renamed .ui")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                          " <class>Form</class>\n</ui>\n")
            << "unexpected tag: ui" << 2 << 18;
        QTest::newRow("section outside RCC")
            << QByteArray("<qresource><file>a.png</file></qresource>")
            << "unexpected <RESOURCE> tag" << 1 << 11;
        QTest::newRow("file outside a section")
            << QByteArray("<RCC><file>a.png</file></RCC>") << "unexpected <FILE> tag" << 1 << 11;
        QTest::newRow("RCC inside RCC")
            << QByteArray("<RCC><RCC/></RCC>") << "expected <RCC> tag" << 1 << 11;
        QTest::newRow("element inside a file")
            << qrc("    <file>a.png<b/></file>\n") << "unexpected tag: b" << 3 << 19;
        QTest::newRow("text in a section")
            << QByteArray("<RCC>\n<qresource>junk<file>a.png</file></qresource></RCC>")
            << "unexpected text" << 2 << 16;
        QTest::newRow("comment in a file")
            << qrc("    <file>a.png<!-- x --></file>\n") << QString() << 0 << 0;
        QTest::newRow("empty file element") << qrc("    <file></file>\n") << QString() << 0 << 0;
        QTest::newRow("second root")
            << QByteArray("<RCC/><RCC/>") << "Extra content at end of document." << 1 << 12;
        QTest::newRow("merge-conflict markers")
            << QByteArray("<RCC>\n<<<<<<< HEAD\n<qresource><file>a.png</file></qresource>\n"
                          "=======\n<qresource/>\n>>>>>>> other\n</RCC>\n")
            << "Unexpected '<'." << 2 << 2;
    }
    void parseError()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        QFETCH(int, line);
        QFETCH(int, column);
        const QrcParseError e = QrcFile::rccParseError(data);
        QCOMPARE(e.reason, reason);
        QCOMPARE(e.isError(), !reason.isEmpty());
        if (e.isError()) {
            QCOMPARE(e.line, line);
            QCOMPARE(e.column, column);
        }
        if (rccProgram().isEmpty())
            QSKIP("rcc is not installed");
        QTemporaryDir dir;
        QVERIFY(writeTree(dir.path(), {{"a.qrc", data},
                                       {"a.png", "a"},
                                       {"a&b.png", "b"},
                                       {QString::fromUtf8("\xE5\x9B\xBE.png"), "c"}}));
        const RccRun r = rcc({"a.qrc", "-o", dir.filePath("out.cpp")}, dir.path());
        QCOMPARE(r.code, reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty())
            QVERIFY2(
                r.err.contains(
                    QStringLiteral("Line: %1 Column: %2 [%3]").arg(line).arg(column).arg(reason)),
                qPrintable(r.err));
    }

    // The line rules read every entry of a file rcc refuses; the refusal does not depend on
    // them.
    void refusedThoughTheLineRulesReadIt()
    {
        const QByteArray data = qrc("    <file>a&b.png</file>\n");
        const QrcDocument doc = QrcFile::read(data);
        QVERIFY(doc.isComplete());
        QCOMPARE(doc.prefixes.value(0).files.value(0).path, QStringLiteral("a&b.png"));
        QVERIFY(QrcFile::rccParseError(data).isError());
    }

    // Qt's own examples where they are installed: the names and warnings rcc gives.
    void qtExamples()
    {
        const QString root = QStringLiteral("/usr/lib/x86_64-linux-gnu/qt5/examples");
        if (rccProgram().isEmpty() || !QFileInfo(root).isDir())
            QSKIP("rcc or Qt's examples are not installed");
        QDirIterator it(root, {"*.qrc"}, QDir::Files, QDirIterator::Subdirectories);
        int collections = 0;
        QStringList differ;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray data = f.readAll();
            const QString dir = QFileInfo(path).absolutePath();
            const RccRun m = rcc({"--list-mapping", path}, dir);
            if (QrcFile::rccParseError(data).isError() != m.err.contains("RCC Parse Error"))
                differ << path + ": parse error differs";
            if (m.code != 0)
                continue;
            const QrcCheck::Report r = QrcCheck::check(QrcFile::read(data), dir);
            // --list-mapping lists files that are not there; compiling them would fail.
            if (!r.missing.isEmpty())
                continue;
            ++collections;
            QStringList ours;
            for (const auto &c : r.compiled)
                ours << c.first;
            ours.removeDuplicates();
            ours.sort();
            QStringList theirs;
            for (const QString &line : m.out.split('\n', Qt::SkipEmptyParts))
                theirs << line.section('\t', 0, 0);
            theirs.removeDuplicates();
            theirs.sort();
            if (ours != theirs)
                differ << path + ": names differ";
            int again = 0;
            for (const QrcCheck::Duplicate &d : r.duplicates)
                again += d.entries.size() - 1;
            if (again != m.err.count(QStringLiteral("potential duplicate alias detected")))
                differ << path + ": duplicates differ";
        }
        QVERIFY(collections > 50);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("collection");
        QTest::addColumn<QStringList>("compiled"); // "resource path <- file below proj/"
        QTest::addColumn<QStringList>("duplicates");
        QTest::addColumn<QStringList>("notAdded");

        QTest::newRow("folder entry covers its files")
            << qrc("<file>resource/icons</file>\n<file>resource/b.png</file>\n")
            << QStringList{":/resource/b.png <- resource/b.png",
                           ":/resource/icons/a.png <- resource/icons/a.png",
                           ":/resource/icons/c.png <- resource/icons/sub/c.png"}
            << QStringList() << QStringList{"resource/icons/.hidden"};
        QTest::newRow("folder entry beside a file inside it")
            << qrc("<file>resource/icons</file>\n<file>resource/icons/a.png</file>\n"
                   "<file>resource/b.png</file>\n")
            << QStringList{":/resource/b.png <- resource/b.png",
                           ":/resource/icons/a.png <- resource/icons/a.png",
                           ":/resource/icons/a.png <- resource/icons/a.png",
                           ":/resource/icons/c.png <- resource/icons/sub/c.png"}
            << QStringList{":/resource/icons/a.png"} << QStringList{"resource/icons/.hidden"};
        QTest::newRow("leading ../ is dropped from the name")
            << QByteArray("<RCC><qresource prefix=\"/x\"><file>../shared/a.png</file>"
                          "<file>shared/a.png</file></qresource></RCC>")
            << QStringList{":/x/shared/a.png <- ../shared/a.png",
                           ":/x/shared/a.png <- shared/a.png"}
            << QStringList{":/x/shared/a.png"}
            << QStringList{"resource/b.png", "resource/icons/.hidden", "resource/icons/a.png",
                           "resource/icons/sub/c.png"};
        QTest::newRow("aliased folder, prefix with slashes")
            << QByteArray("<RCC><qresource prefix=\"img//\"><file alias=\"i\">resource/icons</file>"
                          "<file alias=\"i/c.png\">resource/b.png</file>"
                          "<file>resource/b.png</file></qresource></RCC>")
            << QStringList{":/img/i/a.png <- resource/icons/a.png",
                           ":/img/i/c.png <- resource/b.png",
                           ":/img/i/c.png <- resource/icons/sub/c.png",
                           ":/img/resource/b.png <- resource/b.png"}
            << QStringList{":/img/i/c.png"} << QStringList{"resource/icons/.hidden"};
        QTest::newRow("two-letter language is any country")
            << QByteArray("<RCC><qresource lang=\"de\"><file>resource/b.png</file></qresource>"
                          "<qresource lang=\"de_DE\"><file>resource/b.png</file></qresource>"
                          "<qresource lang=\"de-DE\"><file>resource/b.png</file></qresource>"
                          "<qresource><file>resource/b.png</file></qresource></RCC>")
            << QStringList{":/resource/b.png <- resource/b.png",
                           ":/resource/b.png <- resource/b.png",
                           ":/resource/b.png <- resource/b.png",
                           ":/resource/b.png <- resource/b.png"}
            << QStringList{":/resource/b.png"}
            << QStringList{"resource/icons/.hidden", "resource/icons/a.png",
                           "resource/icons/sub/c.png"};
    }
    void names()
    {
        QFETCH(QByteArray, collection);
        QFETCH(QStringList, compiled);
        QFETCH(QStringList, duplicates);
        QTemporaryDir dir;
        QVERIFY(writeTree(dir.path(), {{"proj/resource/icons/a.png", "a"},
                                       {"proj/resource/icons/.hidden", "h"},
                                       {"proj/resource/icons/sub/c.png", "c"},
                                       {"proj/resource/b.png", "b"},
                                       {"proj/shared/a.png", "s"},
                                       {"shared/a.png", "o"},
                                       {"proj/app.qrc", collection}}));
        const QString proj = dir.filePath("proj");
        const QrcCheck::Report r = QrcCheck::check(QrcFile::read(collection), proj);
        const QDir base(proj);
        QStringList got;
        for (const auto &c : r.compiled)
            got << c.first + " <- " + base.relativeFilePath(c.second);
        got.sort();
        QCOMPARE(got, compiled);
        QStringList dups;
        for (const QrcCheck::Duplicate &d : r.duplicates)
            dups << d.resourcePath;
        QCOMPARE(dups, duplicates);
        QTEST(r.notAdded, "notAdded");
        QCOMPARE(r.healthy(), duplicates.isEmpty() && r.notAdded.isEmpty());

        if (rccProgram().isEmpty())
            QSKIP("rcc is not installed");
        const RccRun m = rcc({"--list-mapping", "app.qrc"}, proj);
        QCOMPARE(m.code, 0);
        // The same resource paths; a path given twice rcc lists once, with one of its files.
        QStringList mapped;
        for (const QString &line : m.out.split('\n', Qt::SkipEmptyParts))
            mapped << line.section('\t', 0, 0);
        mapped.removeDuplicates();
        mapped.sort();
        QStringList paths;
        for (const QString &c : qAsConst(compiled))
            paths << c.section(" <- ", 0, 0);
        paths.removeDuplicates();
        QCOMPARE(mapped, paths);
        // One warning for each entry after the first that gives a path again.
        const int warned = m.err.count(QStringLiteral("potential duplicate alias detected"));
        int again = 0;
        for (const QrcCheck::Duplicate &d : r.duplicates)
            again += d.entries.size() - 1;
        QCOMPARE(warned, again);
    }
};

QTEST_GUILESS_MAIN(TstQrcRcc)
#include "tst_qrcrcc.moc"
