// The tree <-> collection mapping without the editor: a collection read into tree items reads
// back unchanged, missing files are marked, and entries are found by their resource paths.
#include "qrcfile.h"
#include "qrctreemapping.h"

#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QTreeWidget>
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
        QTreeWidget tree;
        tree.setColumnCount(2);
        const M::BuiltTree built = M::buildItems(
            collection, [](const QString &) { return true; },
            [](const QString &) { return QIcon(); });
        QVERIFY(built.missing.isEmpty());
        QVERIFY(built.expand.isEmpty());
        tree.addTopLevelItems(built.prefixes);
        QCOMPARE(M::document(&tree), collection);
        // And the bytes written from the tree are those written from the collection.
        QCOMPARE(QrcFile::write(M::document(&tree)), QrcFile::write(collection));
        QStringList shown;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem *p = tree.topLevelItem(i);
            QVERIFY(M::isPrefixEntry(p));
            QVERIFY(!M::isFileEntry(p));
            shown << p->text(0);
            for (int j = 0; j < p->childCount(); ++j) {
                QVERIFY(M::isFileEntry(p->child(j)));
                QVERIFY(p->child(j)->text(0).isEmpty());
                QVERIFY(!(p->child(j)->flags() & Qt::ItemIsDropEnabled));
                shown << p->child(j)->text(1);
            }
        }
        QCOMPARE(shown, displayTexts);
        QCOMPARE(M::prefixDisplayNames(&tree).size(), collection.prefixes.size());
        // The roles stay the tree's user roles that callers read.
        if (tree.topLevelItemCount() > 0)
            QCOMPARE(tree.topLevelItem(0)->data(0, Qt::UserRole + 2).toString(),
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
        const M::BuiltTree built = M::buildItems(
            d,
            [&](const QString &p) {
                asked << p;
                return !p.startsWith("gone");
            },
            [&](const QString &) { return icon; });
        QCOMPARE(built.missing, (QStringList{"gone1.png", "gone2.png"}));
        QCOMPARE(built.expand, QList<QTreeWidgetItem *>{built.prefixes.at(1)});
        QCOMPARE(asked.size(), 4);
        QVERIFY(built.prefixes.at(0)->foreground(0) != QBrush(Qt::red));
        QCOMPARE(built.prefixes.at(1)->foreground(0).color(), QColor(Qt::red));
        QCOMPARE(built.prefixes.at(1)->child(0)->foreground(1).color(), QColor(Qt::red));
        QVERIFY(built.prefixes.at(1)->child(0)->icon(1).isNull());
        QVERIFY(!built.prefixes.at(1)->child(1)->icon(1).isNull());
        qDeleteAll(built.prefixes);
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
        QTreeWidget tree;
        tree.setColumnCount(2);
        const QrcDocument d =
            doc({{"/img", QString(), {{"res/a.png", QString(), {}}, {"res/b.png", "logo", {}}}},
                 {"/", QString(), {{"res/a.png", QString(), {}}}}});
        tree.addTopLevelItems(
            M::buildItems(
                d, [](const QString &) { return true; }, [](const QString &) { return QIcon(); })
                .prefixes);
        QStringList hits;
        for (QTreeWidgetItem *f : M::findByResourcePath(&tree, resourcePath))
            hits << M::entryPrefix(f->parent()) + ":" + M::entryFilePath(f);
        QCOMPARE(hits, found);
        for (QTreeWidgetItem *f : M::findByResourcePath(&tree, resourcePath))
            QVERIFY(M::findByResourcePath(&tree, M::resourcePathOf(f)).contains(f));
    }

    void findPrefixIgnoresCase()
    {
        QTreeWidget tree;
        tree.addTopLevelItem(M::createPrefixItem("/Img", "zh"));
        tree.addTopLevelItem(M::createPrefixItem("/b", QString()));
        QCOMPARE(M::findPrefixItem(&tree, "/img (ZH)"), tree.topLevelItem(0));
        QCOMPARE(M::findPrefixItem(&tree, "/b"), tree.topLevelItem(1));
        QCOMPARE(M::findPrefixItem(&tree, "/c"), nullptr);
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
