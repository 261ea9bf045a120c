// Adding files without the editor: which files a folder offers, and which entries a prefix
// gets from a list of files, in a batch and one at a time alike.
#include "qrcdocumentmodel.h"
#include "qrcfileadder.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// "prefix|file,file" per prefix entry, in the document's order.
QStringList entries(const QrcDocument &doc)
{
    QStringList out;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        QStringList files;
        for (const QrcFileEntry &f : p.files)
            files << f.path;
        out << p.prefix + "|" + files.join(',');
    }
    return out;
}
} // namespace

class TstQrcFileAdder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void folderFiles_data()
    {
        QTest::addColumn<QStringList>("files"); // created under the folder
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<bool>("onlyImages");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("chinese");
        QTest::newRow("name order ignores case, subfolders in their place")
            << QStringList{"c.png", "B.png", "a.png", "b2/x.png", "b2/A.png"} << true << false
            << QStringList{"a.png", "B.png", "b2/A.png", "b2/x.png", "c.png"} << QStringList();
        QTest::newRow("images and style sheets only, any case of suffix")
            << QStringList{"a.JPG", "b.txt", "c.css",   "d.Qss", "e.ico",
                           "f.bmp", "g.svg", "s/h.png", "s/i"}
            << true << true << QStringList{"a.JPG", "c.css", "d.Qss", "e.ico", "f.bmp", "s/h.png"}
            << QStringList();
        QTest::newRow("not recursive: no subfolders and no filter")
            << QStringList{"a.txt", "s/b.png"} << false << true << QStringList{"a.txt"}
            << QStringList();
        QTest::newRow("Chinese paths left out and reported, also below")
            << QStringList{QString::fromUtf8("图.png"), "a.png", QString::fromUtf8("中文/b.png"),
                           QString::fromUtf8("s/说明.txt")}
            << true << false << QStringList{"a.png"}
            << QStringList{QString::fromUtf8("s/说明.txt"), QString::fromUtf8("中文/b.png"),
                           QString::fromUtf8("图.png")};
        QTest::newRow("empty folder")
            << QStringList() << true << false << QStringList() << QStringList();
    }

    void folderFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, recursive);
        QFETCH(bool, onlyImages);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, chinese);
        QTemporaryDir dir;
        const QString root = dir.filePath("pick");
        QVERIFY(QDir().mkpath(root));
        for (const QString &f : files)
            QVERIFY(TestSupport::writeFile(root + "/" + f, "x"));
        auto under = [&](const QStringList &names) {
            QStringList out;
            for (const QString &n : names)
                out << root + "/" + n;
            return out;
        };
        QStringList gotChinese;
        QCOMPARE(QrcFileAdder::folderFiles(root, recursive, onlyImages, &gotChinese),
                 under(offered));
        QCOMPARE(gotChinese, under(chinese));
        // Without a list for them, Chinese paths are still left out.
        QCOMPARE(QrcFileAdder::folderFiles(root, recursive, onlyImages), under(offered));
    }

    void linkedFolderIsNotFollowed()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("pick");
        QVERIFY(TestSupport::writeFile(root + "/a.png", "x"));
        QVERIFY(TestSupport::writeFile(dir.filePath("elsewhere/far.png"), "x"));
        QVERIFY(QFile::link(dir.filePath("elsewhere"), root + "/link"));
        // A link to the folder itself would otherwise never end.
        QVERIFY(QFile::link(root, root + "/self"));
        QCOMPARE(QrcFileAdder::folderFiles(root, true, false), QStringList{root + "/a.png"});
    }

    void insertEntries_data()
    {
        QTest::addColumn<QStringList>("before"); // "prefix|file,file"
        QTest::addColumn<QString>("prefixText");
        QTest::addColumn<QStringList>("files"); // relative to the collection's folder
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("added");
        QTest::newRow("new files in the order given")
            << QStringList{"/|"} << "/" << QStringList{"r/b.png", "r/a.png"}
            << QStringList{"/|r/b.png,r/a.png"} << 2;
        QTest::newRow("present entry and repeated file are added once")
            << QStringList{"/|r/a.png"} << "/" << QStringList{"r/a.png", "r/b.png", "r/b.png"}
            << QStringList{"/|r/a.png,r/b.png"} << 1;
        QTest::newRow("other prefix holding the file does not count")
            << QStringList{"/a|r/a.png", "/b|"} << "/b" << QStringList{"r/a.png"}
            << QStringList{"/a|r/a.png", "/b|r/a.png"} << 1;
        QTest::newRow("display text found ignoring case, first of two")
            << QStringList{"/img|", "/IMG|r/a.png"} << "/Img" << QStringList{"r/a.png"}
            << QStringList{"/img|r/a.png", "/IMG|r/a.png"} << 1;
        QTest::newRow("missing file gets an entry")
            << QStringList{"/|"} << "/" << QStringList{"r/gone.png"} << QStringList{"/|r/gone.png"}
            << 1;
        QTest::newRow("unknown prefix gets nothing")
            << QStringList{"/|"} << "/nope" << QStringList{"r/a.png"} << QStringList{"/|"} << 0;
    }

    // The batch keeps the duplicate check in a set; it must decide as the plain check does.
    void insertEntries()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, prefixText);
        QFETCH(QStringList, files);
        QFETCH(QStringList, after);
        QFETCH(int, added);
        QTemporaryDir dir;
        for (const char *f : {"r/a.png", "r/b.png"})
            QVERIFY(TestSupport::writeFile(dir.filePath(f), "x"));
        QStringList absolute;
        for (const QString &f : files)
            absolute << dir.filePath(f);

        for (const bool batch : {true, false}) {
            QrcDocument doc;
            for (const QString &p : before) {
                QrcPrefixEntry prefix;
                prefix.prefix = p.section('|', 0, 0);
                for (const QString &f : p.section('|', 1).split(',', Qt::SkipEmptyParts))
                    prefix.files.append(QrcFileEntry{f, QString(), {}});
                doc.prefixes.append(prefix);
            }
            const QrcDocument original = doc;
            QStringList log;
            QStringList iconsAsked;
            int saves = 0;
            QrcFileAdder::Hooks hooks;
            hooks.qrcDir = [&] { return dir.path(); };
            hooks.onlyImages = [] { return false; };
            hooks.log = [&](const QString &line) { log << line; };
            hooks.document = [&] { return doc; };
            hooks.save = [&](const QrcDocument &edited) {
                doc = edited;
                return ++saves > 0;
            };
            QrcFileAdder adder(nullptr, hooks);
            if (batch) {
                adder.addFilesToPrefix(absolute, prefixText, false);
                QCOMPARE(saves, 1);
            } else {
                QrcDocument edited = doc;
                for (const QString &f : absolute)
                    adder.addFileToPrefix(&edited, prefixText, f);
                QCOMPARE(saves, 0);
                QCOMPARE(doc, original); // the document shown is left alone
                doc = edited;
            }
            QCOMPARE(entries(doc), after);
            // The tree shows the new entries, with icons only for files that are there.
            QrcDocumentModel model;
            model.setFileHooks(
                [&](const QString &path) { return QFile::exists(dir.filePath(path)); },
                [&](const QString &path) {
                    iconsAsked << path;
                    return QIcon(QPixmap(4, 4));
                });
            model.resetDocument(doc);
            for (int i = 0; i < model.rowCount(); ++i) {
                for (int j = 0; j < model.rowCount(model.prefixIndex(i)); ++j) {
                    if (!original.prefixes.at(i).files.contains(doc.prefixes.at(i).files.at(j)))
                        model.fileIndex(i, j).data(Qt::DecorationRole);
                }
            }
            QCOMPARE(log.size(), added);
            for (const QString &line : log)
                QVERIFY2(line.startsWith(QString("前缀：%1 添加文件：r/").arg(prefixText)),
                         qPrintable(line));
            // Icons only for files that are there.
            for (const QString &path : iconsAsked)
                QVERIFY2(QFile::exists(dir.filePath(path)), qPrintable(path));
            QCOMPARE(iconsAsked.size(), added - files.count("r/gone.png"));
        }
    }

    // One batch that adds to several prefixes looks each one up by its own text.
    void batchOverSeveralPrefixes()
    {
        QTemporaryDir dir;
        QrcDocument doc;
        for (const char *p : {"/a", "/B", "/b", "/c"})
            doc.prefixes.append(QrcPrefixEntry{p, QString(), {}});
        QrcFileAdder::Hooks hooks;
        hooks.qrcDir = [&] { return dir.path(); };
        hooks.log = [](const QString &) {};
        QrcFileAdder adder(nullptr, hooks);
        const QList<QPair<QString, QString>> adds = {{"/b", "r/1.png"},    {"/A", "r/2.png"},
                                                     {"/nope", "r/3.png"}, {"/c", "r/4.png"},
                                                     {"/b", "r/5.png"},    {"/a", "r/2.png"}};
        adder.inBatch([&] {
            for (const auto &add : adds)
                adder.addFileToPrefix(&doc, add.first, dir.filePath(add.second));
        });
        QCOMPARE(entries(doc),
                 (QStringList{"/a|r/2.png", "/B|r/1.png,r/5.png", "/b|", "/c|r/4.png"}));
    }
};

QTEST_MAIN(TstQrcFileAdder)
#include "tst_qrcfileadder.moc"
