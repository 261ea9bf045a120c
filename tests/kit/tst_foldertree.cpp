#include "foldertree.h"
#include "installerinfodata.h"
#include "posixfiles.h"
#include "qglobalpath.h"
#include "recordedremoval.h"
#include "stagedfolder.h"
#include "testfiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace
{

struct stat lstatOf(const QString &path)
{
    struct stat st {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

void setTime(const QString &path, qint64 seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times,
                        AT_SYMLINK_NOFOLLOW) == 0);
}

// What `cp -a` keeps of every entry: kind, mode, link text, time and content.
QMap<QString, QString> describe(const QString &root)
{
    return describeTree(root, TreeContent | TreeTimes);
}

} // namespace

class TstFolderTree : public QObject
{
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;
    QString src;

    // An application folder with the links a real one has.
    void makeTree()
    {
        src = tmp->filePath("app");
        QVERIFY(writeFile(src + "/App", "program"));
        QFile::setPermissions(src + "/App", QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther);
        QVERIFY(writeFile(src + "/readonly.txt", "ro"));
        ::chmod(QFile::encodeName(src + "/readonly.txt").constData(), 0444);
        setTime(src + "/readonly.txt", 1000000000);
        QVERIFY(writeFile(src + "/plugins-5.15/p.so", "plugin"));
        QVERIFY(writeLink("plugins-5.15", src + "/plugins-current"));
        QVERIFY(writeLink("../App", src + "/bin/app"));
        QVERIFY(writeLink("..", src + "/bin/up"));
        QVERIFY(writeLink("missing.txt", src + "/dangling"));
        QVERIFY(writeFile(src + "/locked/inner.txt", "inner"));
        setTime(src + "/locked/inner.txt", 1100000000);
        ::chmod(QFile::encodeName(src + "/locked").constData(), 0555);
        setTime(src + "/locked", 1200000000);
        setTime(src + "/bin/up", 1300000000);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        makeTree();
    }
    void cleanup()
    {
        ::chmod(QFile::encodeName(src + "/locked").constData(), 0755);
        ::chmod(QFile::encodeName(tmp->filePath("copy/locked")).constData(), 0755);
        delete tmp;
    }

    void copyKeepsLinksModesAndTimes_data()
    {
        QTest::addColumn<int>("policy");
        QTest::newRow("refusing outward links") << int(FolderTree::RefuseOutwardLinks);
        QTest::newRow("keeping outward links") << int(FolderTree::KeepOutwardLinks);
    }
    void copyKeepsLinksModesAndTimes()
    {
        QFETCH(int, policy);
        const QString dst = tmp->filePath("copy");
        QString error;
        QVERIFY2(FolderTree::copyTree(src, dst, FolderTree::OutwardLinks(policy), &error),
                 qPrintable(error));
        QCOMPARE(describe(dst), describe(src));
        QVERIFY(QFileInfo(dst + "/plugins-current").isSymLink());
        QCOMPARE(linkText(dst + "/bin/up"), QString(".."));
        QCOMPARE(lstatOf(dst + "/readonly.txt").st_mode & 0777, mode_t(0444));
        QCOMPARE(qint64(lstatOf(dst + "/bin/up").st_mtim.tv_sec), qint64(1300000000));
        // The kit's folder copy behaves the same.
        const QString again = tmp->filePath("again");
        QVERIFY(QGlobalPath::CopyDir(src, again, true, &error));
        QCOMPARE(describe(again), describe(src));
        ::chmod(QFile::encodeName(again + "/locked").constData(), 0755);
    }

    void copyIntoNewFolderWritesFinalNames()
    {
        QString error;
        {
            StagedFolder staged(tmp->filePath("copy"));
            QVERIFY(staged.isValid());
            QVERIFY2(FolderTree::copyIntoNewFolder(src, staged.path(), FolderTree::KeepOutwardLinks,
                                                   &error),
                     qPrintable(error));
            // The same tree as the copy that replaces entry by entry, and nothing else in it.
            QCOMPARE(describe(staged.path()), describe(src));
            QVERIFY2(staged.commit(&error), qPrintable(error));
        }
        QCOMPARE(describe(tmp->filePath("copy")), describe(src));
        QCOMPARE(linkText(tmp->filePath("copy/bin/up")), QString(".."));

        // A folder that already holds something is not one that is renamed into place whole.
        const QString used = tmp->filePath("used");
        QVERIFY(writeFile(used + "/App", "old"));
        QVERIFY(!FolderTree::copyIntoNewFolder(src, used, FolderTree::KeepOutwardLinks, &error));
        QVERIFY2(error.contains(used), qPrintable(error));
        QFile old(used + "/App");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        QCOMPARE(QDir(used).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"App"});
    }

    void copyToNewFileNeverReplaces()
    {
        const PosixFiles::Status st = PosixFiles::linkStatus(src + "/readonly.txt");
        QCOMPARE(int(st.kind), int(PosixFiles::Kind::File));
        const QString fresh = tmp->filePath("fresh.txt");
        QVERIFY(PosixFiles::copyToNewFile(src + "/readonly.txt", fresh, st));
        QCOMPARE(lstatOf(fresh).st_mode & 0777, mode_t(0444));
        QCOMPARE(qint64(lstatOf(fresh).st_mtim.tv_sec), qint64(1000000000));
        // An entry already at the name stays as it was, and so does the target of a link there.
        QVERIFY(writeFile(tmp->filePath("taken.txt"), "mine"));
        QVERIFY(writeLink(tmp->filePath("taken.txt"), tmp->filePath("link.txt")));
        for (const char *name : {"taken.txt", "link.txt"}) {
            errno = 0;
            QVERIFY(!PosixFiles::copyToNewFile(src + "/App", tmp->filePath(name), st));
            QCOMPARE(errno, EEXIST);
        }
        QFile taken(tmp->filePath("taken.txt"));
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("mine"));
        QVERIFY(QFileInfo(tmp->filePath("link.txt")).isSymLink());
    }

    void outwardLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("absolute, to /etc") << "etc"
                                           << "/etc";
        QTest::newRow("absolute, into the tree itself") << "abs"
                                                        << "APP/App";
        QTest::newRow("up from the top") << "up"
                                         << "..";
        QTest::newRow("out and back in") << "back"
                                         << "../app/App";
        QTest::newRow("through an inner link") << "deep"
                                               << "bin/up/..";
        QTest::newRow("dangling outside") << "gone"
                                          << "../../nowhere";
    }
    void outwardLinks()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        target.replace("APP", src);
        QVERIFY(writeLink(target, src + "/" + name));
        QCOMPARE(FolderTree::outwardLinks(src), QStringList{name + " -> " + target});
        QVERIFY(!FolderTree::linkStaysInside(src, src + "/" + name));

        const QString dst = tmp->filePath("copy");
        QString error;
        QVERIFY(!FolderTree::copyTree(src, dst, FolderTree::RefuseOutwardLinks, &error));
        QVERIFY2(error.contains(name + " -> " + target), qPrintable(error));
        QVERIFY(!QFileInfo::exists(dst)); // refused before anything was written

        QVERIFY2(FolderTree::copyTree(src, dst, FolderTree::KeepOutwardLinks, &error),
                 qPrintable(error));
        QCOMPARE(linkText(dst + "/" + name), target);
        QCOMPARE(describe(dst), describe(src));
    }

    void insideLinks()
    {
        QVERIFY(FolderTree::outwardLinks(src).isEmpty());
        for (const char *l : {"plugins-current", "bin/app", "bin/up", "dangling"})
            QVERIFY2(FolderTree::linkStaysInside(src, src + "/" + l), l);
    }

    void copyIntoItselfRefused()
    {
        QString error;
        QVERIFY(!FolderTree::copyTree(src, src + "/sub", FolderTree::KeepOutwardLinks, &error));
        QVERIFY(!QFileInfo::exists(src + "/sub"));
        // Reached through a link to the tree.
        QVERIFY(writeLink(src, tmp->filePath("alias")));
        QVERIFY(!FolderTree::copyTree(src, tmp->filePath("alias/new"), FolderTree::KeepOutwardLinks,
                                      &error));
        QVERIFY(!QFileInfo::exists(src + "/new"));
    }

    void removeTreeNeverFollowsLinks()
    {
        const QString outside = tmp->filePath("outside/keep.txt");
        QVERIFY(writeFile(outside, "keep"));
        QVERIFY(writeLink(tmp->filePath("outside"), src + "/linked"));
        QVERIFY(FolderTree::removeTree(src));
        QVERIFY(!QFileInfo::exists(src) && !QFileInfo(src).isSymLink());
        QVERIFY(QFileInfo::exists(outside));
        // A link given as the tree itself is only unlinked.
        QVERIFY(writeLink(tmp->filePath("outside"), tmp->filePath("alias")));
        QVERIFY(FolderTree::removeTree(tmp->filePath("alias")));
        QVERIFY(QFileInfo::exists(outside));
    }

    // The kit's older folder removal is the same safe one: given a link to a folder, it
    // removes the link and leaves what it names.
    void removeQDirThroughLink()
    {
        const QString outside = tmp->filePath("outside/keep.txt");
        QVERIFY(writeFile(outside, "keep"));
        QVERIFY(writeLink(tmp->filePath("outside"), tmp->filePath("alias")));
        QVERIFY(QGlobalPath::RemoveQDir(tmp->filePath("alias")));
        QVERIFY(!QFileInfo(tmp->filePath("alias")).isSymLink());
        QVERIFY(QFileInfo::exists(outside));
        QVERIFY(!QGlobalPath::RemoveQDir(QDir::homePath()));
        QVERIFY(QFileInfo(QDir::homePath()).isDir());
    }

    void protectedFolders()
    {
        const QString home = QDir::homePath();
        for (const QString &p :
             {home, home + "/", QFileInfo(home).path(), QString("/"), QString("//")})
            QVERIFY2(FolderTree::isProtectedFolder(p), qPrintable(p));
        QVERIFY(!FolderTree::isProtectedFolder(home + "/Fendrel"));
        QVERIFY(!FolderTree::isProtectedFolder(src));
        QVERIFY(writeFile(home + "/mine.txt", "mine"));
        QString error;
        QVERIFY(!FolderTree::removeTree(home, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo::exists(home + "/mine.txt"));
    }

    void stagedFolderAppearsOnlyWhenComplete()
    {
        const QString final = tmp->filePath("out/App_2");
        {
            StagedFolder staged(final);
            QVERIFY(staged.isValid());
            QVERIFY(QFileInfo(staged.path()).fileName().startsWith(".App_2."));
            QCOMPARE(QFileInfo(staged.path()).path(), tmp->filePath("out"));
            QVERIFY(writeFile(staged.path() + "/half.txt", "half"));
            QVERIFY(!QFileInfo::exists(final));
        }
        // Dropped without commit: nothing is left, under either name.
        QCOMPARE(QDir(tmp->filePath("out"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        QVERIFY(writeFile(final + "/old.txt", "old"));
        {
            StagedFolder staged(final);
            QVERIFY(writeFile(staged.path() + "/new.txt", "new"));
            QString error;
            QVERIFY2(staged.commit(&error), qPrintable(error));
        }
        QVERIFY(QFileInfo::exists(final + "/new.txt"));
        QVERIFY(!QFileInfo::exists(final + "/old.txt"));
        QCOMPARE(QDir(tmp->filePath("out"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"App_2"});

        // A file of that name is not the user's to lose.
        QVERIFY(writeFile(tmp->filePath("out/App_3"), "a file"));
        StagedFolder staged(tmp->filePath("out/App_3"));
        QString error;
        QVERIFY(!staged.commit(&error));
        QVERIFY(!error.isEmpty());
        QFile f(tmp->filePath("out/App_3"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("a file"));
    }

    void recordedRemoval()
    {
        const QString folder = tmp->filePath("inst/App");
        const QString victim = tmp->filePath("inst/victim.txt");
        QVERIFY(writeFile(victim, "not ours"));
        QVERIFY(writeFile(tmp->filePath("elsewhere/e.txt"), "elsewhere"));
        InstallerInfoData::UninstallData record;
        record.appName = "App";
        for (const char *f : {"App", "lib/a.so", "lib/deep/b.so", "share/x"}) {
            QVERIFY(writeFile(folder + "/" + f, "installed"));
            record.installedFiles << folder + "/" + QString(f);
        }
        QVERIFY(writeLink("a.so", folder + "/lib/a-link.so"));
        record.installedFiles << folder + "/lib/a-link.so"
                              << folder + "/../victim.txt" // outside the folder
                              << folder + "/through/e.txt" // reached through a link
                              << folder + "/share/x/";     // same entry, written differently
        QVERIFY(writeLink(tmp->filePath("elsewhere"), folder + "/through"));
        QVERIFY(writeFile(folder + "/share/user-notes.txt", "the user's"));
        QDir().mkpath(folder + "/user-empty");
        const QString recordFile = folder + "/uninstall.dat";
        QVERIFY(InstallerInfoData::SaveUninstallData(recordFile, record));

        QCOMPARE(RecordedRemoval::unlistedEntries(folder, record, recordFile),
                 (QStringList{folder + "/through", folder + "/share/user-notes.txt"}));
        RecordedRemoval::Outcome outcome;
        QVERIFY(!RecordedRemoval::removeListed(folder, record, recordFile, &outcome));
        QCOMPARE(outcome.failed.size(), 1);
        QVERIFY(outcome.failed.first().startsWith(folder + "/through/e.txt"));
        QVERIFY(QFileInfo::exists(victim));
        QVERIFY(QFileInfo::exists(tmp->filePath("elsewhere/e.txt")));
        QVERIFY(!QFileInfo::exists(folder + "/App"));
        // Something listed could not go: the record stays for a second run.
        QVERIFY(QFileInfo::exists(recordFile));
        QVERIFY(!QFileInfo::exists(folder + "/lib")); // emptied, so removed
        QVERIFY(QFileInfo::exists(folder + "/share/user-notes.txt"));
        QVERIFY(QFileInfo(folder + "/user-empty").isDir()); // not emptied by us: kept
        QCOMPARE(outcome.kept, (QStringList{folder + "/through", folder + "/uninstall.dat",
                                            folder + "/share/user-notes.txt"}));
        QVERIFY(outcome.removed.contains(folder + "/lib/deep"));
        QVERIFY(!outcome.removed.contains(folder));

        // Everything listed and nothing else: the folder itself goes too.
        QVERIFY(QFile::remove(folder + "/share/user-notes.txt"));
        QVERIFY(QFile::remove(folder + "/through"));
        QVERIFY(QFile::remove(recordFile));
        QVERIFY(QDir(folder).rmdir("user-empty"));
        QVERIFY(writeFile(folder + "/share/x", "again"));
        record.installedFiles = QStringList{folder + "/share/x"};
        QVERIFY(RecordedRemoval::removeListed(folder, record, QString(), &outcome));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(tmp->filePath("inst")));
    }

    // Every byte reaches the new file and take, in order, small files and files of many
    // blocks alike (take runs on a thread of its own past the first block).
    void copyDescriptorHandsEveryByteToTake_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("small") << 4096;
        QTest::newRow("one byte under a block") << (1 << 20) - 1;
        QTest::newRow("one block") << (1 << 20);
        QTest::newRow("one byte over a block") << (1 << 20) + 1;
        QTest::newRow("many blocks") << (7 << 20) + 12345;
    }
    void copyDescriptorHandsEveryByteToTake()
    {
        QFETCH(int, size);
        QByteArray data(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 131) ^ (i >> 11));
        QVERIFY(writeFile(tmp->filePath("in.bin"), data));
        const int in = PosixFiles::openReadNoFollow(tmp->filePath("in.bin"));
        QVERIFY(in >= 0);
        const PosixFiles::Folder dir = PosixFiles::Folder::open(tmp->path());
        const int out = dir.createFile("out.bin", 0600);
        QVERIFY(out >= 0);
        QByteArray taken;
        const bool ok = PosixFiles::copyDescriptor(
            in, out, [&](const char *piece, qint64 n) { taken.append(piece, int(n)); });
        PosixFiles::closeDescriptor(in);
        QVERIFY(PosixFiles::closeWritten(out));
        QVERIFY(ok);
        QVERIFY(taken == data);
        QFile copied(tmp->filePath("out.bin"));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QVERIFY(copied.readAll() == data);
    }

    // The copy in the kernel writes every byte and counts them; from a pipe, which it cannot
    // take, the plain copy goes on in its place.
    void copyDescriptorDataCopiesEveryByte_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fromPipe");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("small") << 4096 << false;
        QTest::newRow("many blocks") << (7 << 20) + 12345 << false;
        QTest::newRow("from a pipe") << 60000 << true;
    }
    void copyDescriptorDataCopiesEveryByte()
    {
        QFETCH(int, size);
        QFETCH(bool, fromPipe);
        QByteArray data(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 131) ^ (i >> 11));
        int in = -1;
        if (fromPipe) {
            int ends[2];
            QCOMPARE(::pipe(ends), 0);
            // The pipe holds all of it (64 KiB), so it is written before the copy reads.
            QCOMPARE(::write(ends[1], data.constData(), size_t(size)), ssize_t(size));
            ::close(ends[1]);
            in = ends[0];
        } else {
            QVERIFY(writeFile(tmp->filePath("in.bin"), data));
            in = PosixFiles::openReadNoFollow(tmp->filePath("in.bin"));
        }
        QVERIFY(in >= 0);
        const PosixFiles::Folder dir = PosixFiles::Folder::open(tmp->path());
        const int out = dir.createFile("out.bin", 0600);
        QVERIFY(out >= 0);
        qint64 copied = -1;
        const bool ok = PosixFiles::copyDescriptorData(in, out, &copied);
        PosixFiles::closeDescriptor(in);
        QVERIFY(PosixFiles::closeWritten(out));
        QVERIFY(ok);
        QCOMPARE(copied, qint64(size));
        QFile result(tmp->filePath("out.bin"));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QVERIFY(result.readAll() == data);
    }

    // The mode comes out as asked whatever the umask takes away; an existing entry (a link
    // too) is refused, never written through.
    void createFileWithModeKeepsTheMode_data()
    {
        QTest::addColumn<uint>("mode");
        QTest::addColumn<uint>("umask");
        QTest::newRow("private") << 0600u << 022u;
        QTest::newRow("shared, umask in the way") << 0666u << 022u;
        QTest::newRow("executable, strict umask") << 0755u << 077u;
        QTest::newRow("read-only") << 0444u << 022u;
    }
    void createFileWithModeKeepsTheMode()
    {
        QFETCH(uint, mode);
        QFETCH(uint, umask);
        const mode_t old = ::umask(mode_t(umask));
        const uint mask = PosixFiles::creationMask();
        const PosixFiles::Folder dir = PosixFiles::Folder::open(tmp->path());
        const uint takenAway = dir.bitsTakenAtCreation(mask);
        const int fd = dir.createFileWithMode("made", mode, takenAway);
        ::umask(old);
        QCOMPARE(mask, umask);
        QVERIFY(fd >= 0);
        QVERIFY(PosixFiles::closeWritten(fd));
        QCOMPARE(uint(lstatOf(tmp->filePath("made")).st_mode & 0777), mode);
        QVERIFY(writeLink("made", tmp->filePath("link")));
        QCOMPARE(dir.createFileWithMode("link", mode, takenAway), -1);
        QCOMPARE(dir.createFileWithMode("made", mode, takenAway), -1);
        QCOMPARE(errno, EEXIST);
    }

    void recordedRemovalRefusesHome()
    {
        const QString home = QDir::homePath();
        QVERIFY(writeFile(home + "/listed.txt", "x"));
        InstallerInfoData::UninstallData record;
        record.installedFiles << home + "/listed.txt";
        RecordedRemoval::Outcome outcome;
        for (const QString &folder : {home, QFileInfo(home).path(), QString("/")}) {
            QVERIFY(!RecordedRemoval::removeListed(folder, record, QString(), &outcome));
            QVERIFY(!outcome.error.isEmpty());
        }
        QVERIFY(QFileInfo::exists(home + "/listed.txt"));
    }
};

QTEST_MAIN(TstFolderTree)
#include "tst_foldertree.moc"
