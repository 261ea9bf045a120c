// The tree's model of a collection without the editor: a collection shown by the model reads
// back unchanged, missing files are marked, and entries are found by their resource paths.
#include "qrcdocumentmodel.h"
#include "qrcfile.h"
#include "qrctreemapping.h"

#include <QBrush>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QtTest>

namespace M = QrcTreeMapping;

Q_DECLARE_METATYPE(QrcDocument)

static QrcDocument doc(const QList<QrcPrefixEntry> &prefixes)
{
    QrcDocument d;
    d.prefixes = prefixes;
    return d;
}

class TstQrcTreeMapping : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void roundTrip_data()
    {
        QTest::addColumn<QrcDocument>("collection");
        QTest::addColumn<QStringList>("displayTexts"); // prefix texts, then file texts
        QTest::newRow("empty") << doc({}) << QStringList();
        QTest::newRow("empty prefix") << doc({{"/", QString(), {}}}) << QStringList{"/"};
        QTest::newRow("one file") << doc({{"/", QString(), {{"a.png", QString(), {}}}}})
                                  << QStringList{"/", "a.png"};
        QTest::newRow("alias and lang")
            << doc({{"/img", "zh", {{"res/a.png", "logo", {}}, {"res/b.png", QString(), {}}}}})
            << QStringList{"/img (zh)", "res/a.png (logo)", "res/b.png"};
        QTest::newRow("other attributes kept in order")
            << doc({{"/",
                     QString(),
                     {{"big.bin", QString(), {{"compress", "9"}, {"threshold", "30"}}},
                      {"e.txt", "e", {{"empty", "true"}}}}}})
            << QStringList{"/", "big.bin", "e.txt (e)"};
        QTest::newRow("same file in two prefixes, same prefix twice")
            << doc({{"/a", QString(), {{"x.png", QString(), {}}}},
                    {"/b", "en", {{"x.png", "x", {}}}},
                    {"/a", QString(), {{"y.png", QString(), {}}}}})
            << QStringList{"/a", "x.png", "/b (en)", "x.png (x)", "/a", "y.png"};
    }

    void roundTrip()
    {
        QFETCH(QrcDocument, collection);
        QFETCH(QStringList, displayTexts);
        QrcDocumentModel model;
        model.setFileHooks([](const QString &) { return true; },
                           [](const QString &) { return QIcon(); });
        model.resetDocument(collection);
        QVERIFY(model.missingFiles().isEmpty());
        for (int i = 0; i < model.rowCount(); ++i)
            QVERIFY(!model.prefixHasMissing(i));
        QCOMPARE(model.document(), collection);
        // And the bytes written from the model are those written from the collection.
        QCOMPARE(QrcFile::write(model.document()), QrcFile::write(collection));
        QStringList shown;
        for (int i = 0; i < model.rowCount(); ++i) {
            const QModelIndex p = model.index(i, 0);
            QVERIFY(QrcDocumentModel::isPrefix(p));
            QVERIFY(!QrcDocumentModel::isFile(p));
            shown << p.data().toString();
            for (int j = 0; j < model.rowCount(p); ++j) {
                QVERIFY(QrcDocumentModel::isFile(model.index(j, 0, p)));
                QVERIFY(model.index(j, 0, p).data().toString().isEmpty());
                QVERIFY(!(model.flags(model.index(j, 1, p)) & Qt::ItemIsDropEnabled));
                shown << model.index(j, 1, p).data().toString();
            }
        }
        QCOMPARE(shown, displayTexts);
        QCOMPARE(model.prefixDisplayNames().size(), collection.prefixes.size());
        QCOMPARE(M::prefixDisplayNames(collection), model.prefixDisplayNames());
        // The roles stay the tree's user roles that callers read.
        if (model.rowCount() > 0)
            QCOMPARE(model.index(0, 0).data(Qt::UserRole + 2).toString(),
                     collection.prefixes.at(0).prefix);
    }

    void missingFilesAreMarked()
    {
        const QrcDocument d = doc({{"/", QString(), {{"here.png", QString(), {}}}},
                                   {"/b",
                                    QString(),
                                    {{"gone1.png", QString(), {}},
                                     {"here.png", QString(), {}},
                                     {"gone2.png", QString(), {}}}}});
        QPixmap pm(4, 4);
        pm.fill(Qt::green);
        const QIcon icon(pm);
        QStringList asked;
        QrcDocumentModel model;
        model.setFileHooks(
            [&](const QString &p) {
                asked << p;
                return !p.startsWith("gone");
            },
            [&](const QString &) { return icon; });
        asked.clear();
        model.resetDocument(d);
        QCOMPARE(model.missingFiles(), (QStringList{"gone1.png", "gone2.png"}));
        QVERIFY(!model.prefixHasMissing(0));
        QVERIFY(model.prefixHasMissing(1));
        QCOMPARE(asked.size(), 4);
        QVERIFY(model.prefixIndex(0).data(Qt::ForegroundRole).value<QBrush>() != QBrush(Qt::red));
        QCOMPARE(model.prefixIndex(1).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QCOMPARE(model.fileIndex(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QVERIFY(model.fileIndex(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!model.fileIndex(1, 1).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void findByResourcePath_data()
    {
        QTest::addColumn<QString>("resourcePath");
        QTest::addColumn<QStringList>("found"); // "prefix:path" of each hit
        QTest::newRow("by path") << ":/img/res/a.png" << QStringList{"/img:res/a.png"};
        QTest::newRow("by alias") << ":/img/logo" << QStringList{"/img:res/b.png"};
        QTest::newRow("same path in another prefix is not taken") << ":/res/a.png" << QStringList();
        QTest::newRow("other prefix") << ":/other/res/a.png" << QStringList();
        QTest::newRow("alias is not the path")
            << ":/img/res/b.png" << QStringList{"/img:res/b.png"};
    }

    void findByResourcePath()
    {
        QFETCH(QString, resourcePath);
        QFETCH(QStringList, found);
        const QrcDocument d =
            doc({{"/img", QString(), {{"res/a.png", QString(), {}}, {"res/b.png", "logo", {}}}},
                 {"/", QString(), {{"res/a.png", QString(), {}}}}});
        QrcDocumentModel model;
        model.resetDocument(d);
        QStringList hits;
        for (const QModelIndex &f : model.findByResourcePath(resourcePath))
            hits << model.prefixAt(f.parent())->prefix + ":" + model.fileAt(f)->path;
        QCOMPARE(hits, found);
        for (const QModelIndex &f : model.findByResourcePath(resourcePath))
            QVERIFY(model.findByResourcePath(model.resourcePathOf(f)).contains(f));
    }

    void findPrefixIgnoresCase()
    {
        const QrcDocument d = doc({{"/Img", "zh", {}}, {"/b", QString(), {}}});
        QrcDocumentModel model;
        model.resetDocument(d);
        QCOMPARE(model.findPrefix("/img (ZH)"), model.prefixIndex(0));
        QCOMPARE(model.findPrefix("/b"), model.prefixIndex(1));
        QCOMPARE(model.findPrefix("/c"), QModelIndex());
        QCOMPARE(M::findPrefix(d, "/img (ZH)"), 0);
        QCOMPARE(M::findPrefix(d, "/b"), 1);
        QCOMPARE(M::findPrefix(d, "/c"), -1);
    }

    void paths_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("absolute");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QString>("entry");
        QTest::newRow("inside") << "/p"
                                << "/p/res/a.png" << true << "res/a.png";
        QTest::newRow("sibling with same start") << "/p"
                                                 << "/pq/a.png" << false << "/pq/a.png";
        QTest::newRow("outside") << "/p"
                                 << "/x/a.png" << false << "/x/a.png";
        QTest::newRow("no folder") << ""
                                   << "/x/a.png" << false << "/x/a.png";
    }

    void paths()
    {
        QFETCH(QString, dir);
        QFETCH(QString, absolute);
        QFETCH(bool, inside);
        QFETCH(QString, entry);
        QCOMPARE(M::isInsideDir(dir, absolute), inside);
        QCOMPARE(M::entryPath(dir, absolute), entry);
        if (!dir.isEmpty())
            QCOMPARE(M::absolutePath(dir, entry), absolute);
    }
};

QTEST_MAIN(TstQrcTreeMapping)
#include "tst_qrctreemapping.moc"
