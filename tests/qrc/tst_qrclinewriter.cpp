#include "qrcfile.h"
#include "qrclinewriter.h"
#include "testfiles.h"
#include "testtools.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{

// Qt's example layout: declaration, DOCTYPE, two-space prefixes, comments, LF.
const QByteArray kQt = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE RCC>\n"
                       "<RCC version=\"1.0\">\n"
                       "  <!-- icons -->\n"
                       "  <qresource prefix=\"/\">\n"
                       "    <file>images/a.png</file>\n"
                       "    <!-- the b image -->\n"
                       "    <file alias=\"b\">images/b.png</file>\n"
                       "    <file>images/c.png</file>\n"
                       "  </qresource>\n"
                       "\n"
                       "  <qresource prefix=\"/tr\" lang=\"de\">\n"
                       "    <file compress=\"9\">de.qm</file>\n"
                       "  </qresource>\n"
                       "</RCC>\n";

// The layout QrcFile::write gives a new file: tabs and CR LF.
const QByteArray kTabs = "<RCC>\r\n"
                         "\t<qresource prefix=\"/\">\r\n"
                         "\t\t<file>a.png</file>\r\n"
                         "\t\t<file>b.png</file>\r\n"
                         "\t</qresource>\r\n"
                         "\t<qresource prefix=\"/empty\">\r\n"
                         "\t</qresource>\r\n"
                         "</RCC>\r\n";

// Qt Creator's older layout: DOCTYPE on the root's line, no prefix, no final line ending.
const QByteArray kCreator = "<!DOCTYPE RCC><RCC version=\"1.0\">\n"
                            "<qresource>\n"
                            "    <file>images/copy.png</file>\n"
                            "</qresource>\n"
                            "</RCC>";

QByteArray without(QByteArray text, const QByteArray &line)
{
    return text.replace(line, QByteArray());
}

QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

// Applies one edit, named in the table, to a collection read from a file.
QrcDocument edited(QrcDocument doc, const QString &op, int a, int b, const QString &value)
{
    if (op == "removeFile") {
        doc.prefixes[a].files.removeAt(b);
    } else if (op == "addFile") {
        QrcFileEntry f;
        f.path = value;
        doc.prefixes[a].files.append(f);
    } else if (op == "insertFile") {
        QrcFileEntry f;
        f.path = value;
        doc.prefixes[a].files.insert(b, f);
    } else if (op == "alias") {
        doc.prefixes[a].files[b].alias = value;
    } else if (op == "path") {
        doc.prefixes[a].files[b].path = value;
    } else if (op == "lang") {
        doc.prefixes[a].lang = value;
    } else if (op == "prefix") {
        doc.prefixes[a].prefix = value;
    } else if (op == "addPrefix") {
        QrcPrefixEntry p;
        p.prefix = value;
        doc.prefixes.append(p);
    } else if (op == "removePrefix") {
        doc.prefixes.removeAt(a);
    } else if (op == "removeAll") {
        doc.prefixes.clear();
    } else if (op == "moveFileToEnd") { // file b of prefix a to the end of the last prefix
        doc.prefixes.last().files.append(doc.prefixes[a].files.takeAt(b));
    } else if (op == "swapPrefixes") {
        doc.prefixes.swapItemsAt(0, 1);
    } else if (op == "swapFiles") { // files b and b+1 of prefix a
        doc.prefixes[a].files.swapItemsAt(b, b + 1);
    } else if (op == "duplicate") { // a copy of file b of prefix a, as a paste would make
        doc.prefixes[a].files.append(doc.prefixes[a].files.at(b));
    } else {
        Q_ASSERT(op == "none");
    }
    return doc;
}

// What rcc makes of a collection: its --list-mapping output, with every file present.
QString rccMapping(const QTemporaryDir &dir, const QByteArray &qrc, const QrcDocument &doc)
{
    for (const QrcPrefixEntry &p : doc.prefixes)
        for (const QrcFileEntry &f : p.files)
            if (!QFileInfo::exists(dir.filePath(f.path)) && !writeFile(dir.filePath(f.path), "x"))
                return QStringLiteral("cannot write %1").arg(f.path);
    const QString path = dir.filePath("check.qrc");
    if (!writeFile(path, qrc))
        return QStringLiteral("cannot write the collection");
    QProcess rcc;
    rcc.start(rccProgram(), {"--list-mapping", path});
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0)
        return QStringLiteral("rcc failed: ") + QString::fromLocal8Bit(rcc.readAllStandardError());
    return QString::fromLocal8Bit(rcc.readAllStandardOutput());
}

} // namespace

class TstQrcLineWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesOnlyChangedLines_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("qt unchanged") << kQt << "none" << 0 << 0 << "" << kQt;
        QTest::newRow("tabs unchanged") << kTabs << "none" << 0 << 0 << "" << kTabs;
        QTest::newRow("creator unchanged") << kCreator << "none" << 0 << 0 << "" << kCreator;
        QTest::newRow("remove keeps the comment above")
            << kQt << "removeFile" << 0 << 1 << ""
            << without(kQt, "    <file alias=\"b\">images/b.png</file>\n");
        QTest::newRow("remove first") << kQt << "removeFile" << 0 << 0 << ""
                                      << without(kQt, "    <file>images/a.png</file>\n");
        QTest::newRow("remove crlf") << kTabs << "removeFile" << 0 << 0 << ""
                                     << without(kTabs, "\t\t<file>a.png</file>\r\n");
        QTest::newRow("add in the prefix's indentation")
            << kQt << "addFile" << 0 << 0 << "images/d.png"
            << replaced(kQt, "    <file>images/c.png</file>\n",
                        "    <file>images/c.png</file>\n    <file>images/d.png</file>\n");
        QTest::newRow("insert between")
            << kQt << "insertFile" << 0 << 1 << "images/d.png"
            << replaced(kQt, "    <file>images/a.png</file>\n",
                        "    <file>images/a.png</file>\n    <file>images/d.png</file>\n");
        QTest::newRow("add crlf tabs")
            << kTabs << "addFile" << 0 << 0 << "c.png"
            << replaced(kTabs, "\t\t<file>b.png</file>\r\n",
                        "\t\t<file>b.png</file>\r\n\t\t<file>c.png</file>\r\n");
        QTest::newRow("add to an empty prefix")
            << kTabs << "addFile" << 1 << 0 << "c.png"
            << replaced(kTabs, "\t<qresource prefix=\"/empty\">\r\n",
                        "\t<qresource prefix=\"/empty\">\r\n\t\t<file>c.png</file>\r\n");
        QTest::newRow("add without final line ending")
            << kCreator << "addFile" << 0 << 0 << "images/cut.png"
            << replaced(kCreator, "    <file>images/copy.png</file>\n",
                        "    <file>images/copy.png</file>\n    <file>images/cut.png</file>\n");
        QTest::newRow("alias rewrites its line")
            << kQt << "alias" << 0 << 0 << "x"
            << replaced(kQt, "<file>images/a.png</file>", "<file alias=\"x\">images/a.png</file>");
        QTest::newRow("alias cleared")
            << kQt << "alias" << 0 << 1 << ""
            << replaced(kQt, "<file alias=\"b\">images/b.png</file>", "<file>images/b.png</file>");
        QTest::newRow("renamed path")
            << kTabs << "path" << 0 << 1 << "b2.png"
            << replaced(kTabs, "<file>b.png</file>", "<file>b2.png</file>");
        QTest::newRow("language rewrites its line")
            << kQt << "lang" << 1 << 0 << "fr"
            << replaced(kQt, "<qresource prefix=\"/tr\" lang=\"de\">",
                        "<qresource lang=\"fr\" prefix=\"/tr\">");
        QTest::newRow("prefix rewrites its line")
            << kTabs << "prefix" << 1 << 0 << "/full"
            << replaced(kTabs, "prefix=\"/empty\"", "prefix=\"/full\"");
        QTest::newRow("new prefix before the end")
            << kQt << "addPrefix" << 0 << 0 << "/new"
            << replaced(kQt, "</RCC>\n", "  <qresource prefix=\"/new\">\n  </qresource>\n</RCC>\n");
        QTest::newRow("new prefix without final line ending")
            << kCreator << "addPrefix" << 0 << 0 << "/new"
            << replaced(kCreator, "</qresource>\n</RCC>",
                        "</qresource>\n<qresource prefix=\"/new\">\n</qresource>\n</RCC>");
        QTest::newRow("remove prefix") << kQt << "removePrefix" << 1 << 0 << ""
                                       << without(kQt, "  <qresource prefix=\"/tr\" lang=\"de\">\n"
                                                       "    <file compress=\"9\">de.qm</file>\n"
                                                       "  </qresource>\n");
        QTest::newRow("remove every prefix keeps the rest")
            << kQt << "removeAll" << 0 << 0 << ""
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RCC>\n"
                          "<RCC version=\"1.0\">\n  <!-- icons -->\n\n</RCC>\n");
        QTest::newRow("move to another prefix")
            << kQt << "moveFileToEnd" << 0 << 2 << ""
            << replaced(without(kQt, "    <file>images/c.png</file>\n"),
                        "    <file compress=\"9\">de.qm</file>\n",
                        "    <file compress=\"9\">de.qm</file>\n    <file>images/c.png</file>\n");
        QTest::newRow("swapped files take their comments")
            << kQt << "swapFiles" << 0 << 0 << ""
            << replaced(kQt,
                        "    <file>images/a.png</file>\n    <!-- the b image -->\n"
                        "    <file alias=\"b\">images/b.png</file>\n",
                        "    <!-- the b image -->\n    <file alias=\"b\">images/b.png</file>\n"
                        "    <file>images/a.png</file>\n");
        QTest::newRow("swapped prefixes")
            << kTabs << "swapPrefixes" << 0 << 0 << ""
            << QByteArray("<RCC>\r\n\t<qresource prefix=\"/empty\">\r\n\t</qresource>\r\n"
                          "\t<qresource prefix=\"/\">\r\n\t\t<file>a.png</file>\r\n"
                          "\t\t<file>b.png</file>\r\n\t</qresource>\r\n</RCC>\r\n");
        QTest::newRow("a copy of a line is a new line")
            << kTabs << "duplicate" << 0 << 0 << ""
            << replaced(kTabs, "\t\t<file>b.png</file>\r\n",
                        "\t\t<file>b.png</file>\r\n\t\t<file>a.png</file>\r\n");
        QTest::newRow("byte order mark kept")
            << QByteArray("\xEF\xBB\xBF") + kTabs << "removeFile" << 0 << 1 << ""
            << QByteArray("\xEF\xBB\xBF") + without(kTabs, "\t\t<file>b.png</file>\r\n");
        const QByteArray gbk = "<RCC>\n<qresource prefix=\"/\">\n<!-- \xCD\xBC\xC6\xAC -->\n"
                               "<file>a.png</file>\n</qresource>\n</RCC>\n";
        QTest::newRow("local encoding kept")
            << gbk << "addFile" << 0 << 0 << "b.png"
            << replaced(gbk, "<file>a.png</file>\n", "<file>a.png</file>\n<file>b.png</file>\n");
        // Nothing to keep, or nothing that can be kept line by line: the new-file layout.
        const QByteArray oneLine = "<RCC><qresource prefix=\"/\"><file>a.png</file>"
                                   "<file>b.png</file></qresource></RCC>\n";
        QTest::newRow("one line falls back")
            << oneLine << "removeFile" << 0 << 0 << ""
            << QByteArray("<RCC>\r\n\t<qresource prefix=\"/\">\r\n\t\t<file>b.png</file>\r\n"
                          "\t</qresource>\r\n</RCC>\r\n");
        QTest::newRow("new file")
            << QByteArray() << "addPrefix" << 0 << 0 << "/"
            << QByteArray("<RCC>\r\n\t<qresource prefix=\"/\">\r\n\t</qresource>\r\n</RCC>\r\n");
        const QByteArray split =
            "<RCC>\n<qresource prefix=\"/\">\n<file\n alias=\"x\">a.png</file>\n"
            "</qresource>\n</RCC>\n";
        QTest::newRow("an element over two lines falls back")
            << split << "none" << 0 << 0 << ""
            << QByteArray("<RCC>\r\n\t<qresource prefix=\"/\">\r\n"
                          "\t\t<file alias=\"x\">a.png</file>\r\n\t</qresource>\r\n</RCC>\r\n");
    }

    void writesOnlyChangedLines()
    {
        QFETCH(QByteArray, original);
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);

        const QrcDocument doc = edited(QrcFile::read(original), op, a, b, value);
        const QByteArray written = QrcLineWriter::write(original, doc);
        QCOMPARE(written, expected);
        // What was written reads back as the edited collection, and rcc sees the same
        // resources as in the new-file layout.
        QCOMPARE(QrcFile::read(written), doc);
        QTemporaryDir dir;
        const QString mapping = rccMapping(dir, written, doc);
        QVERIFY2(!mapping.startsWith("rcc failed") && !mapping.startsWith("cannot"),
                 qPrintable(mapping));
        QCOMPARE(mapping, rccMapping(dir, QrcFile::write(doc), doc));
    }

    // Every collection of Qt's installed examples: written back unchanged byte for byte, and
    // removing an entry removes exactly its line.
    void qtExamplesRoundTrip()
    {
        const QString root = "/usr/lib/x86_64-linux-gnu/qt5/examples";
        if (!QFileInfo(root).isDir())
            QSKIP("Qt's examples (qtbase5-examples) are not installed");
        QDirIterator it(root, {"*.qrc"}, QDir::Files, QDirIterator::Subdirectories);
        int checked = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray original = readFile(path);
            const QrcDocument doc = QrcFile::read(original);
            QVERIFY2(doc.readAsXml, qPrintable(path));
            QVERIFY2(QrcLineWriter::write(original, doc) == original, qPrintable(path));
            if (doc.prefixes.isEmpty() || doc.prefixes.first().files.isEmpty() ||
                !QrcLineWriter::canEditLines(original))
                continue;
            QrcDocument less = doc;
            const int line = less.prefixes.first().files.takeFirst().line;
            QList<QByteArray> lines = original.split('\n');
            lines.removeAt(line);
            QVERIFY2(QrcLineWriter::write(original, less) == lines.join('\n'), qPrintable(path));
            ++checked;
        }
        QVERIFY(checked > 0);
        qInfo("%d collections edited line by line", checked);
    }

    // Over the fuzz seeds: a file that can be edited line by line is written back as it was;
    // any file, kept or edited, reads back as the collection written.
    void seedsReadBackAsWritten()
    {
        QDirIterator it(QStringLiteral(VESK_SOURCE_DIR "/tests/fuzz/corpus/qrc"), QDir::Files);
        int seen = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray original = readFile(path);
            const QrcDocument doc = QrcFile::read(original);
            if (QrcLineWriter::canEditLines(original))
                QVERIFY2(QrcLineWriter::write(original, doc) == original, qPrintable(path));
            QrcDocument edited = doc;
            QrcPrefixEntry added;
            added.prefix = "/added";
            added.files.append(QrcFileEntry{"a&b <c>.png", "x\"y", {}});
            edited.prefixes.append(added);
            if (!edited.prefixes.first().files.isEmpty())
                edited.prefixes.first().files.removeFirst();
            const QByteArray written = QrcLineWriter::write(original, edited);
            QVERIFY2(QrcFile::read(written) == edited, qPrintable(path));
            QVERIFY2(QrcFile::read(written).isComplete(), qPrintable(path));
            ++seen;
        }
        QVERIFY(seen > 0);
    }

    // Many edits in a row, as a session makes them, each written over the last file: every
    // writing reads back as the collection edited, and an entry left alone keeps its line.
    void editSessionsReadBack_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 4; ++seed) {
            QTest::addRow("qt %u", seed) << kQt << seed;
            QTest::addRow("tabs %u", seed) << kTabs << seed;
            QTest::addRow("creator %u", seed) << kCreator << seed;
        }
    }

    void editSessionsReadBack()
    {
        QFETCH(QByteArray, original);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QByteArray bytes = original;
        for (int round = 0; round < 60; ++round) {
            QrcDocument doc = QrcFile::read(bytes);
            QList<QrcPrefixEntry> &prefixes = doc.prefixes;
            const int op = random.bounded(7);
            const int p = prefixes.isEmpty() ? -1 : random.bounded(prefixes.size());
            QrcFileEntry fresh;
            fresh.path = QStringLiteral("new/%1.png").arg(round);
            if (op == 0 || p < 0) {
                QrcPrefixEntry added;
                added.prefix = QStringLiteral("/p%1").arg(round);
                prefixes.insert(p < 0 ? 0 : random.bounded(prefixes.size() + 1), added);
            } else if (op == 1 && prefixes.size() > 1) {
                prefixes.removeAt(p);
            } else if (op == 2 || prefixes[p].files.isEmpty()) {
                prefixes[p].files.insert(random.bounded(prefixes[p].files.size() + 1), fresh);
            } else {
                QList<QrcFileEntry> &files = prefixes[p].files;
                const int f = random.bounded(files.size());
                if (op == 3) {
                    files.removeAt(f);
                } else if (op == 4) {
                    files[f].alias = round % 2 ? QString() : QStringLiteral("a%1").arg(round);
                } else if (op == 5) {
                    const QrcFileEntry moved = files.takeAt(f);
                    QList<QrcFileEntry> &to = prefixes[random.bounded(prefixes.size())].files;
                    to.insert(random.bounded(to.size() + 1), moved);
                } else {
                    prefixes[p].lang = round % 2 ? QStringLiteral("de") : QString();
                }
            }
            const QByteArray written = QrcLineWriter::write(bytes, doc);
            QVERIFY2(QrcFile::read(written) == doc, qPrintable(QString::number(round)));
            QVERIFY(QrcLineWriter::canEditLines(written));
            // An entry whose line and value stay the same is still on a line as it was.
            const QList<QByteArray> before = bytes.split('\n');
            const QList<QByteArray> after = written.split('\n');
            for (const QrcPrefixEntry &prefix : qAsConst(doc.prefixes))
                for (const QrcFileEntry &f : prefix.files)
                    if (f.line >= 0 && before.at(f.line).contains(QrcFile::fileElement(f).toUtf8()))
                        QVERIFY(after.contains(before.at(f.line)));
            bytes = written;
        }
        // The file's own layout is what it still has.
        QCOMPARE(bytes.contains("\r\n"), original.contains("\r\n"));
    }

    void linesAreRecorded()
    {
        const QrcDocument doc = QrcFile::read(kQt);
        QCOMPARE(doc.prefixes.size(), 2);
        QCOMPARE(doc.prefixes.at(0).line, 4);
        QCOMPARE(doc.prefixes.at(0).endLine, 9);
        QCOMPARE(doc.prefixes.at(0).files.at(1).line, 7);
        QCOMPARE(doc.prefixes.at(1).files.at(0).line, 12);
        QCOMPARE(doc.rccEndLine, 14);
        QVERIFY(QrcLineWriter::canEditLines(kQt));
        QVERIFY(!QrcLineWriter::canEditLines("<RCC><qresource/></RCC>"));
    }
};

QTEST_GUILESS_MAIN(TstQrcLineWriter)
#include "tst_qrclinewriter.moc"
