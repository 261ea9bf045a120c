// The removal of a recorded installation against a folder named in another way than the
// record names it, and against a folder swapped for a link while the removal runs.
#include "foldertree.h"
#include "installerinfodata.h"
#include "recordedremoval.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>

using IID = InstallerInfoData;
using namespace TestSupport;

class TstRecordedRemoval : public QObject
{
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;

    // files under folder/lib, listed in a record whose installPath is recordedAs.
    IID::UninstallData install(const QString &folder, const QString &recordedAs, int files)
    {
        IID::UninstallData record;
        record.appName = "App";
        record.installPath = recordedAs;
        for (const QString &name : {QString("App"), QString("share/doc.txt")}) {
            if (!writeFile(folder + "/" + name, "installed"))
                QTest::qFail("cannot write", __FILE__, __LINE__);
            record.installedFiles << recordedAs + "/" + name;
        }
        for (int i = 0; i < files; ++i) {
            const QString name = QStringLiteral("lib/f%1.so").arg(i);
            if (!writeFile(folder + "/" + name, "installed"))
                QTest::qFail("cannot write", __FILE__, __LINE__);
            record.installedFiles << recordedAs + "/" + name;
        }
        if (!IID::SaveUninstallData(folder + "/uninstall.dat", record))
            QTest::qFail("cannot write the record", __FILE__, __LINE__);
        return record;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
    }
    void cleanup()
    {
        delete tmp;
        tmp = nullptr;
    }

    // Installed through a linked folder (~/Apps -> /disk/apps), removed from the folder
    // itself, and the other way round: the same entries either way.
    void linkedInstallPath_data()
    {
        QTest::addColumn<bool>("recordThroughLink");
        QTest::newRow("recorded through the link, removed from the folder") << true;
        QTest::newRow("recorded in the folder, removed through the link") << false;
    }
    void linkedInstallPath()
    {
        QFETCH(bool, recordThroughLink);
        QVERIFY(QDir().mkpath(tmp->filePath("disk/apps")));
        QVERIFY(writeLink(tmp->filePath("disk/apps"), tmp->filePath("Apps")));
        const QString viaLink = tmp->filePath("Apps/App");
        const QString real = tmp->filePath("disk/apps/App");
        const QString recordedAs = recordThroughLink ? viaLink : real;
        const QString removedFrom = recordThroughLink ? real : viaLink;
        const IID::UninstallData record = install(real, recordedAs, 3);

        QCOMPARE(
            RecordedRemoval::unlistedEntries(removedFrom, record, removedFrom + "/uninstall.dat"),
            QStringList());
        RecordedRemoval::Outcome outcome;
        QVERIFY(RecordedRemoval::removeListed(removedFrom, record, removedFrom + "/uninstall.dat",
                                              &outcome));
        QCOMPARE(outcome.failed, QStringList());
        QCOMPARE(outcome.kept, QStringList());
        QVERIFY(!QFileInfo::exists(real));
        QVERIFY(QFileInfo(tmp->filePath("disk/apps")).isDir());
    }

    // lib/ is exchanged with a link to another folder, over and over, while the removal runs:
    // nothing in the other folder may go, and a second run finishes the removal.
    void swappedFolderIsNeverFollowed()
    {
        const int files = 3000;
        const QString folder = tmp->filePath("inst/App");
        const QString other = tmp->filePath("precious");
        const IID::UninstallData record = install(folder, folder, files);
        for (int i = 0; i < files; ++i)
            QVERIFY(writeFile(QStringLiteral("%1/f%2.so").arg(other).arg(i), "precious"));
        QVERIFY(writeLink(other, folder + "/swap"));
        const QByteArray lib = QFile::encodeName(folder + "/lib");
        const QByteArray swap = QFile::encodeName(folder + "/swap");

        std::atomic<bool> stop{false};
        std::atomic<int> exchanges{0};
        std::thread swapper([&] {
            while (!stop.load()) {
                if (::renameat2(AT_FDCWD, lib.constData(), AT_FDCWD, swap.constData(),
                                RENAME_EXCHANGE) == 0)
                    ++exchanges;
            }
        });
        RecordedRemoval::Outcome outcome;
        const bool done =
            RecordedRemoval::removeListed(folder, record, folder + "/uninstall.dat", &outcome);
        stop = true;
        swapper.join();
        QVERIFY2(exchanges.load() > 10, "the link was never swapped in");
        qInfo("%d exchanges, %d entries refused", exchanges.load(), int(outcome.failed.size()));

        QCOMPARE(QDir(other).entryList(QDir::Files).size(), files);
        for (int i = 0; i < files; ++i)
            QCOMPARE(readFile(QStringLiteral("%1/f%2.so").arg(other).arg(i)),
                     QByteArray("precious"));
        // A refused entry keeps the record for a second run.
        QCOMPARE(QFileInfo::exists(folder + "/uninstall.dat"), !done);

        // The folder back in its place, the second run removes the rest.
        if (QFileInfo(folder + "/lib").isSymLink())
            QCOMPARE(
                ::renameat2(AT_FDCWD, lib.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE),
                0);
        if (!done) {
            QVERIFY(
                RecordedRemoval::removeListed(folder, record, folder + "/uninstall.dat", &outcome));
        }
        QVERIFY(QFileInfo(folder + "/swap").isSymLink());
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::System))
            QVERIFY2(name == "swap" || name == "lib", qPrintable(name));
        // lib goes, unless its name held the link when its turn came: then the emptied
        // folder stays, as nothing is removed through a link.
        QVERIFY(
            !QFileInfo::exists(folder + "/lib") ||
            QDir(folder + "/lib")
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        QVERIFY(!QFileInfo::exists(folder + "/uninstall.dat"));
        QCOMPARE(QDir(other).entryList(QDir::Files).size(), files);
    }

    // A whole tree removed while a folder in it is exchanged with a link, over and over:
    // nothing the link leads to goes.
    void removeTreeRefusesSwappedFolder()
    {
        const int files = 2000;
        const QString tree = tmp->filePath("staged");
        const QString other = tmp->filePath("precious");
        for (int i = 0; i < files; ++i) {
            QVERIFY(writeFile(QStringLiteral("%1/sub/f%2").arg(tree).arg(i), "ours"));
            QVERIFY(writeFile(QStringLiteral("%1/f%2").arg(other).arg(i), "precious"));
        }
        QVERIFY(writeLink(other, tree + "/swap"));
        const QByteArray sub = QFile::encodeName(tree + "/sub");
        const QByteArray swap = QFile::encodeName(tree + "/swap");
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop.load())
                ::renameat2(AT_FDCWD, sub.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE);
        });
        QString error;
        const bool removed = FolderTree::removeTree(tree, &error);
        stop = true;
        swapper.join();
        QCOMPARE(QDir(other).entryList(QDir::Files).size(), files);
        if (!removed) {
            qInfo("refused: %s", qPrintable(error));
            QVERIFY(FolderTree::removeTree(tree, &error));
        }
        QVERIFY(!QFileInfo::exists(tree));
        QCOMPARE(QDir(other).entryList(QDir::Files).size(), files);
    }

    // A listed file the user changed (its size or digest differs) is theirs: kept and named,
    // or set aside under a dated name.
    void changedFilesAreKept_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("now");
        QTest::newRow("kept, other size")
            << int(RecordedRemoval::KeepChanged) << QByteArray("x=2\n");
        QTest::newRow("kept, same size") << int(RecordedRemoval::KeepChanged) << QByteArray("x=2");
        QTest::newRow("set aside") << int(RecordedRemoval::SetChangedAside) << QByteArray("x=2");
    }
    void changedFilesAreKept()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, now);
        const QString folder = tmp->filePath("inst/App");
        IID::UninstallData record = install(folder, folder, 1);
        QVERIFY(writeFile(folder + "/config/app.conf", "x=1"));
        QVERIFY(writeFile(folder + "/config/same.conf", "y=1"));
        for (const char *name : {"config/app.conf", "config/same.conf"}) {
            const QString path = folder + "/" + name;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            record.digests.insert(path, RecordedRemoval::digestOf(f.handle()));
            QVERIFY(record.digests.value(path).isValid());
            record.installedFiles << path;
        }
        QVERIFY(writeFile(folder + "/config/app.conf", now));
        RecordedRemoval::Outcome outcome;
        QVERIFY(RecordedRemoval::removeListed(folder, record, folder + "/uninstall.dat", &outcome,
                                              {}, RecordedRemoval::ChangedFiles(mode)));
        QCOMPARE(outcome.changed, QStringList{folder + "/config/app.conf"});
        QVERIFY(!QFileInfo::exists(folder + "/config/same.conf"));
        QVERIFY(!QFileInfo::exists(folder + "/uninstall.dat"));
        if (mode == RecordedRemoval::KeepChanged) {
            QCOMPARE(readFile(folder + "/config/app.conf"), now);
            QCOMPARE(outcome.setAside, QStringList());
        } else {
            const QString aside =
                folder + "/config/app.conf.user-" + QDate::currentDate().toString("yyyyMMdd");
            QVERIFY(!QFileInfo::exists(folder + "/config/app.conf"));
            QCOMPARE(outcome.setAside, QStringList{aside});
            QCOMPARE(readFile(aside), now);
        }
        QCOMPARE(outcome.kept, QStringList());
    }

    // A removal stopped part-way (files gone, their folders left) is finished by a second run.
    void secondRunRemovesLeftFolders()
    {
        const QString folder = tmp->filePath("inst/App");
        const IID::UninstallData record = install(folder, folder, 2);
        for (const QString &f : record.installedFiles)
            QVERIFY(QFile::remove(f));
        QVERIFY(RecordedRemoval::removeListed(folder, record, folder + "/uninstall.dat"));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The record and the files named last stay while anything listed could not go.
    void lastFilesStayOnFailure()
    {
        const QString folder = tmp->filePath("inst/App");
        IID::UninstallData record = install(folder, folder, 1);
        QVERIFY(writeFile(folder + "/uninstall", "the uninstaller"));
        QVERIFY(writeFile(tmp->filePath("elsewhere/x.so"), "not ours"));
        QVERIFY(writeLink(tmp->filePath("elsewhere"), folder + "/plugins"));
        record.installedFiles << folder + "/plugins/x.so" << folder + "/uninstall";
        RecordedRemoval::Outcome outcome;
        QVERIFY(!RecordedRemoval::removeListed(folder, record, folder + "/uninstall.dat", &outcome,
                                               {folder + "/uninstall"}));
        QCOMPARE(outcome.failed.size(), 1);
        QVERIFY(QFileInfo::exists(folder + "/uninstall.dat"));
        QVERIFY(QFileInfo::exists(folder + "/uninstall"));
        QVERIFY(!QFileInfo::exists(folder + "/App"));
        QVERIFY(QFileInfo::exists(tmp->filePath("elsewhere/x.so")));
    }
};

QTEST_GUILESS_MAIN(TstRecordedRemoval)
#include "tst_recordedremoval.moc"
