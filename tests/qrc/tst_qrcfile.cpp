#include "qrcfile.h"
#include "testfiles.h"
#include "testtools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

// Compact text of a collection: sections separated by " | ", "prefix[lang]: entries",
// entries separated by "; ", an entry "path" or "path=alias", extra attributes in braces.
static QString dump(const QrcDocument &doc)
{
    QStringList sections;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        QString s = p.prefix;
        if (!p.lang.isEmpty())
            s += "[" + p.lang + "]";
        QStringList files;
        for (const QrcFileEntry &f : p.files) {
            QString e = f.path;
            if (!f.alias.isEmpty())
                e += "=" + f.alias;
            QStringList extra;
            for (const auto &a : f.extra)
                extra << a.first + "=" + a.second;
            if (!extra.isEmpty())
                e += "{" + extra.join(",") + "}";
            files << e;
        }
        s += ": " + files.join("; ");
        sections << s;
    }
    return sections.join(" | ");
}

// Compiles the written collection with rcc, with every listed file present.
static bool rccAccepts(const QrcDocument &doc, QString *output)
{
    QTemporaryDir dir;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        for (const QrcFileEntry &f : p.files) {
            const QString full = dir.filePath(f.path);
            if (!QFileInfo::exists(full) && !writeFile(full, "x"))
                return false;
        }
    }
    const QString qrc = dir.filePath("check.qrc");
    if (!writeFile(qrc, QrcFile::write(doc)))
        return false;
    QProcess rcc;
    rcc.start(rccProgram(), {qrc, "-o", "/dev/null"});
    if (!rcc.waitForFinished(30000))
        return false;
    *output = QString::fromLocal8Bit(rcc.readAllStandardError());
    return rcc.exitStatus() == QProcess::NormalExit && rcc.exitCode() == 0;
}

class TstQrcFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(!rccProgram().isEmpty(), "rcc (qtbase5-dev-tools) is needed");
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asXml");

        static const char zeroLine[] = "<qresource prefix=\"/\">\n<file>a.png</file>\0garbage\n";
        const QByteArray ours = "<RCC>\r\n\t<qresource prefix=\"/\">\r\n"
                                "\t\t<file>resource/image/app.png</file>\r\n"
                                "\t\t<file alias=\"style\">resource/qss/qss.qss</file>\r\n"
                                "\t</qresource>\r\n\t<qresource lang=\"zh\" prefix=\"/tr\">\r\n"
                                "\t</qresource>\r\n</RCC>\r\n";
        const QString oursDump =
            "/: resource/image/app.png; resource/qss/qss.qss=style | /tr[zh]: ";
        QTest::newRow("own layout, CR LF") << ours << oursDump << true;
        QByteArray lf = ours;
        lf.replace("\r\n", "\n");
        QTest::newRow("own layout, LF") << lf << oursDump << true;
        QByteArray mixed = ours;
        mixed.replace("\t</qresource>\r\n", "\t</qresource>\n");
        QTest::newRow("mixed line ends") << mixed << oursDump << true;
        QByteArray spaces = lf;
        spaces.replace("\t", "    ");
        QTest::newRow("spaces instead of tabs") << spaces << oursDump << true;

        QTest::newRow("Qt Creator layout")
            << QByteArray("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/images\">\n"
                          "    <file>icons/open.png</file>\n    <file "
                          "alias=\"save\">icons/save.png</file>\n"
                          "</qresource>\n</RCC>\n")
            << "/images: icons/open.png; icons/save.png=save" << true;
        QTest::newRow("xml declaration")
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RCC>\n<qresource prefix=\"/\">\n"
                   "<file>a.png</file>\n</qresource>\n</RCC>\n")
            << "/: a.png" << true;
        QTest::newRow("no prefix attribute")
            << QByteArray("<RCC>\n<qresource>\n<file>a.png</file>\n</qresource>\n</RCC>\n")
            << ": a.png" << true;
        QTest::newRow("compress attribute kept")
            << QByteArray("<RCC><qresource prefix=\"/\">\n<file compress=\"9\" "
                          "threshold=\"70\">a.png</file>\n"
                          "<file alias=\"b\" compression-algorithm=\"zlib\">b.png</file>\n"
                          "<file empty=\"true\">c.txt</file></qresource></RCC>")
            << "/: a.png{compress=9,threshold=70}; b.png=b{compression-algorithm=zlib}; "
               "c.txt{empty=true}"
            << true;
        QTest::newRow("file on the qresource line")
            << QByteArray("<RCC>\n<qresource "
                          "prefix=\"/\"><file>a.png</file>\n<file>b.png</file></qresource>\n</RCC>")
            << "/: a.png; b.png" << true;
        QTest::newRow("value with a space, entities")
            << QByteArray("<RCC><qresource prefix=\"/my img\" lang=\"zh\">"
                          "<file alias=\"a &amp; b\">x &amp; y &lt;1&gt; &quot;q&quot;.png</file>"
                          "</qresource></RCC>")
            << "/my img[zh]: x & y <1> \"q\".png=a & b" << true;
        QTest::newRow("all on one line, several sections")
            << QByteArray("<RCC><qresource prefix=\"/a\"><file>1.png</file></qresource>"
                          "<qresource "
                          "prefix=\"/a\"><file>1.png</file><file>1.png</file></qresource></RCC>")
            << "/a: 1.png | /a: 1.png; 1.png" << true;
        QTest::newRow("utf-8 chinese path")
            << QString("<RCC><qresource prefix=\"/\"><file>图片/a.png</file></qresource></RCC>")
                   .toUtf8()
            << QString("/: 图片/a.png") << true;
        QTest::newRow("UTF-8 byte-order mark")
            << QByteArray(
                   "\xef\xbb\xbf<RCC><qresource prefix=\"/\"><file>a.png</file></qresource></RCC>")
            << "/: a.png" << true;
        QTest::newRow("GBK bytes (not UTF-8)")
            << (QByteArray("<RCC><qresource prefix=\"/\"><file>") +
                QByteArray("\xd6\xd0\xce\xc4.png") + QByteArray("</file></qresource></RCC>"))
            << QString("/: 中文.png") << true;
        QTest::newRow("file outside a section dropped (xml)")
            << QByteArray("<RCC><file>lost.png</file><qresource "
                          "prefix=\"/\"><file>a.png</file></qresource></RCC>")
            << "/: a.png" << true;

        // Not well-formed: the line rules.
        QTest::newRow("damaged: unescaped ampersand")
            << QByteArray("<RCC>\n\t<qresource prefix=\"/\">\n\t\t<file>a&b.png</file>\n"
                          "\t\t<file alias=\"logo\">image/app.png</file>\n\t</qresource>\n</RCC>\n")
            << "/: a&b.png; image/app.png=logo" << false;
        QTest::newRow("damaged: missing end tag")
            << QByteArray("<RCC>\n<qresource prefix=\"/img\" lang=\"zh\">\n<file>a.png</file>\n")
            << "/img[zh]: a.png" << false;
        QTest::newRow("damaged: value cut at the space")
            << QByteArray("<RCC>\n<qresource prefix=\"/my img\">\n<file>a.png</file>\n</RCC>")
            << "/my: a.png" << false;
        QTest::newRow("damaged: attribute name prefix")
            << QByteArray("<RCC>\n<qresource prefixes=\"/p\" language=\"en\">\n</RCC>")
            << "/p[en]: " << false;
        QTest::newRow("damaged: file before a section dropped")
            << QByteArray("<file>x.png</file>\n<qresource prefix=\"/\">\n<file>a.png</file>\n")
            << "/: a.png" << false;
        QTest::newRow("damaged: case-sensitive")
            << QByteArray("<RCC>\n<QRESOURCE prefix=\"/x\">\n<qresource "
                          "prefix=\"/\">\n<File>b.png</File>\n"
                          "<file>a.png</file>\n")
            << "/: a.png" << false;
        QTest::newRow("damaged: other attribute kept in the path")
            << QByteArray("<qresource prefix=\"/\">\n<file compress=\"9\">a.png</file>\n")
            << "/: <file compress=\"9\">a.png" << false;
        QTest::newRow("damaged: zero byte cuts the line")
            << QByteArray(zeroLine, sizeof(zeroLine) - 1) << "/: a.png" << false;
        static const char zeroThenMore[] = "<qresource prefix=\"/\">\n<file>a.png</file>\0x\n"
                                           "<file>b.png</file>\n</qresource>\n";
        QTest::newRow("damaged: lines after a zero byte kept")
            << QByteArray(zeroThenMore, sizeof(zeroThenMore) - 1) << "/: a.png; b.png" << false;
        QTest::newRow("damaged: entities decoded")
            << QByteArray(
                   "<qresource lang=\"a&amp;b\" prefix=\"/&lt;x&gt;\">\n"
                   "<file alias=\"say &quot;hi&quot; &apos;\">x &amp;amp; y&#13;&#x41;.png</file>\n"
                   "<file>&lt;file&gt;&amp;lt;&#10;&bogus; & ;</file>\n")
            << "/<x>[a&b]: x &amp; y\rA.png=say \"hi\" '; <file>&lt;\n&bogus; & ;" << false;
        QTest::newRow("blanks around a path kept")
            << QByteArray("<RCC><qresource prefix=\"/\"><file> a.png </file></qresource></RCC>")
            << "/:  a.png " << true;
        QTest::newRow("empty file") << QByteArray() << QString() << false;
        QByteArray binary;
        for (int i = 0; i < 512; ++i)
            binary.append(char((i * 37 + 11) % 256));
        QTest::newRow("binary file") << binary << QString() << false;
    }

    void read()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QFETCH(bool, asXml);
        const QrcDocument doc = QrcFile::read(input);
        QCOMPARE(dump(doc), expected);
        QCOMPARE(doc.readAsXml, asXml);
        // What the writer makes of it reads back to the same collection, and rcc takes it.
        const QByteArray written = QrcFile::write(doc);
        const QrcDocument again = QrcFile::read(written);
        QVERIFY(again.readAsXml);
        // An empty collection is written as one empty root section.
        QCOMPARE(dump(again), doc.prefixes.isEmpty() ? QString("/: ") : expected);
        QCOMPARE(QrcFile::write(again), written);
        QString rccOutput;
        QVERIFY2(rccAccepts(doc, &rccOutput), qPrintable(rccOutput));
    }

    // A character that XML forbids sends every later read to the line rules too: they must
    // read back what the writer wrote, and a second save changes nothing.
    void lineRulesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ampersand")
            << QByteArray("<RCC>\n<qresource prefix=\"/\">\n<file>a&amp;b</file>\n"
                          "<file>c\x01</file>\n</qresource>\n</RCC>\n")
            << "/: a&b; c\x01";
        QTest::newRow("all entities, alias and lang")
            << QByteArray("<qresource lang=\"&quot;z&amp;\" prefix=\"/&lt;&gt;\">\n"
                          "<file alias=\"&lt;a&gt;&quot;\">p&amp;&lt;&gt;\x02</file>\n")
            << "/<>[\"z&]: p&<>\x02=<a>\"";
        QTest::newRow("control character in the prefix")
            << QByteArray("<qresource prefix=\"/\x1f\">\n<file>&amp;amp;</file>\n")
            << "/\x1f: &amp;";
    }
    void lineRulesRoundTrip()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        const QrcDocument doc = QrcFile::read(input);
        QVERIFY(!doc.readAsXml);
        QCOMPARE(dump(doc), expected);
        const QByteArray once = QrcFile::write(doc);
        const QrcDocument back = QrcFile::read(once);
        QVERIFY(!back.readAsXml);
        QCOMPARE(back, doc);
        QCOMPARE(QrcFile::write(back), once);
    }

    // Values with blanks, tabs and line ends come back from the XML reader as they were.
    void xmlRoundTripKeepsWhitespace()
    {
        QrcDocument doc;
        doc.prefixes << QrcPrefixEntry{"/a\tb\nc", "z h", {QrcFileEntry{" p\r\nq ", "x\ty", {}}}};
        const QrcDocument back = QrcFile::read(QrcFile::write(doc));
        QVERIFY(back.readAsXml);
        QCOMPARE(back, doc);
    }

    void writeFixedLayout()
    {
        QrcDocument doc;
        QrcPrefixEntry root{"/", QString(), {}};
        root.files.append({"resource/image/app.png", QString(), {}});
        root.files.append({"resource/qss/qss.qss", "style", {}});
        doc.prefixes << root << QrcPrefixEntry{"/tr", "zh", {}};
        const QByteArray expected = "<RCC>\r\n\t<qresource prefix=\"/\">\r\n"
                                    "\t\t<file>resource/image/app.png</file>\r\n"
                                    "\t\t<file alias=\"style\">resource/qss/qss.qss</file>\r\n"
                                    "\t</qresource>\r\n\t<qresource lang=\"zh\" prefix=\"/tr\">\r\n"
                                    "\t</qresource>\r\n</RCC>\r\n";
        QCOMPARE(QrcFile::write(doc), expected);
        QCOMPARE(QrcFile::write(doc).split('\n').size() - 1, 8);
    }

    void writeEmptyAndEscaped_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("ampersand path") << "/"
                                        << ""
                                        << "a&b.png"
                                        << "" << QByteArray("\t\t<file>a&amp;b.png</file>\r\n");
        QTest::newRow("quote alias")
            << "/"
            << ""
            << "a.png"
            << "say \"hi\""
            << QByteArray("\t\t<file alias=\"say &quot;hi&quot;\">a.png</file>\r\n");
        QTest::newRow("angle prefix")
            << "/<x>"
            << "a&b"
            << "a.png"
            << "" << QByteArray("\t<qresource lang=\"a&amp;b\" prefix=\"/&lt;x&gt;\">\r\n");
        QTest::newRow("empty prefix") << ""
                                      << ""
                                      << "a.png"
                                      << "" << QByteArray("\t<qresource prefix=\"\">\r\n");
        QTest::newRow("chinese utf-8") << "/"
                                       << ""
                                       << "图片.png"
                                       << "" << QString("\t\t<file>图片.png</file>\r\n").toUtf8();
    }
    void writeEmptyAndEscaped()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, lang);
        QFETCH(QString, path);
        QFETCH(QString, alias);
        QFETCH(QByteArray, line);
        QrcDocument doc;
        doc.prefixes << QrcPrefixEntry{prefix, lang, {QrcFileEntry{path, alias, {}}}};
        const QByteArray written = QrcFile::write(doc);
        QVERIFY2(written.contains(line), written.constData());
        const QrcDocument back = QrcFile::read(written);
        QCOMPARE(back, doc);
        QString rccOutput;
        QVERIFY2(rccAccepts(doc, &rccOutput), qPrintable(rccOutput));
    }

    void writeEmptyTree()
    {
        const QByteArray written = QrcFile::write(QrcDocument());
        QCOMPARE(written,
                 QByteArray("<RCC>\r\n\t<qresource prefix=\"/\">\r\n\t</qresource>\r\n</RCC>\r\n"));
        QString rccOutput;
        QVERIFY2(rccAccepts(QrcDocument(), &rccOutput), qPrintable(rccOutput));
    }

    void quotedValue_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("value");
        QTest::newRow("two quotes") << "prefix=\"/img\">"
                                    << "/img";
        QTest::newRow("one quote") << "prefix=\"/img"
                                   << "/img";
        QTest::newRow("none") << "prefix=/img"
                              << "";
        QTest::newRow("three") << "a=\"x\"y\""
                               << "x";
    }
    void quotedValue()
    {
        QFETCH(QString, token);
        QFETCH(QString, value);
        QCOMPARE(QrcFile::quotedValue(token), value);
    }

    void displayTexts()
    {
        QCOMPARE(QrcFile::prefixDisplayText("/image", "zh"), QString("/image (zh)"));
        QCOMPARE(QrcFile::prefixDisplayText("/image", ""), QString("/image"));
        QCOMPARE(QrcFile::fileDisplayText("a.png", "logo"), QString("a.png (logo)"));
        QCOMPARE(QrcFile::fileDisplayText("a.png", ""), QString("a.png"));
        QCOMPARE(QrcFile::normalizedPrefix("img"), QString("/img"));
        QCOMPARE(QrcFile::normalizedPrefix("/img"), QString("/img"));
    }

    void resourcePath_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("resource");
        QTest::newRow("plain") << "/image"
                               << ""
                               << "app.png"
                               << ":/image/app.png";
        QTest::newRow("root prefix") << "/"
                                     << ""
                                     << "resource/image/app.png"
                                     << "://resource/image/app.png";
        QTest::newRow("alias") << "/image"
                               << "logo"
                               << "app.png"
                               << ":/image/logo";
    }
    void resourcePath()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, alias);
        QFETCH(QString, path);
        QFETCH(QString, resource);
        QCOMPARE(QrcFile::resourcePath(prefix, alias, path), resource);
    }

    void splitResourcePath_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("file");
        QTest::newRow("one segment") << ":/image/app.png"
                                     << "/image"
                                     << "app.png";
        QTest::newRow("root") << "://resource/image/app.png"
                              << "/"
                              << "resource/image/app.png";
        QTest::newRow("deep file") << ":/img/a/b.png"
                                   << "/img"
                                   << "a/b.png";
        QTest::newRow("two parts") << ":/img"
                                   << "/img"
                                   << "";
        QTest::newRow("no slash") << ":"
                                  << "/"
                                  << "";
    }
    void splitResourcePath()
    {
        QFETCH(QString, resource);
        QFETCH(QString, prefix);
        QFETCH(QString, file);
        QString p, f;
        QrcFile::splitResourcePath(resource, &p, &f);
        QCOMPARE(p, prefix);
        QCOMPARE(f, file);
    }
};

QTEST_GUILESS_MAIN(TstQrcFile)
#include "tst_qrcfile.moc"
