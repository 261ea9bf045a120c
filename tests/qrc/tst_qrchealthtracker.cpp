// The check kept up to date per changed folder gives, after each change, what a whole check of
// the same disk gives.
#include "qrccheck.h"
#include "qrcfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
QStringList paths(const QVector<QrcCheck::Entry> &entries)
{
    QStringList out;
    for (const QrcCheck::Entry &e : entries)
        out << e.path;
    return out;
}

// Every finding of a report as lines, so two reports compare with one QCOMPARE.
QStringList lines(const QrcCheck::Report &r)
{
    QStringList out;
    for (const QString &p : paths(r.missing))
        out << "missing " + p;
    for (const QrcCheck::Duplicate &d : r.duplicates)
        out << "duplicate " + d.resourcePath + " " + paths(d.entries).join(',');
    for (const QString &p : paths(r.outside))
        out << "outside " + p;
    for (const QString &p : r.notAdded)
        out << "not-added " + p;
    for (const auto &c : r.compiled)
        out << "compiled " + c.first + " " + c.second;
    return out;
}

QrcDocument collection()
{
    QrcDocument doc;
    QrcPrefixEntry prefix;
    prefix.prefix = "/";
    for (const char *f : {"resource/a.png", "resource/sub/b.png", "resource/gone.png",
                          "resource/dir", "resource/x.png"})
        prefix.files << QrcFileEntry{f, QString(), {}};
    doc.prefixes << prefix;
    return doc;
}
} // namespace

class TstQrcHealthTracker : public QObject
{
    Q_OBJECT
private slots:
    void changes_data()
    {
        // Each step: "write PATH", "remove PATH", "rmdir PATH", "link TARGET PATH", paths below
        // the collection's folder; then the folders the watcher would report.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<bool>("differs"); // the report is not the one before
        QTest::newRow("new file") << QStringList{"write resource/sub/d.png"}
                                  << QStringList{"resource/sub"} << true;
        QTest::newRow("not-added file removed")
            << QStringList{"remove resource/sub/c.png"} << QStringList{"resource/sub"} << true;
        QTest::newRow("entry's file removed")
            << QStringList{"remove resource/a.png"} << QStringList{"resource"} << true;
        QTest::newRow("missing file back")
            << QStringList{"write resource/gone.png"} << QStringList{"resource"} << true;
        QTest::newRow("new folder with files, only its parent told")
            << QStringList{"write resource/new/n.png", "write resource/new/deep/m.png"}
            << QStringList{"resource"} << true;
        QTest::newRow("hidden folder gains a file") << QStringList{"write resource/.hidden/i.png"}
                                                    << QStringList{"resource/.hidden"} << true;
        QTest::newRow("folder removed")
            << QStringList{"rmdir resource/sub"} << QStringList{"resource/sub", "resource"} << true;
        QTest::newRow("folder removed, only its parent told")
            << QStringList{"rmdir resource/sub"} << QStringList{"resource"} << true;
        QTest::newRow("file inside a folder entry")
            << QStringList{"write resource/dir/y.png"} << QStringList{"resource/dir"} << true;
        QTest::newRow("link to a folder is not entered")
            << QStringList{"link sub resource/lnk"} << QStringList{"resource"} << false;
        QTest::newRow("entry's file becomes a folder")
            << QStringList{"remove resource/x.png", "write resource/x.png/z.png"}
            << QStringList{"resource"} << true;
        QTest::newRow("folder replaced by a file")
            << QStringList{"rmdir resource/sub", "write resource/sub"}
            << QStringList{"resource/sub", "resource"} << true;
    }

    void changes()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, changed);
        QFETCH(bool, differs);
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char *f : {"resource/a.png", "resource/sub/b.png", "resource/sub/c.png",
                              "resource/dir/x.png", "resource/.hidden/h.png", "resource/x.png"})
            QVERIFY(TestSupport::writeFile(root + "/" + f, "x"));
        const QrcDocument doc = collection();
        QrcCheck::Tracker tracker;
        tracker.reset(doc, root);
        const QStringList before = lines(tracker.report());
        QCOMPARE(before, lines(QrcCheck::check(doc, root)));

        for (const QString &step : steps) {
            const QStringList w = step.split(' ');
            const QString path = root + "/" + w.last();
            if (w[0] == "write")
                QVERIFY(TestSupport::writeFile(path, "x"));
            else if (w[0] == "remove")
                QVERIFY(QFile::remove(path));
            else if (w[0] == "rmdir")
                QVERIFY(QDir(path).removeRecursively());
            else if (w[0] == "link")
                QVERIFY(QFile::link(w[1], path));
        }
        QStringList folders;
        for (const QString &f : changed)
            folders << root + "/" + f;
        tracker.foldersChanged(folders);
        const QStringList after = lines(tracker.report());
        QCOMPARE(after, lines(QrcCheck::check(doc, root)));
        QCOMPARE(after != before, differs);
    }

    // A listing handed in is what the check counts: the folder is not walked again.
    void listingIsUsed()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(TestSupport::writeFile(root + "/resource/a.png", "x"));
        QVERIFY(TestSupport::writeFile(root + "/resource/b.png", "x"));
        QrcDocument doc;
        doc.prefixes << QrcPrefixEntry{"/", QString(), {QrcFileEntry{"resource/a.png", {}, {}}}};
        QrcCheck::Tracker walked;
        walked.reset(doc, root);
        QCOMPARE(walked.report().notAdded, QStringList{"resource/b.png"});
        QrcCheck::Listing listing = walked.listing();
        listing[root + "/resource"] << root + "/resource/c.png";
        QrcCheck::Tracker fed;
        fed.reset(doc, root, &listing);
        QCOMPARE(fed.report().notAdded, (QStringList{"resource/b.png", "resource/c.png"}));
        // Read again, the collection keeps the listing.
        doc.prefixes[0].files << QrcFileEntry{"resource/c.png", {}, {}};
        fed.recheck(doc);
        QCOMPARE(fed.report().notAdded, QStringList{"resource/b.png"});
        QCOMPARE(paths(fed.report().missing), QStringList{"resource/c.png"});
    }
};

QTEST_MAIN(TstQrcHealthTracker)
#include "tst_qrchealthtracker.moc"
