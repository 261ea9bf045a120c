// The install procedure as a journal: its record before the first file, each file under a
// temporary name, a stop at any point that the uninstaller and a new run can finish; the
// uninstaller and "清空安装" against records, launchers and files the user changed.
#include "Pavane/packageinstall.h"
#include "Pavane/pavanedesktop.h"
#include "installerinfodata.h"
#include "platform.h"
#include "recordedremoval.h"
#include "testfiles.h"
#include "uninstaller.h"
#include "veskhelper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using IID = InstallerInfoData;
using namespace TestSupport;

namespace
{

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Entries under root whose name is a temporary name of the installer.
QStringList temporaryNames(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(".pavane-new"))
            found << path;
    }
    return found;
}

} // namespace

class TstInstallRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;

    QString target() const { return tmp->filePath("Programs/App"); }
    QString desktopDir() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    QString appsDir() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    }

    // A package read as the installer reads it, with the uninstaller among its files.
    PackageInstall::Package package(const QString &name, const QMap<QString, QByteArray> &files)
    {
        const QString dir = tmp->filePath(name);
        IID::InstallData d;
        d.appName = "App";
        d.displayName = QStringLiteral("演示程序");
        d.installPath = target();
        QMap<QString, QByteArray> all = files;
        all.insert("App", "#!/bin/sh\n");
        all.insert("uninstall", "the uninstaller");
        if (!writeTree(dir, all) || !IID::SaveInstallData(dir + "/install.dat", d))
            QTest::qFail("cannot write the package", __FILE__, __LINE__);
        PackageInstall::Package p = PackageInstall::readPackage(dir);
        if (!p.problem.isEmpty())
            QTest::qFail(qPrintable(p.problem), __FILE__, __LINE__);
        p.data.installPath = target();
        return p;
    }
    QMap<QString, QByteArray> files() const
    {
        return {
            {"a.txt", "a"},    {"big.bin", QByteArray(1 << 20, 'b')}, {"config/app.conf", "x=1\n"},
            {"lib/c.so", "c"}, {"lib/link.so", "<link>c.so"},         {"z.txt", "z"}};
    }
    // Copies and finishes as the installer does; true when both did all.
    bool installAll(const PackageInstall::Package &p, int shortcuts = 0)
    {
        const PackageInstall::CopyResult copied = PackageInstall::copyFiles(p, {});
        if (copied.status != PackageInstall::CopyResult::Copied) {
            qWarning("copy: %s", qPrintable(copied.error));
            return false;
        }
        const PackageInstall::FinishResult done = PackageInstall::finish(p, copied, shortcuts, {});
        return done.recordWritten && done.registrationWritten && done.problems.isEmpty();
    }
    IID::UninstallData record() const
    {
        IID::UninstallData u;
        if (!IID::LoadUninstallData(target() + "/uninstall.dat", u))
            qWarning("no record");
        return u;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Pavane::usePlatformDesktop();
    }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        QVERIFY(QDir(desktopDir()).removeRecursively());
        QVERIFY(QDir(appsDir()).removeRecursively());
        QVERIFY(QDir(IID::regConfigDir()).removeRecursively());
        PackageInstall::setFreeSpaceFunction([](const QString &) { return qint64(1) << 40; });
    }
    void cleanup()
    {
        PackageInstall::setInterruptHook({});
        PackageInstall::setBeforeCopyHook({});
        delete tmp;
        tmp = nullptr;
    }

    // The copy stopped (as kill -9 stops it) just before an entry is renamed into place;
    // then the uninstaller, or a new run in each mode, finishes the job.
    void stoppedInstall_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<QString>("then");
        for (const char *then : {"uninstall", "overwrite", "clean"}) {
            QTest::addRow("stop at the big file, %s", then) << 2 << QString(then);
            QTest::addRow("stop at the link, %s", then) << 5 << QString(then);
        }
    }
    void stoppedInstall()
    {
        QFETCH(int, stopAt);
        QFETCH(QString, then);
        const PackageInstall::Package p = package("pkg", files());
        const QStringList sources = p.sourceFiles;
        const QString stopped = target() + sources.at(stopAt).mid(p.folder.size());
        PackageInstall::setInterruptHook([stopAt](int index) { return index == stopAt; });
        const PackageInstall::CopyResult copied = PackageInstall::copyFiles(p, {});
        PackageInstall::setInterruptHook({});
        QCOMPARE(int(copied.status), int(PackageInstall::CopyResult::Interrupted));

        // The record is there before anything else, lists what was started, and is marked
        // as not complete; the entry stopped never has its final name.
        const IID::UninstallData journal = record();
        QVERIFY(!journal.complete);
        QCOMPARE(journal.installedFiles.size(), stopAt + 1);
        QCOMPARE(journal.installedFiles.last(), stopped);
        QVERIFY(!present(stopped));
        const QString temp = QFileInfo(stopped).path() + "/" +
                             RecordedRemoval::temporaryName(QFileInfo(stopped).fileName());
        QVERIFY(present(temp));
        for (int i = stopAt + 1; i < sources.size(); ++i)
            QVERIFY(!present(target() + sources.at(i).mid(p.folder.size())));

        if (then == "uninstall") {
            const Uninstaller::Plan plan = Uninstaller::read(target());
            QVERIFY2(plan.isValid(), qPrintable(plan.error));
            const Uninstaller::Outcome out = Uninstaller::remove(plan, target() + "/uninstall");
            QVERIFY2(out.ok, qPrintable(out.failed.join('\n')));
            QVERIFY(!present(target()));
            return;
        }
        if (then == "clean") {
            const PackageInstall::CleanResult c = PackageInstall::cleanFolder(p, target());
            QCOMPARE(int(c.status), int(PackageInstall::CleanResult::Cleaned));
            QVERIFY2(!present(target()), qPrintable(c.text));
        }
        QVERIFY(installAll(p));
        QCOMPARE(temporaryNames(target()), QStringList());
        IID::UninstallData done = record();
        QVERIFY(done.complete);
        QCOMPARE(done.installedFiles.size(), sources.size());
        QCOMPARE(done.installedFiles.removeDuplicates(), 0);
        QCOMPARE(readFile(target() + "/big.bin"), QByteArray(1 << 20, 'b'));
        QCOMPARE(done.digests.value(target() + "/big.bin").size, qint64(1 << 20));
        QCOMPARE(linkText(target() + "/lib/link.so"), QString("c.so"));
    }

    // A large file's digest is made from the source ahead of its copy; a source changed after
    // that, even with its size and modification time as they were, gets the digest of what
    // was copied, in the record and in the journal, and never the one made ahead.
    void digestOfWhatWasCopied_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("unchanged") << "none";
        QTest::addRow("replaced: new file, same size and time") << "replaced";
        QTest::addRow("rewritten in place: same size and time") << "rewritten";
        QTest::addRow("grown") << "grown";
    }
    void digestOfWhatWasCopied()
    {
        QFETCH(QString, change);
        const QByteArray before(1 << 21, 'b');
        QByteArray after = before;
        after[1000] = 'X';
        QMap<QString, QByteArray> f = files();
        f.insert("big.bin", before);
        const PackageInstall::Package p = package("pkg", f);
        const QString source = p.folder + "/big.bin";
        const int index = p.sourceFiles.indexOf(source);
        QVERIFY(index >= 0);
        if (change == "grown")
            after += "more";
        int calls = 0;
        PackageInstall::setBeforeCopyHook([&](int i) {
            if (i != index)
                return;
            ++calls;
            struct stat old;
            QCOMPARE(::lstat(QFile::encodeName(source).constData(), &old), 0);
            if (change == "replaced") {
                const QString fresh = p.folder + "/fresh.tmp";
                QVERIFY(writeFile(fresh, after));
                QVERIFY(::rename(QFile::encodeName(fresh).constData(),
                                 QFile::encodeName(source).constData()) == 0);
            } else if (change != "none") {
                QFile file(source);
                QVERIFY(file.open(QIODevice::ReadWrite)); // in place: the same inode
                QCOMPARE(file.write(after), qint64(after.size()));
                file.close();
            }
            if (change == "none")
                return;
            // The modification time as it was; the change time moves on with the clock.
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            auto changedSince = [&] {
                struct stat now;
                return ::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0) ==
                           0 &&
                       ::lstat(QFile::encodeName(source).constData(), &now) == 0 &&
                       (now.st_ctim.tv_sec != old.st_ctim.tv_sec ||
                        now.st_ctim.tv_nsec != old.st_ctim.tv_nsec) &&
                       now.st_mtim.tv_sec == old.st_mtim.tv_sec &&
                       now.st_mtim.tv_nsec == old.st_mtim.tv_nsec;
            };
            QTRY_VERIFY(changedSince());
        });
        const PackageInstall::CopyResult copied = PackageInstall::copyFiles(p, {});
        PackageInstall::setBeforeCopyHook({});
        QCOMPARE(int(copied.status), int(PackageInstall::CopyResult::Copied));
        QCOMPARE(calls, 1);
        const QByteArray installed = readFile(target() + "/big.bin");
        QCOMPARE(installed, change == "none" ? before : after);
        const IID::FileDigest expected{
            qint64(installed.size()),
            QCryptographicHash::hash(installed, QCryptographicHash::Sha256).toHex()};
        QCOMPARE(copied.digests.value(target() + "/big.bin"), expected);
        // The journal holds the same digest, right after the file's line.
        QCOMPARE(record().digests.value(target() + "/big.bin"), expected);
        // Every other file's digest is of its bytes as well.
        for (const QString &path : copied.installedFiles) {
            if (QFileInfo(path).isSymLink())
                continue;
            const QByteArray bytes = readFile(path);
            QCOMPARE(copied.digests.value(path).sha256,
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        }
    }

    // Folders are installed as the package has them: empty ones too, with their modes and
    // times; the uninstaller takes them again.
    void foldersAsThePackageHasThem()
    {
        QMap<QString, QByteArray> f = files();
        f.insert("empty", "<dir>");
        f.insert("deep/empty", "<dir>");
        f.insert("rodir/inside.txt", "r");
        const PackageInstall::Package p = package("pkg", f);
        QVERIFY(QFile::setPermissions(p.folder + "/rodir", QFile::ReadOwner | QFile::ExeOwner |
                                                               QFile::ReadGroup | QFile::ExeGroup |
                                                               QFile::ReadOther | QFile::ExeOther));
        const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
        for (const char *d : {"empty", "deep", "rodir"}) {
            const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
            QCOMPARE(
                ::utimensat(AT_FDCWD, QFile::encodeName(p.folder + "/" + d).constData(), times, 0),
                0);
        }
        const PackageInstall::Package again = PackageInstall::readPackage(p.folder);
        PackageInstall::Package q = again;
        q.data.installPath = target();
        QVERIFY(installAll(q));
        QVERIFY(QFileInfo(target() + "/empty").isDir());
        QVERIFY(QFileInfo(target() + "/deep/empty").isDir());
        QCOMPARE(describeTree(target(), TreeModes).value("rodir"),
                 describeTree(p.folder, TreeModes).value("rodir"));
        QVERIFY(describeTree(target(), TreeModes).value("rodir").startsWith("dir 40555"));
        for (const char *d : {"empty", "deep", "rodir"})
            QCOMPARE(QFileInfo(target() + "/" + d).lastModified(), old);
        QCOMPARE(readFile(target() + "/rodir/inside.txt"), QByteArray("r"));

        const Uninstaller::Outcome out =
            Uninstaller::remove(Uninstaller::read(target()), target() + "/uninstall");
        QVERIFY2(out.ok, qPrintable(out.failed.join('\n')));
        QVERIFY(!present(target()));
    }

    // A journal cut off in the middle of its last line counts only its whole lines.
    void cutJournalLine()
    {
        IID::UninstallData u;
        u.appName = "App";
        u.installPath = target();
        u.complete = false;
        u.installedFiles << target() + "/lib/library.so";
        const QString whole = IID::uninstallDataToText(u);
        // "installedFile=<target>/lib" of a line that was to name lib/library2.so.
        const QString cut = whole + IID::installedFileLine(target() + "/lib/library2.so")
                                        .left(int(qstrlen("installedFile=")) + target().size() + 4);
        IID::UninstallData back;
        QVERIFY(IID::uninstallDataFromText(cut, back));
        QCOMPARE(back.installedFiles, u.installedFiles);
        // A finished record without its last line end keeps that line.
        u.complete = true;
        QString text = IID::uninstallDataToText(u);
        text.chop(1);
        QVERIFY(IID::uninstallDataFromText(text, back));
        QCOMPARE(back.installedFiles, u.installedFiles);
    }

    // "覆盖安装": files only the earlier version brought stay recorded, a file the user
    // changed is kept beside under a dated name, an unchanged one is replaced.
    void overwriteKeepsEarlierFilesAndChanges()
    {
        QVERIFY(installAll(package("v1", {{"lib/old.so", "old"},
                                          {"config/app.conf", "x=1\n"},
                                          {"config/plain.conf", "p=1\n"}})));
        QVERIFY(writeFile(target() + "/config/app.conf", "x=mine\n"));
        const PackageInstall::Package p2 = package(
            "v2",
            {{"lib/new.so", "new"}, {"config/app.conf", "x=2\n"}, {"config/plain.conf", "p=2\n"}});
        QVERIFY(installAll(p2));
        const IID::UninstallData u = record();
        QVERIFY(u.installedFiles.contains(target() + "/lib/old.so"));
        QVERIFY(u.installedFiles.contains(target() + "/lib/new.so"));
        const QString aside =
            target() + "/config/app.conf.user-" + QDate::currentDate().toString("yyyyMMdd");
        QCOMPARE(readFile(aside), QByteArray("x=mine\n"));
        QCOMPARE(readFile(target() + "/config/app.conf"), QByteArray("x=2\n"));
        QCOMPARE(readFile(target() + "/config/plain.conf"), QByteArray("p=2\n"));
        QVERIFY(!present(target() + "/config/plain.conf.user-" +
                         QDate::currentDate().toString("yyyyMMdd")));

        // The kept copy does not stop a later "清空安装", which leaves it where it is.
        const PackageInstall::CleanResult c = PackageInstall::cleanFolder(p2, target());
        QCOMPARE(int(c.status), int(PackageInstall::CleanResult::Cleaned));
        QCOMPARE(readFile(aside), QByteArray("x=mine\n"));
        QVERIFY(!present(target() + "/lib/old.so"));
        QVERIFY(installAll(p2));
        QVERIFY(!record().installedFiles.contains(target() + "/lib/old.so"));

        // The uninstaller takes the files and keeps only the user's.
        const Uninstaller::Outcome out =
            Uninstaller::remove(Uninstaller::read(target()), target() + "/uninstall");
        QVERIFY(out.ok);
        QVERIFY(!present(target() + "/lib"));
        QCOMPARE(out.kept, QStringList{aside});
    }

    // The uninstaller keeps and names an installed file the user changed.
    void uninstallKeepsChangedFile()
    {
        QVERIFY(installAll(package("pkg", files())));
        QVERIFY(writeFile(target() + "/config/app.conf", "x=9\n"));
        const Uninstaller::Outcome out =
            Uninstaller::remove(Uninstaller::read(target()), target() + "/uninstall");
        QVERIFY(out.ok);
        QCOMPARE(out.changed, QStringList{target() + "/config/app.conf"});
        QCOMPARE(readFile(target() + "/config/app.conf"), QByteArray("x=9\n"));
        QVERIFY(!present(target() + "/a.txt"));
        QVERIFY(!present(target() + "/uninstall.dat"));
        QVERIFY(Uninstaller::reportLines(out).contains(
            QStringLiteral("保留（安装后已被修改）：%1/config/app.conf").arg(target())));
    }

    // A clean that cannot remove one listed file keeps the record and the uninstaller.
    void failedCleanKeepsRecordAndUninstaller()
    {
        const PackageInstall::Package p = package("pkg", files());
        QVERIFY(installAll(p));
        // A hand-made state: a listed folder replaced by a listed link to elsewhere.
        QVERIFY(writeFile(tmp->filePath("elsewhere/c.so"), "not ours"));
        QVERIFY(QDir(target() + "/lib").removeRecursively());
        QVERIFY(writeLink(tmp->filePath("elsewhere"), target() + "/lib"));
        IID::UninstallData u = record();
        u.installedFiles << target() + "/lib";
        QVERIFY(IID::SaveUninstallData(target() + "/uninstall.dat", u));

        const PackageInstall::CleanResult c = PackageInstall::cleanFolder(p, target());
        QCOMPARE(int(c.status), int(PackageInstall::CleanResult::PartlyFailed));
        QVERIFY(c.text.contains(target() + "/lib/c.so"));
        QVERIFY(present(target() + "/uninstall.dat"));
        QVERIFY(present(target() + "/uninstall"));
        QVERIFY(!present(target() + "/a.txt"));
        QCOMPARE(readFile(tmp->filePath("elsewhere/c.so")), QByteArray("not ours"));
    }

    // A record that cannot be read (a line longer than any record has) is called damaged,
    // not missing, and nothing is cleaned.
    void damagedRecordIsCalledDamaged()
    {
        const PackageInstall::Package p = package("pkg", files());
        QVERIFY(installAll(p));
        QFile f(target() + "/uninstall.dat");
        QVERIFY(f.open(QIODevice::Append));
        QVERIFY(f.write("installedFile=" + QByteArray(70000, 'x') + "\n") > 0);
        f.close();
        const PackageInstall::CleanResult c = PackageInstall::cleanFolder(p, target());
        QCOMPARE(int(c.status), int(PackageInstall::CleanResult::Refused));
        QVERIFY2(c.text.contains(QStringLiteral("已损坏")), qPrintable(c.text));
        QVERIFY(present(target() + "/a.txt"));
    }

    // Names the installer writes at that are links: nothing is written through them.
    void neverWritesThroughLinks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("uninstall.dat in the target") << "record";
        QTest::newRow("the registration") << "registration";
        QTest::newRow("the menu launcher") << "launcher";
    }
    void neverWritesThroughLinks()
    {
        QFETCH(QString, where);
        const QString precious = tmp->filePath("precious.txt");
        QVERIFY(writeFile(precious, "precious", QFile::ReadOwner | QFile::WriteOwner));
        const QFile::Permissions mode = QFileInfo(precious).permissions();
        QString link;
        if (where == "record")
            link = target() + "/uninstall.dat";
        else if (where == "registration")
            link = IID::regConfigPath("App");
        else
            link = appsDir() + QStringLiteral("/演示程序.desktop");
        QVERIFY(writeLink(precious, link));
        const PackageInstall::Package p = package("pkg", files());
        const PackageInstall::CopyResult copied = PackageInstall::copyFiles(p, {});
        if (where == "record") {
            QCOMPARE(int(copied.status), int(PackageInstall::CopyResult::PathFailed));
        } else {
            QCOMPARE(int(copied.status), int(PackageInstall::CopyResult::Copied));
            const PackageInstall::FinishResult done =
                PackageInstall::finish(p, copied, PackageInstall::StartMenuShortcut, {});
            if (where == "registration") {
                QVERIFY(!done.registrationWritten);
            } else {
                // The launcher takes another name.
                QCOMPARE(done.record.startMenuShortcut,
                         appsDir() + QStringLiteral("/演示程序 (2).desktop"));
                QVERIFY(readText(done.record.startMenuShortcut).contains(target() + "/App"));
            }
        }
        QCOMPARE(readFile(precious), QByteArray("precious"));
        QCOMPARE(QFileInfo(precious).permissions(), mode);
        QCOMPARE(linkText(link), precious);
    }

    // A launcher that cannot be made says why (here a file where the desktop folder would be).
    void launcherFailureNamesItsReason()
    {
        QVERIFY(QDir(desktopDir()).removeRecursively());
        QVERIFY(writeFile(desktopDir(), "a file, not a folder"));
        const PackageInstall::Package p = package("pkg", files());
        const PackageInstall::CopyResult copied = PackageInstall::copyFiles(p, {});
        QCOMPARE(copied.status, PackageInstall::CopyResult::Copied);
        const PackageInstall::FinishResult done =
            PackageInstall::finish(p, copied, PackageInstall::DesktopShortcut, {});
        QVERIFY(QFile::remove(desktopDir()));
        QCOMPARE(done.problems,
                 QStringList{QStringLiteral("创建桌面快捷方式失败！无法创建文件夹 ") +
                             QDir::toNativeSeparators(desktopDir())});
    }

    // A launcher of that name the user made is neither replaced nor, at uninstall, removed;
    // ours from an earlier run of this installation is replaced in place.
    void userLauncherIsNotReplaced()
    {
        const QString own = desktopDir() + QStringLiteral("/演示程序.desktop");
        const QByteArray mine =
            "[Desktop Entry]\nType=Application\nName=Mine\nExec=/usr/bin/true\n";
        QVERIFY(writeFile(own, mine));
        const PackageInstall::Package p = package("pkg", files());
        QVERIFY(installAll(p, PackageInstall::DesktopShortcut));
        const QString made = desktopDir() + QStringLiteral("/演示程序 (2).desktop");
        QCOMPARE(record().desktopShortcut, made);
        QCOMPARE(readFile(own), mine);
        // A second run replaces its own launcher, not the user's.
        QVERIFY(installAll(p, PackageInstall::DesktopShortcut));
        QCOMPARE(record().desktopShortcut, made);
        QVERIFY(!present(desktopDir() + QStringLiteral("/演示程序 (3).desktop")));

        const Uninstaller::Outcome out =
            Uninstaller::remove(Uninstaller::read(target()), target() + "/uninstall");
        QVERIFY(out.ok);
        QCOMPARE(out.shortcutsRemoved, QStringList{made});
        QCOMPARE(readFile(own), mine);
    }

    // A hand-edited record may name any launcher file: only those in the desktop and menu
    // folders that start this installation are removed.
    void recordedLauncherElsewhereStays()
    {
        QVERIFY(installAll(package("pkg", files())));
        const QString elsewhere = tmp->filePath("notes/keep.desktop");
        QVERIFY(writeFile(elsewhere, QStringLiteral("[Desktop Entry]\nType=Application\nName=X\n"
                                                    "Exec=%1/App\n")
                                         .arg(target())
                                         .toUtf8()));
        IID::UninstallData u = record();
        u.startMenuShortcut = elsewhere;
        QVERIFY(IID::SaveUninstallData(target() + "/uninstall.dat", u));
        const Uninstaller::Outcome out =
            Uninstaller::remove(Uninstaller::read(target()), target() + "/uninstall");
        QVERIFY(present(elsewhere));
        QCOMPARE(out.shortcutsRemoved, QStringList());
        QCOMPARE(out.shortcutsKept.size(), 1);
    }
};

QTEST_MAIN(TstInstallRecord)
#include "tst_installrecord.moc"
