// The upgrade apply without the window: good and bad packages and folders, with real 7z.
#include "q7zip.h"
#include "testfiles.h"
#include "testtools.h"
#include "upgradeapply.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::snapshot;
using TestSupport::writeFile;
using TestSupport::writeTree;

namespace
{

const QByteArray kDelta = R"(<?xml version="1.0" encoding="UTF-8"?>
<DeltaInfo>
  <item state="mod" isFile="1" fileName="/bin/a.dll"/>
  <item state="add" isFile="1" fileName="bin/b.dll"/>
  <item state="del" isFile="1" fileName="old.txt"/>
  <item state="add" isFile="1" fileName="../outside.txt"/>
</DeltaInfo>
)";

} // namespace

class TestUpgradeApply : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_root = nullptr;
    QString m_sevenZip;
    QString m_appDir;

    // A 7z package of the given files (relative name -> content) in the download folder.
    QString makePackage(const QString &name, const QMap<QString, QByteArray> &files,
                        const QString &password = QString())
    {
        const QString stage = m_root->filePath("stage");
        QDir(stage).removeRecursively();
        if (!writeTree(stage, files))
            return QString();
        Q7Zip zip(nullptr);
        zip.set7ZipExePath(m_sevenZip);
        const QString archive = m_appDir + "/UpdatePackage/" + name;
        zip.setArchiveFilePath(archive);
        if (!zip.create(stage, QDir(stage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                        password))
            return QString();
        return archive;
    }

    UpgradeApply::Request request(const QString &archive)
    {
        UpgradeApply::Request r;
        r.archive = archive;
        r.version = "2.0";
        r.appDir = m_appDir;
        r.sevenZip = m_sevenZip;
        r.dataDir = m_root->filePath("data");
        r.writable = [](const QString &) { return true; };
        return r;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_sevenZip = TestSupport::sevenZipProgram();
        QVERIFY2(!m_sevenZip.isEmpty(), "7z (p7zip-full) is needed");
    }
    void init()
    {
        m_root = new QTemporaryDir;
        QVERIFY(m_root->isValid());
        m_appDir = m_root->filePath("Tool");
        QVERIFY(writeFile(m_appDir + "/Tool", "program 1.0"));
        QVERIFY(writeFile(m_appDir + "/bin/a.dll", "old a"));
        QVERIFY(writeFile(m_appDir + "/old.txt", "old"));
    }
    void cleanup() { delete m_root; }

    void extractFolder_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("folder");
        QTest::newRow("with a suffix") << "/d/Tool_2.0_upgrade.7z"
                                       << "/d/Tool_2.0_upgrade";
        QTest::newRow("without a suffix") << "/d/package"
                                          << "/d/package_files";
        QTest::newRow("only a suffix") << "/d/.7z"
                                       << "/d/.7z_files";
    }
    void extractFolder()
    {
        QFETCH(QString, archive);
        QFETCH(QString, folder);
        QCOMPARE(UpgradeApply::extractFolder(archive), folder);
    }

    void appliesIntoANewFolder()
    {
        const QString pkg = makePackage(
            "Tool_2.0_upgrade.7z",
            {{"bin/a.dll", "new a"}, {"bin/b.dll", "new b"}, {"DeltaInfo.xml", kDelta}}, "pw");
        QVERIFY(!pkg.isEmpty());
        const QMap<QString, QByteArray> before = snapshot(m_appDir);
        UpgradeApply::Request r = request(pkg);
        r.password = "pw";
        QList<QPair<int, int>> steps;
        const UpgradeApply::Result result =
            UpgradeApply::run(r, [&steps](UpgradeApply::Step step, int percent) {
                steps << qMakePair(int(step), percent);
            });
        QVERIFY2(result.ok(), qPrintable(result.errorText));
        QVERIFY(result.errorText.isEmpty());
        const QString upgradeDir = m_appDir + "_2.0";
        QCOMPARE(result.upgradeDir, upgradeDir);
        QVERIFY(result.besideApp);
        QCOMPARE(result.report.total, 4);
        QCOMPARE(result.report.applied, 3);
        QCOMPARE(result.report.refused, QStringList{"../outside.txt"});

        QFile a(upgradeDir + "/bin/a.dll");
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("new a"));
        QVERIFY(QFileInfo(upgradeDir + "/bin/b.dll").isFile());
        QVERIFY(QFileInfo(upgradeDir + "/Tool").isFile());
        QVERIFY(!QFileInfo::exists(upgradeDir + "/old.txt"));
        // Neither the downloads nor anything outside are part of the new version.
        QVERIFY(!QFileInfo::exists(upgradeDir + "/UpdatePackage"));
        QVERIFY(!QFileInfo::exists(m_root->filePath("outside.txt")));

        QMap<QString, QByteArray> after = snapshot(m_appDir);
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith("UpdatePackage") ? after.erase(it) : std::next(it);
        QMap<QString, QByteArray> expected = before;
        for (auto it = expected.begin(); it != expected.end();)
            it = it.key().startsWith("UpdatePackage") ? expected.erase(it) : std::next(it);
        QCOMPARE(after, expected);

        // Each step announced in order, then one report before each entry.
        const QList<QPair<int, int>> expectedSteps{
            {UpgradeApply::Unpacking, 0}, {UpgradeApply::Copying, 0},
            {UpgradeApply::Applying, 0},  {UpgradeApply::Applying, 0},
            {UpgradeApply::Applying, 25}, {UpgradeApply::Applying, 50},
            {UpgradeApply::Applying, 75}};
        QCOMPARE(steps, expectedSteps);
    }

    void leftoversAndSpace()
    {
        const QString pkg = makePackage(
            "Tool_2.0_upgrade.7z",
            {{"bin/a.dll", "new a"}, {"bin/b.dll", "new b"}, {"DeltaInfo.xml", kDelta}});
        QVERIFY(!pkg.isEmpty());
        // A run killed while building left its hidden folder; a name of someone else's that
        // only looks alike stays.
        const QString leftover = m_root->filePath(".Tool_2.0.partial-Ab12Cd");
        QVERIFY(writeFile(leftover + "/bin/big.bin", QByteArray(8192, 'x')));
        const QString notOurs = m_root->filePath(".Tool_2.0.partial-notours");
        QVERIFY(writeFile(notOurs + "/keep.txt", "keep"));

        // Too little room for a copy of the application: refused before anything is written.
        UpgradeApply::Request r = request(pkg);
        QStringList asked;
        r.freeSpace = [&asked](const QString &path) {
            asked << path;
            return qint64(10);
        };
        UpgradeApply::Result result = UpgradeApply::run(r);
        QCOMPARE(int(result.error), int(UpgradeApply::NoSpace));
        QVERIFY2(result.errorText.startsWith("磁盘空间不足："), qPrintable(result.errorText));
        QVERIFY(!asked.isEmpty());
        QVERIFY(!QFileInfo::exists(m_appDir + "_2.0"));
        QVERIFY(!QFileInfo::exists(leftover));

        r.freeSpace = [](const QString &) { return qint64(1) << 40; };
        result = UpgradeApply::run(r);
        QVERIFY2(result.ok(), qPrintable(result.errorText));
        QCOMPARE(QDir(m_root->path())
                     .entryList({".Tool_2.0.partial-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList{".Tool_2.0.partial-notours"});
        QVERIFY(QFileInfo(notOurs + "/keep.txt").isFile());
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text"); // part of the error text
        QTest::newRow("no 7z") << "no7z" << int(UpgradeApply::NoSevenZip) << "7z";
        QTest::newRow("package missing")
            << "missing" << int(UpgradeApply::ExtractFailed) << "无法解压文件。\n";
        QTest::newRow("not an archive")
            << "garbage" << int(UpgradeApply::ExtractFailed) << "无法解压文件。\n";
        QTest::newRow("wrong password")
            << "password" << int(UpgradeApply::ExtractFailed) << "无法解压文件。\n";
        QTest::newRow("no DeltaInfo.xml")
            << "nodelta" << int(UpgradeApply::NoDeltaInfo) << "DeltaInfo.xml";
        QTest::newRow("DeltaInfo.xml not XML")
            << "badxml" << int(UpgradeApply::DeltaInfoUnreadable) << "DeltaInfo.xml";
        QTest::newRow("application folder missing")
            << "noapp" << int(UpgradeApply::CopyFailed) << "无法复制程序目录到：";
        QTest::newRow("a file where the new version goes")
            << "fileThere" << int(UpgradeApply::CommitFailed) << "目标位置已有同名文件";
    }
    void refusesBadInput()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, text);
        const QMap<QString, QByteArray> good{
            {"bin/a.dll", "new a"}, {"bin/b.dll", "new b"}, {"DeltaInfo.xml", kDelta}};
        QString pkg;
        if (kind == "missing") {
            pkg = m_appDir + "/UpdatePackage/Tool_2.0_upgrade.7z";
        } else if (kind == "garbage") {
            pkg = m_appDir + "/UpdatePackage/Tool_2.0_upgrade.7z";
            QVERIFY(writeFile(pkg, QByteArray(4096, 'x')));
        } else if (kind == "nodelta") {
            pkg = makePackage("Tool_2.0_upgrade.7z", {{"bin/a.dll", "new a"}});
        } else if (kind == "badxml") {
            pkg = makePackage("Tool_2.0_upgrade.7z",
                              {{"bin/a.dll", "new a"}, {"DeltaInfo.xml", "<DeltaInfo><item"}});
        } else {
            pkg = makePackage("Tool_2.0_upgrade.7z", good, kind == "password" ? "right" : "");
        }
        QVERIFY(!pkg.isEmpty());
        UpgradeApply::Request r = request(pkg);
        if (kind == "no7z")
            r.sevenZip.clear();
        if (kind == "password")
            r.password = "wrong";
        if (kind == "noapp")
            r.appDir = m_root->filePath("Gone");
        const QString upgradeDir = r.appDir + "_2.0";
        if (kind == "fileThere")
            QVERIFY(writeFile(upgradeDir, "not a folder"));
        const QMap<QString, QByteArray> before = snapshot(m_appDir);

        const UpgradeApply::Result result = UpgradeApply::run(r);
        QVERIFY(!result.ok());
        QCOMPARE(int(result.error), error);
        QVERIFY2(result.errorText.contains(text), qPrintable(result.errorText));
        QCOMPARE(result.isUnpackError(), error <= UpgradeApply::DeltaInfoUnreadable);

        // Nothing that looks like the new version, no half-built folder beside it, and the
        // application as it was (its download folder aside).
        if (kind == "fileThere") {
            QFile f(upgradeDir);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("not a folder"));
        } else {
            QVERIFY(!QFileInfo::exists(upgradeDir));
        }
        QCOMPARE(QDir(m_root->path()).entryList({"*.partial-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
        QMap<QString, QByteArray> after = snapshot(m_appDir);
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith("UpdatePackage/Tool_2.0_upgrade/") ? after.erase(it)
                                                                        : std::next(it);
        after.remove("UpdatePackage/Tool_2.0_upgrade");
        QCOMPARE(after, before);
    }
};

QTEST_GUILESS_MAIN(TestUpgradeApply)
#include "tst_upgradeapply.moc"
