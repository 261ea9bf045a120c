// The installer's command line (Pavane --target) and the packages' uninstaller (--quiet), run
// as the real programs without a display: no DISPLAY, no platform plugin chosen.
#include "installerinfodata.h"
#include "testfiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using IID = InstallerInfoData;
using namespace TestSupport;

namespace
{

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

struct Run {
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TstUnattended : public QObject
{
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;

    QString home() const { return tmp->filePath("home"); }
    QString dataHome() const { return tmp->filePath("data"); }
    QString desktopFile(const QString &name) const
    {
        return home() + "/Desktop/" + name + ".desktop";
    }
    QString menuFile(const QString &name) const
    {
        return dataHome() + "/applications/" + name + ".desktop";
    }
    QString regFile(const QString &app) const
    {
        return dataHome() + "/VeskLib/uninstall/" + app + ".uninstall";
    }

    Run run(const QString &program, const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("HOME", home());
        env.insert("XDG_DATA_HOME", dataHome());
        env.insert("XDG_CONFIG_HOME", tmp->filePath("config"));
        env.insert("XDG_RUNTIME_DIR", tmp->filePath("runtime"));
        env.remove("XDG_DESKTOP_DIR");
        env.insert("LANG", "C.UTF-8");
        QProcess p;
        p.setProcessEnvironment(env);
        // The texts compared are the Chinese ones, whatever the system's language.
        const bool speaks =
            !program.endsWith("/mkpackage") && !args.contains("--help") && !args.contains("--lang");
        p.start(program, speaks ? args + QStringList{"--lang", "zh"} : args);
        Run r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // An application folder "src/<name>/App" with a program that writes its arguments to
    // "ran.txt", a licence, nested files, a relative link and a file with unusual mode bits.
    QString makeApp(const QString &name, const QMap<QString, QByteArray> &extra = {})
    {
        const QString dir = tmp->filePath("src/" + name + "/App");
        const QByteArray program =
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n")
                .arg(tmp->filePath("ran.txt"))
                .toUtf8();
        if (!writeExecutable(dir + "/App", program) ||
            !writeTree(dir, {{"LICENSE.txt", "DEMO LICENCE\n"},
                             {"lib/deep/data.bin", QByteArray(3000, 'd')},
                             {QStringLiteral("文档/说明.txt"), "readme"},
                             {"lib/data-link", "<link>deep/data.bin"}}) ||
            !QFile::setPermissions(dir + "/lib/deep/data.bin",
                                   QFile::ReadOwner | QFile::WriteOwner) ||
            !writeTree(dir, extra))
            QTest::qFail("cannot write the application", __FILE__, __LINE__);
        return dir;
    }
    QString package(const QString &app, const QStringList &extraArgs = {"--license", "LICENSE"})
    {
        QStringList args;
        for (const QString &a : extraArgs)
            args << (a == "LICENSE" ? app + "/LICENSE.txt" : a);
        const QString pkg = QFileInfo(app).path() + "/pkg";
        const Run r = run(VESK_BIN_DIR "/mkpackage", args + QStringList{app, pkg});
        if (r.code != 0)
            qWarning("mkpackage: %s", qPrintable(r.err));
        return pkg;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        for (const char *d : {"home", "data", "config", "runtime"})
            QVERIFY(QDir().mkpath(tmp->filePath(d)));
        QVERIFY(QFile::setPermissions(tmp->filePath("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void cleanup()
    {
        delete tmp;
        tmp = nullptr;
    }

    void installsWithoutDisplay()
    {
        const QString app = makeApp("v1");
        const QString pkg = package(app, {"--license", "LICENSE", "--display-name",
                                          QStringLiteral("演示程序"), "--reg-text1", "1.0"});
        QVERIFY(QFileInfo(pkg + "/uninstall").isExecutable());
        const QString dir = tmp->filePath("Programs");
        const Run r = run(pkg + "/Pavane",
                          {"--target", dir, "--accept-licence", "--shortcuts", "desktop,menu"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const QString target = dir + "/App";
        QVERIFY2(r.out.contains(QStringLiteral("安装：%1/lib/deep/data.bin 成功\n").arg(target)),
                 qPrintable(r.out));
        QVERIFY(r.out.endsWith(QStringLiteral("演示程序 已安装到 %1\n").arg(target)));

        // The installed folder is the application folder plus the uninstaller and its record.
        QMap<QString, QString> expected = describeTree(app);
        expected.insert("uninstall", describeTree(pkg).value("uninstall"));
        QMap<QString, QString> installed = describeTree(target);
        QVERIFY(installed.contains("uninstall.dat"));
        installed.remove("uninstall.dat");
        QCOMPARE(installed, expected);
        if (!QStandardPaths::findExecutable("diff").isEmpty()) {
            QProcess diff;
            diff.start("diff", {"-r", "--no-dereference", app, target});
            QVERIFY(diff.waitForFinished(30000));
            QCOMPARE(
                QString::fromUtf8(diff.readAllStandardOutput()),
                QStringLiteral("Only in %1: uninstall\nOnly in %1: uninstall.dat\n").arg(target));
        }

        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(target + "/uninstall.dat", u));
        QCOMPARE(u.appName, QString("App"));
        QCOMPARE(u.installPath, target);
        QCOMPARE(u.desktopShortcut, desktopFile(QStringLiteral("演示程序")));
        QCOMPARE(u.startMenuShortcut, menuFile(QStringLiteral("演示程序")));
        QStringList listed;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!it.value().startsWith("dir"))
                listed << target + "/" + it.key();
        }
        QStringList recorded = u.installedFiles;
        std::sort(listed.begin(), listed.end());
        std::sort(recorded.begin(), recorded.end());
        QCOMPARE(recorded, listed);
        for (const QString &launcher : {u.desktopShortcut, u.startMenuShortcut})
            QVERIFY2(readText(launcher).contains("Exec=" + target + "/App\n"),
                     qPrintable(launcher));

        IID::UnstallRegConfig c;
        QVERIFY(IID::regConfigFromText(readText(regFile("App")), c));
        QCOMPARE(c.installPath, target);
        QCOMPARE(c.uninstallPath, target + "/uninstall");
        QVERIFY(QFileInfo(c.uninstallPath).isExecutable());
        QCOMPARE(c.regText1, QString("1.0"));
        QVERIFY(c.sizeKB > 0);
    }

    // A relative --target is taken from the current folder; the application's folder is
    // appended once, as in the window.
    void targetFollowsThePathRule_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("installed");
        QTest::newRow("folder") << "Programs"
                                << "Programs/App";
        QTest::newRow("already ends in the name") << "Programs/App/"
                                                  << "Programs/App";
        QTest::newRow("doubled separators") << "Programs//x"
                                            << "Programs/x/App";
    }
    void targetFollowsThePathRule()
    {
        QFETCH(QString, given);
        QFETCH(QString, installed);
        const QString pkg = package(makeApp("v1"), {});
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(tmp->path());
        const Run r = run(pkg + "/Pavane", {"--target", given});
        QDir::setCurrent(cwd);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(QFileInfo(tmp->filePath(installed + "/App")).isExecutable());
        QVERIFY(QFileInfo(tmp->filePath(installed + "/uninstall.dat")).isFile());
    }

    // "~" is the home folder, as in install.dat; a folder inside the package or the home
    // folder itself (a home named like the application) is never installed into.
    void targetThatIsRefusedOrExpanded_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("installed"); // under home(); empty: refused
        QTest::newRow("~/Apps") << "~/Apps"
                                << "Apps/App";
        QTest::newRow("~") << "~"
                           << "App";
        QTest::newRow("inside the package") << "sub"
                                            << "";
        QTest::newRow("the package's own folder below") << "./lib"
                                                        << "";
    }
    void targetThatIsRefusedOrExpanded()
    {
        QFETCH(QString, given);
        QFETCH(QString, installed);
        const QString pkg = package(makeApp("v1"), {});
        const QMap<QString, QString> before = describeTree(pkg);
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(pkg);
        const Run r = run(pkg + "/Pavane", {"--target", given});
        QDir::setCurrent(cwd);
        if (installed.isEmpty()) {
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.contains(QStringLiteral("位于安装包的文件夹之内")), qPrintable(r.err));
            QCOMPARE(describeTree(pkg), before);
        } else {
            QVERIFY2(r.code == 0, qPrintable(r.err));
            QVERIFY(QFileInfo(home() + "/" + installed + "/App").isExecutable());
        }
    }

    void homeNamedLikeTheApplication()
    {
        const QString pkg = package(makeApp("v1"), {});
        QVERIFY(writeFile(tmp->filePath("App/notes.txt"), "mine"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QProcess p;
        env.insert("HOME", tmp->filePath("App"));
        env.insert("XDG_DATA_HOME", dataHome());
        env.remove("DISPLAY");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(pkg + "/Pavane",
                {"--target", tmp->path(), "--existing", "overwrite", "--lang", "zh"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("主目录")));
        QCOMPARE(QDir(tmp->filePath("App"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"notes.txt"});
    }

    void refusesWithoutAcceptedLicence()
    {
        const QString pkg = package(makeApp("v1"));
        const QString dir = tmp->filePath("Programs");
        const Run r = run(pkg + "/Pavane", {"--target", dir, "--shortcuts", "desktop"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("--accept-licence") && r.err.contains(pkg + "/LICENSE.txt"),
                 qPrintable(r.err));
        QVERIFY(!present(dir));
        QVERIFY(!present(regFile("App")));
        QVERIFY(!present(home() + "/Desktop"));
        // The British and the American spelling are both accepted.
        QCOMPARE(run(pkg + "/Pavane", {"--target", dir, "--accept-license"}).code, 0);
    }

    void badCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("taskbar shortcut")
            << QStringList{"--target", "T", "--shortcuts", "desktop,taskbar"} << "taskbar";
        QTest::newRow("unknown mode")
            << QStringList{"--target", "T", "--existing", "merge"} << "merge";
        QTest::newRow("no target") << QStringList{"--accept-licence"} << "--target";
        QTest::newRow("stray argument") << QStringList{"--target", "T", "extra"} << "extra";
        QTest::newRow("unknown option") << QStringList{"--target", "T", "--quiet"} << "quiet";
    }
    void badCommandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const QString pkg = package(makeApp("v1"), {});
        args.replaceInStrings(QRegularExpression("^T$"), tmp->filePath("T"));
        const Run r = run(pkg + "/Pavane", args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(!present(tmp->filePath("T")));
    }

    void invalidPackage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("says");
        QTest::newRow("no install.dat") << "missing" << QStringLiteral("找不到 install.dat");
        QTest::newRow("damaged install.dat")
            << "garbage" << QStringLiteral("install.dat 无法读取或内容有误");
        QTest::newRow("link out of the package")
            << "link" << QStringLiteral("指向安装包之外的链接");
    }
    void invalidPackage()
    {
        QFETCH(QString, damage);
        QFETCH(QString, says);
        const QString pkg = package(makeApp("v1"), {});
        if (damage == "missing")
            QVERIFY(QFile::remove(pkg + "/install.dat"));
        else if (damage == "garbage")
            QVERIFY(writeFile(pkg + "/install.dat", "not a description\n"));
        else
            QVERIFY(QFile::link("/etc", pkg + "/lib/etc"));
        const QString dir = tmp->filePath("Programs");
        const Run r = run(pkg + "/Pavane", {"--target", dir, "--accept-licence"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(!present(dir));
    }

    // An earlier installation in the target: fail (the default) leaves it, overwrite installs
    // over it, clean removes what it recorded first and refuses when the user added files.
    void existingInstallation_data()
    {
        QTest::addColumn<QStringList>("mode");
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        QTest::newRow("default") << QStringList() << false << 1 << "--existing overwrite";
        QTest::newRow("fail") << QStringList{"--existing", "fail"} << false << 1
                              << QStringLiteral("不为空");
        QTest::newRow("overwrite") << QStringList{"--existing", "overwrite"} << true << 0 << "";
        QTest::newRow("clean") << QStringList{"--existing", "clean"} << false << 0 << "";
        QTest::newRow("clean, user's file there")
            << QStringList{"--existing", "clean"} << true << 1
            << QStringLiteral("以下文件将保留，可以选择覆盖安装：\nmine.txt");
    }
    void existingInstallation()
    {
        QFETCH(QStringList, mode);
        QFETCH(bool, userFile);
        QFETCH(int, code);
        QFETCH(QString, says);
        const QString dir = tmp->filePath("Programs");
        const QString target = dir + "/App";
        const QString v1 = package(makeApp("v1", {{"old.txt", "old"}}), {});
        QCOMPARE(run(v1 + "/Pavane", {"--target", dir}).code, 0);
        if (userFile)
            QVERIFY(writeFile(target + "/mine.txt", "mine"));
        const QString v2 = package(makeApp("v2", {{"new.txt", "new"}}), {});
        const QMap<QString, QString> before = describeTree(target);

        const Run r = run(v2 + "/Pavane", QStringList{"--target", dir} + mode);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        const QString chosen = mode.value(1, "fail");
        if (code != 0) {
            QCOMPARE(describeTree(target), before);
        } else {
            QCOMPARE(readText(target + "/new.txt"), QString("new"));
            QCOMPARE(present(target + "/old.txt"), chosen == "overwrite");
            QCOMPARE(present(target + "/mine.txt"), userFile);
            IID::UninstallData u;
            QVERIFY(IID::LoadUninstallData(target + "/uninstall.dat", u));
            QVERIFY(u.installedFiles.contains(target + "/new.txt"));
            // A file only the earlier version brought stays recorded while it stays.
            QCOMPARE(u.installedFiles.contains(target + "/old.txt"), chosen == "overwrite");
            QVERIFY(r.out.contains(chosen == "clean"
                                       ? QStringLiteral("已清空此前的安装：%1").arg(target)
                                       : QStringLiteral("覆盖安装：%1").arg(target)));
        }
    }

    // An installation stopped part-way (its record marked as not complete, a file under its
    // temporary name) is finished by the next run, even with the default --existing fail.
    void unfinishedInstallationIsFinished()
    {
        const QString dir = tmp->filePath("Programs");
        const QString target = dir + "/App";
        const QString pkg = package(makeApp("v1"), {});
        IID::UninstallData journal;
        journal.appName = "App";
        journal.installPath = target;
        journal.complete = false;
        journal.installedFiles << target + "/App" << target + "/LICENSE.txt";
        QVERIFY(writeFile(target + "/App", "part of the"));
        QVERIFY(writeFile(target + "/.LICENSE.txt.pavane-new", "DEMO"));
        QVERIFY(IID::SaveUninstallData(target + "/uninstall.dat", journal));

        const Run r = run(pkg + "/Pavane", {"--target", dir});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("继续此前未完成的安装：%1").arg(target)));
        QCOMPARE(readFile(target + "/App"), readFile(pkg + "/App"));
        QCOMPARE(readText(target + "/LICENSE.txt"), QString("DEMO LICENCE\n"));
        QVERIFY(!present(target + "/.LICENSE.txt.pavane-new"));
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(target + "/uninstall.dat", u));
        QVERIFY(u.complete);
    }

    // In English every failure says why in English: no Chinese text of the kit inside it.
    void failuresInEnglish_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("says");
        QTest::newRow("a file in the way") << "file"
                                           << "Cannot create the install folder";
        QTest::newRow("a link at uninstall.dat") << "record"
                                                 << "Cannot write the install record";
    }
    void failuresInEnglish()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, says);
        const QString pkg = package(makeApp("v1"), {});
        QString dir = tmp->filePath("Programs");
        if (blocker == "file") {
            QVERIFY(writeFile(tmp->filePath("plain"), "a file"));
            dir = tmp->filePath("plain/sub");
        } else {
            QVERIFY(writeFile(tmp->filePath("precious.txt"), "precious"));
            QVERIFY(writeLink(tmp->filePath("precious.txt"), dir + "/App/uninstall.dat"));
        }
        const Run r =
            run(pkg + "/Pavane", {"--target", dir, "--existing", "overwrite", "--lang", "en"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        static const QRegularExpression cjk(
            QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        QVERIFY2(!r.err.contains(cjk), qPrintable(r.err));
        QVERIFY2(!r.out.contains(cjk), qPrintable(r.out));
        if (blocker == "record")
            QCOMPARE(readText(tmp->filePath("precious.txt")), QString("precious"));
    }

    void runStartsTheProgram()
    {
        const QString pkg = package(makeApp("v1"), {"--run-argument", "--first-run"});
        const Run r = run(pkg + "/Pavane", {"--target", tmp->filePath("Programs"), "--run"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QTRY_COMPARE(readText(tmp->filePath("ran.txt")), QString("1\n--first-run\n"));
    }

    // The uninstaller removes exactly what the record lists and its own traces, keeps what the
    // user added (and says so) and a launcher that now starts something else.
    void uninstallQuiet_data()
    {
        QTest::addColumn<bool>("userFiles");
        QTest::newRow("nothing added") << false;
        QTest::newRow("user's files added") << true;
    }
    void uninstallQuiet()
    {
        QFETCH(bool, userFiles);
        const QString dir = tmp->filePath("Programs");
        const QString target = dir + "/App";
        const QString pkg = package(makeApp("v1"), {"--display-name", "Demo"});
        QCOMPARE(run(pkg + "/Pavane", {"--target", dir, "--shortcuts", "desktop,menu"}).code, 0);
        // A record entry outside the folder is never followed.
        const QString outside = tmp->filePath("outside.txt");
        QVERIFY(writeFile(outside, "not ours"));
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(target + "/uninstall.dat", u));
        u.installedFiles << outside << target + "/../../outside.txt";
        QVERIFY(IID::SaveUninstallData(target + "/uninstall.dat", u));
        if (userFiles) {
            QVERIFY(writeFile(target + "/lib/deep/mine.txt", "mine"));
            QVERIFY(writeFile(target + "/notes.txt", "notes"));
            // The menu entry now starts another program: it is the user's now.
            QVERIFY(
                writeFile(u.startMenuShortcut,
                          "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other\n"));
        }

        const Run r = run(target + "/uninstall", {"--quiet"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY(r.out.endsWith("Demo 已卸载。\n"));
        QVERIFY(r.out.contains(QStringLiteral("已删除：%1/App\n").arg(target)));
        QVERIFY(!present(regFile("App")));
        QVERIFY(!present(u.desktopShortcut));
        QVERIFY(r.out.contains(QStringLiteral("已删除卸载登记：%1\n").arg(regFile("App"))));
        QCOMPARE(readText(outside), QString("not ours"));
        if (!userFiles) {
            // Everything went, the uninstaller and the folder included.
            QVERIFY(!present(target));
            QVERIFY(present(dir));
            QVERIFY(!present(u.startMenuShortcut));
            QVERIFY(!r.out.contains(QStringLiteral("保留")));
        } else {
            QCOMPARE(describeTree(target).keys(),
                     (QStringList{"lib", "lib/deep", "lib/deep/mine.txt", "notes.txt"}));
            QVERIFY(r.out.contains(
                QStringLiteral("保留（不是安装的文件）：%1/lib/deep/mine.txt\n").arg(target)));
            QVERIFY(r.out.contains(
                QStringLiteral("保留（不是安装的文件）：%1/notes.txt\n").arg(target)));
            QVERIFY(present(u.startMenuShortcut));
            QVERIFY(r.out.contains(QStringLiteral("保留快捷方式：%1").arg(u.startMenuShortcut)));
        }
    }

    // A record that cannot be trusted removes nothing at all.
    // Installed through a linked folder (~/Apps -> /disk/apps): the uninstaller, which runs
    // from the folder itself, removes every file and both launchers and only then the record.
    void uninstallLinkedInstallPath()
    {
        QVERIFY(QDir().mkpath(tmp->filePath("disk/apps")));
        QVERIFY(writeLink(tmp->filePath("disk/apps"), home() + "/Apps"));
        const QString pkg = package(makeApp("v1"), {"--display-name", "Demo"});
        const Run installed =
            run(pkg + "/Pavane", {"--target", home() + "/Apps", "--shortcuts", "desktop,menu"});
        QVERIFY2(installed.code == 0, qPrintable(installed.err));
        IID::UninstallData u;
        QVERIFY(IID::LoadUninstallData(home() + "/Apps/App/uninstall.dat", u));
        QCOMPARE(u.installPath, home() + "/Apps/App");
        QVERIFY(present(u.desktopShortcut));
        QVERIFY(present(u.startMenuShortcut));

        const QString real = tmp->filePath("disk/apps/App");
        const Run r = run(real + "/uninstall", {"--quiet"});
        QVERIFY2(r.code == 0, qPrintable(r.err + r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("保留")), qPrintable(r.out));
        QVERIFY(!present(real));
        QVERIFY(!present(u.desktopShortcut));
        QVERIFY(!present(u.startMenuShortcut));
        QVERIFY(!present(regFile("App")));
    }

    void uninstallRefuses_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing record") << "missing" << QStringLiteral("找不到卸载记录");
        QTest::newRow("damaged record") << "garbage" << QStringLiteral("已损坏或无法读取");
        QTest::newRow("truncated record") << "truncated" << QStringLiteral("已损坏或无法读取");
        QTest::newRow("record of another folder") << "moved" << QStringLiteral("属于安装在");
    }
    void uninstallRefuses()
    {
        QFETCH(QString, damage);
        QFETCH(QString, says);
        const QString dir = tmp->filePath("Programs");
        QString target = dir + "/App";
        const QString pkg = package(makeApp("v1"), {});
        QCOMPARE(run(pkg + "/Pavane", {"--target", dir, "--shortcuts", "desktop"}).code, 0);
        const QString record = target + "/uninstall.dat";
        if (damage == "missing") {
            QVERIFY(QFile::remove(record));
        } else if (damage == "garbage") {
            QVERIFY(writeFile(record, "garbage\n"));
        } else if (damage == "truncated") {
            QVERIFY(writeFile(record, "[UninstallData]\nappName=\n"));
        } else {
            QVERIFY(QDir().rename(target, dir + "/Moved"));
            target = dir + "/Moved";
        }
        const QMap<QString, QString> before = describeTree(target);
        const Run r = run(target + "/uninstall", {"--quiet"});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(says) && r.err.contains(QStringLiteral("未删除任何文件")),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(describeTree(target), before);
        QVERIFY(present(regFile("App")));
        QVERIFY(present(desktopFile("App")));
    }

    // A listed file that cannot be removed keeps the record, the registration and the
    // uninstaller, so that a second run can finish.
    void uninstallPartlyFailedCanRunAgain()
    {
        const QString dir = tmp->filePath("Programs");
        const QString target = dir + "/App";
        const QString pkg = package(makeApp("v1"), {});
        QCOMPARE(run(pkg + "/Pavane", {"--target", dir}).code, 0);
        // lib now leads out of the folder: what the record lists under it is not removed.
        const QString elsewhere = tmp->filePath("elsewhere");
        QVERIFY(QDir().rename(target + "/lib", elsewhere));
        QVERIFY(QFile::link(elsewhere, target + "/lib"));
        Run r = run(target + "/uninstall", {"--quiet"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(target + "/lib/deep/data.bin"), qPrintable(r.err));
        QVERIFY(QFileInfo(elsewhere + "/deep/data.bin").isFile());
        QVERIFY(present(target + "/uninstall.dat") && present(target + "/uninstall"));
        QVERIFY(present(regFile("App")));
        QVERIFY(!present(target + "/App"));
        // In English the reason reads in English, in half-width brackets.
        r = run(target + "/uninstall", {"--quiet", "--lang", "en"});
        QCOMPARE(r.code, 1);
        static const QRegularExpression cjk(
            QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
        QVERIFY2(!r.err.contains(cjk), qPrintable(r.err));
        QVERIFY2(r.err.contains(target + "/lib/deep/data.bin ("), qPrintable(r.err));
        // The link is put back as a folder: the second run finishes.
        QVERIFY(QFile::remove(target + "/lib"));
        QVERIFY(QDir().rename(elsewhere, target + "/lib"));
        r = run(target + "/uninstall", {"--quiet"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(!present(target));
        QVERIFY(!present(regFile("App")));
    }

    void uninstallWithoutDisplay()
    {
        const Run r = run(VESK_BIN_DIR "/uninstall", {"--help"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("--quiet"));
        const Run bad = run(VESK_BIN_DIR "/uninstall", {"--quite"});
        QCOMPARE(bad.code, 2);
        QVERIFY(bad.err.contains("--quite"));
        // The window needs a display; without one it points at --quiet and removes nothing.
        const QString pkg = package(makeApp("v1"), {});
        QCOMPARE(run(pkg + "/Pavane", {"--target", tmp->filePath("Programs")}).code, 0);
        const Run window = run(tmp->filePath("Programs/App/uninstall"), {});
        QCOMPARE(window.code, 2);
        QVERIFY2(window.err.contains("--quiet"), qPrintable(window.err));
        QVERIFY(present(tmp->filePath("Programs/App/App")));
    }
};

QTEST_GUILESS_MAIN(TstUnattended)
#include "tst_unattended.moc"
