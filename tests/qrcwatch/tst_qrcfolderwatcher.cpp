#include "qrcfolderwatcher.h"
#include "qrcwatchrules.h"
#include "testfiles.h"

#include <QtTest>

using TestSupport::writeFile;

namespace
{
// Stands in for a system that has run out of inotify watches after `limit` folders.
class LimitedWatcher : public QrcFolderWatcher
{
public:
    int limit = 1;
    int asked = 0;

protected:
    QStringList watchFolders(const QStringList &folders) override
    {
        QStringList take, refuse;
        for (const QString &f : folders)
            (asked++ < limit ? take : refuse) << f;
        QStringList left = take.isEmpty() ? QStringList() : QrcFolderWatcher::watchFolders(take);
        return left + refuse;
    }
};
} // namespace

class TestQrcFolderWatcher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup() { m_dir.reset(); }

    void folderTree();
    void addFoldersOnce();
    void burstIsCoalesced();
    void quietBatchHoldsEveryFolder();
    void newSubfolderWatched();
    void refusedFoldersReported();
    void stopDropsPending();

    void autoAddTargets_data();
    void autoAddTargets();
    void notAddedFiles();
    void folderDisplayText();

private:
    QString path(const QString &rel) const { return m_dir->path() + "/" + rel; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestQrcFolderWatcher::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("resource/image")));
    QVERIFY(QDir().mkpath(path("resource/qss")));
    QVERIFY(QDir().mkpath(path("resource/Big/inner")));
    QVERIFY(QDir().mkpath(path("resource/.hidden")));
}

void TestQrcFolderWatcher::folderTree()
{
    // A link back up the tree is followed once and does not loop.
    QVERIFY(QFile::link(path("resource"), path("resource/image/loop")));
    const QString r = path("resource");
    QCOMPARE(QrcFolderWatcher::listFolderTree(r),
             QStringList({r, r + "/Big", r + "/Big/inner", r + "/image", r + "/qss"}));
    QCOMPARE(QrcFolderWatcher::listFolderTree(path("none")), QStringList{path("none")});
}

void TestQrcFolderWatcher::addFoldersOnce()
{
    QrcFolderWatcher w;
    QSignalSpy refused(&w, &QrcFolderWatcher::watchRefusedSig);
    QVERIFY(w.addFolders({path("resource"), path("resource/image")}).isEmpty());
    QVERIFY(
        w.addFolders({path("resource"), path("resource/image"), path("resource/qss")}).isEmpty());
    QCOMPARE(w.folders(),
             QStringList({path("resource"), path("resource/image"), path("resource/qss")}));
    // A folder that does not exist is skipped quietly.
    QVERIFY(w.addFolders({path("resource/gone")}).isEmpty());
    QCOMPARE(w.folders().size(), 3);
    QCOMPARE(refused.count(), 0);
    QVERIFY(w.isWatching(path("resource/qss")));
}

void TestQrcFolderWatcher::burstIsCoalesced()
{
    QrcFolderWatcher w;
    QSignalSpy spy(&w, &QrcFolderWatcher::changedSig);
    w.addFolders({path("resource/image")});
    const int files = 300;
    for (int i = 0; i < files; ++i) {
        QVERIFY(writeFile(path("resource/image/f%1.png").arg(i), "x"));
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(spy.count() >= 1 && !w.hasPending());
    QVERIFY2(spy.count() < files / 10, qPrintable(QString::number(spy.count())));
    for (const auto &args : spy)
        QCOMPARE(args.at(0).toStringList(), QStringList{path("resource/image")});
}

void TestQrcFolderWatcher::quietBatchHoldsEveryFolder()
{
    QrcFolderWatcher w;
    w.setDelays(10000, 20000); // nothing is sent before flush()
    QSignalSpy spy(&w, &QrcFolderWatcher::changedSig);
    w.addFolders({path("resource/image"), path("resource/qss")});
    // Events read together come in no fixed order, so each write is awaited.
    QVERIFY(writeFile(path("resource/qss/a.qss"), "x"));
    QTRY_COMPARE(w.pendingFolders().size(), 1);
    QVERIFY(writeFile(path("resource/image/a.png"), "x"));
    QTRY_COMPARE(w.pendingFolders().size(), 2);

    QCOMPARE(spy.count(), 0);
    w.flush();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toStringList(),
             QStringList({path("resource/qss"), path("resource/image")}));
    w.flush();
    QCOMPARE(spy.count(), 1);
}

void TestQrcFolderWatcher::newSubfolderWatched()
{
    QrcFolderWatcher w;
    QSignalSpy spy(&w, &QrcFolderWatcher::changedSig);
    w.addFolders({path("resource")});
    QVERIFY(QDir().mkpath(path("resource/icons")));
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toStringList(), QStringList{path("resource")});
    w.addFolders(QrcFolderWatcher::listFolderTree(path("resource")));
    QVERIFY(w.isWatching(path("resource/icons")));
    spy.clear();
    QVERIFY(writeFile(path("resource/icons/new.png"), "x"));
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toStringList(), QStringList{path("resource/icons")});
}

void TestQrcFolderWatcher::refusedFoldersReported()
{
    LimitedWatcher w;
    w.limit = 2;
    QSignalSpy refused(&w, &QrcFolderWatcher::watchRefusedSig);
    QVERIFY(w.addFolders({path("resource"), path("resource/image")}).isEmpty());
    const QStringList more = {path("resource/qss"), path("resource/gone"), path("resource/Big")};
    QCOMPARE(w.addFolders(more), QStringList({path("resource/qss"), path("resource/Big")}));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).toStringList(),
             QStringList({path("resource/qss"), path("resource/Big")}));
    QCOMPARE(w.folders(), QStringList({path("resource"), path("resource/image")}));
    // Asked again, a refused folder is neither retried nor reported twice.
    QVERIFY(w.addFolders(more).isEmpty());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(w.refusedFolders(), QStringList({path("resource/Big"), path("resource/qss")}));
    w.removeAllFolders();
    QVERIFY(w.refusedFolders().isEmpty());
}

void TestQrcFolderWatcher::stopDropsPending()
{
    QrcFolderWatcher w;
    w.setDelays(10000, 20000);
    QSignalSpy spy(&w, &QrcFolderWatcher::changedSig);
    w.addFolders({path("resource/image")});
    QVERIFY(writeFile(path("resource/image/a.png"), "x"));
    QTRY_VERIFY(w.hasPending());
    w.removeAllFolders();
    QVERIFY(!w.hasPending());
    QVERIFY(w.folders().isEmpty());
    w.flush();
    QCOMPARE(spy.count(), 0);
}

using Prefixes = QList<QrcPrefixEntry>;
Q_DECLARE_METATYPE(Prefixes)

// {prefix, [paths]} rows; the language plays no part in the rules.
static Prefixes prefixes(const QList<QPair<QString, QStringList>> &rows)
{
    Prefixes list;
    for (const auto &row : rows) {
        QrcPrefixEntry entry;
        entry.prefix = row.first;
        for (const QString &path : row.second)
            entry.files << QrcFileEntry{path, QString(), {}};
        list << entry;
    }
    return list;
}

void TestQrcFolderWatcher::autoAddTargets_data()
{
    QTest::addColumn<Prefixes>("prefixes");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("useChosen");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("targets");
    const QString img = "resource/image";
    QTest::newRow("one prefix without files")
        << prefixes({{"/", {}}}) << img << false << "" << QStringList{"/"};
    QTest::newRow("one prefix, files elsewhere")
        << prefixes({{"/", {"resource/qss/a.qss"}}}) << img << false << "" << QStringList();
    QTest::newRow("one prefix, file in folder")
        << prefixes({{"/img", {"resource/qss/a.qss", "resource/image/a.png"}}}) << img << false
        << "" << QStringList{"/img"};
    QTest::newRow("subfolder is not the folder")
        << prefixes({{"/img", {"resource/image/sub/a.png"}}}) << img << false << ""
        << QStringList();
    QTest::newRow("folder compared case-sensitively")
        << prefixes({{"/img", {"resource/Image/a.png"}}}) << img << false << "" << QStringList();
    QTest::newRow("two prefixes both get it")
        << prefixes({{"/a", {"resource/image/a.png"}}, {"/b", {"resource/image/b.png"}}}) << img
        << false << "" << QStringList({"/a", "/b"});
    QTest::newRow("empty prefix passed over when several")
        << prefixes({{"/a", {}}, {"/b", {"resource/image/b.png"}}}) << img << false << ""
        << QStringList{"/b"};
    QTest::newRow("no match when several are empty")
        << prefixes({{"/a", {}}, {"/b", {}}}) << img << false << "" << QStringList();
    QTest::newRow("chosen prefix once per match")
        << prefixes({{"/a", {"resource/image/a.png"}},
                     {"/b", {"resource/image/b.png"}},
                     {"/c", {"x.png"}}})
        << img << true << "/c (zh)" << QStringList({"/c (zh)", "/c (zh)"});
    QTest::newRow("chosen prefix for the only empty one")
        << prefixes({{"/", {}}}) << img << true << "/img" << QStringList{"/img"};
    QTest::newRow("empty chosen text adds nothing")
        << prefixes({{"/a", {"resource/image/a.png"}}}) << img << true << "" << QStringList();
    QTest::newRow("empty stored prefix adds nothing")
        << prefixes({{"", {"resource/image/a.png"}}}) << img << false << "" << QStringList();
    QTest::newRow("root folder of the collection")
        << prefixes({{"/", {"a.png"}}}) << "" << false << "" << QStringList{"/"};
}

void TestQrcFolderWatcher::autoAddTargets()
{
    QFETCH(Prefixes, prefixes);
    QFETCH(QString, changed);
    QFETCH(bool, useChosen);
    QFETCH(QString, chosen);
    QFETCH(QStringList, targets);
    const QString qrcDir = "/home/u/proj";
    const QString folder = changed.isEmpty() ? qrcDir : qrcDir + "/" + changed;
    QCOMPARE(QrcWatchRules::autoAddTargets(prefixes, qrcDir, folder, useChosen, chosen), targets);
}

void TestQrcFolderWatcher::notAddedFiles()
{
    const QString d = "/p";
    QHash<QString, QStringList> listing = {
        {d + "/resource", {d + "/resource/a.txt"}},
        {d + "/resource/image",
         {d + "/resource/image/a.png", d + "/resource/image/b.png", d + "/resource/image/c.png"}},
        {d + "/resource/qss", {d + "/resource/qss/a.qss"}},
    };
    const auto groups = QrcWatchRules::notAddedFiles(
        {d + "/resource", d + "/resource/image", d + "/resource/qss", d + "/resource/empty"},
        {d + "/resource/image/b.png", d + "/resource/qss/a.qss", d + "/resource/image/C.png"},
        [&](const QString &f) { return listing.value(f); });
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).folder, d + "/resource");
    QCOMPARE(groups.at(0).files, QStringList{d + "/resource/a.txt"});
    QCOMPARE(groups.at(1).folder, d + "/resource/image");
    QCOMPARE(groups.at(1).files,
             QStringList({d + "/resource/image/a.png", d + "/resource/image/c.png"}));
    QVERIFY(QrcWatchRules::notAddedFiles({d + "/resource/qss"}, {d + "/resource/qss/a.qss"},
                                         [&](const QString &f) { return listing.value(f); })
                .isEmpty());
}

void TestQrcFolderWatcher::folderDisplayText()
{
    QCOMPARE(QrcWatchRules::folderDisplayText("/p/q/resource/image", "/p/q"), "/resource/image");
    QCOMPARE(QrcWatchRules::folderDisplayText("/p/q/resource", ""), "/p/q/resource");
}

QTEST_GUILESS_MAIN(TestQrcFolderWatcher)
#include "tst_qrcfolderwatcher.moc"
