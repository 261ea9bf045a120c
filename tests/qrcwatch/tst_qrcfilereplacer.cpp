#include "qrcfileclipboard.h"
#include "qrcfilereplacer.h"
#include "testfiles.h"
#include "veskdialogseam.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QtTest>

using namespace TestSupport;

class TestQrcFileReplacer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replace_data();
    void replace();
    void keepTwiceFailsSecondBackup();
    void deleteFailureStopsBeforeCopy();
    void keepDeleteFailureKeepsBackup();
    void sameFileKeepsContent();
    void longNameReplacedInPlace();
    void noDesktopNoBackup();

    void clipboardFormats();

private:
    QString path(const QString &rel) const { return m_dir->path() + "/" + rel; }
    QString backup(const QString &name) const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
               "/FDX/QRCBackup/" + name;
    }
    QrcFileReplacer::Result run(const QString &old, QStringList *log)
    {
        return QrcFileReplacer::replaceFile(nullptr, old,
                                            [log](const QString &line) { *log << line; });
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestQrcFileReplacer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The backup goes to the desktop; never let a test write to a real one.
    QVERIFY(qEnvironmentVariable("HOME").contains("vesk-test"));
}

void TestQrcFileReplacer::init()
{
    VeskDialogSeam::clear();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir().mkpath(path("resource/image")));
    QVERIFY(writeFile(path("resource/image/a.png"), "old"));
    QVERIFY(writeFile(path("b.PNG"), "new"));
    QVERIFY(writeFile(path("c.jpg"), "jpeg"));
}

void TestQrcFileReplacer::cleanup()
{
    QProcess::execute("chattr", {"-i", path("resource/image")});
    QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/FDX")
        .removeRecursively();
    m_dir.reset();
}

void TestQrcFileReplacer::replace_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("backup");
    using R = QrcFileReplacer;
    const QStringList both = {"后缀错误", "处理原文件"};
    QTest::newRow("no file chosen") << "" << QVariantList() << QStringList() << int(R::Cancelled)
                                    << QStringList() << QByteArray("old") << QByteArray();
    QTest::newRow("suffix ignores case, delete")
        << "b.PNG" << QVariantList{0} << QStringList{"处理原文件"} << int(R::Replaced)
        << QStringList{"替换成功"} << QByteArray("new") << QByteArray();
    QTest::newRow("suffix ignores case, keep")
        << "b.PNG" << QVariantList{1} << QStringList{"处理原文件"} << int(R::Replaced)
        << QStringList{"替换成功"} << QByteArray("new") << QByteArray("old");
    QTest::newRow("other suffix, cancel")
        << "c.jpg" << QVariantList{1} << QStringList{"后缀错误"} << int(R::Cancelled)
        << QStringList() << QByteArray("old") << QByteArray();
    QTest::newRow("other suffix, box closed")
        << "c.jpg" << QVariantList{-1} << QStringList{"后缀错误"} << int(R::Cancelled)
        << QStringList() << QByteArray("old") << QByteArray();
    QTest::newRow("other suffix, continue, keep")
        << "c.jpg" << QVariantList{0, 1} << both << int(R::Replaced) << QStringList{"替换成功"}
        << QByteArray("jpeg") << QByteArray("old");
    QTest::newRow("three-way cancel")
        << "b.PNG" << QVariantList{2} << QStringList{"处理原文件"} << int(R::Cancelled)
        << QStringList() << QByteArray("old") << QByteArray();
    QTest::newRow("three-way closed")
        << "b.PNG" << QVariantList() << QStringList{"处理原文件"} << int(R::Cancelled)
        << QStringList() << QByteArray("old") << QByteArray();
    QTest::newRow("new file is a folder")
        << "resource" << QVariantList{0, 0} << both << int(R::CopyFailed) << QStringList{"替换失败"}
        << QByteArray("old") << QByteArray();
    QTest::newRow("new file is missing")
        << "gone.png" << QVariantList{1} << QStringList{"处理原文件"} << int(R::CopyFailed)
        << QStringList{"替换失败"} << QByteArray("old") << QByteArray("old");
}

void TestQrcFileReplacer::replace()
{
    QFETCH(QString, chosen);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, titles);
    QFETCH(int, result);
    QFETCH(QStringList, log);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, backup);
    VeskDialogSeam::pushAnswer(chosen.isEmpty() ? QString() : path(chosen));
    for (const QVariant &a : answers)
        VeskDialogSeam::pushAnswer(a);
    QStringList lines;
    QCOMPARE(int(run(path("resource/image/a.png"), &lines)), result);
    QCOMPARE(lines, log);
    QCOMPARE(readFile(path("resource/image/a.png")), content);
    QCOMPARE(QFile::exists(this->backup("a.png")), !backup.isEmpty());
    if (!backup.isEmpty())
        QCOMPARE(readFile(this->backup("a.png")), backup);

    const auto records = VeskDialogSeam::records();
    QCOMPARE(records.first().kind, QString("getOpenFileName"));
    QCOMPARE(records.first().title, QString("选择新文件进行替换"));
    QStringList asked;
    for (const auto &r : records.mid(1)) {
        QCOMPARE(r.kind, QString("questionText"));
        asked << r.title;
        if (r.title == "后缀错误") {
            QCOMPARE(r.text, QString("后缀不一致，是否继续？"));
            QCOMPARE(r.options, QStringList({"继续", "取消"}));
        } else {
            QCOMPARE(r.text, QString("是否保留原文件？"));
            QCOMPARE(r.options,
                     QStringList({"不保留，删除并替换", "保留，移动默认位置并替换", "取消"}));
        }
    }
    QCOMPARE(asked, titles);
    // Nothing is left behind beside the entry's file.
    QCOMPARE(QDir(path("resource/image")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"a.png"});
}

void TestQrcFileReplacer::keepTwiceFailsSecondBackup()
{
    QStringList lines;
    QCOMPARE(QrcFileReplacer::replaceWith(path("resource/image/a.png"), path("b.PNG"), true,
                                          [&](const QString &l) { lines << l; }),
             QrcFileReplacer::Replaced);
    QVERIFY(writeFile(path("d.png"), "third"));
    QCOMPARE(QrcFileReplacer::replaceWith(path("resource/image/a.png"), path("d.png"), true,
                                          [&](const QString &l) { lines << l; }),
             QrcFileReplacer::BackupFailed);
    QCOMPARE(lines, QStringList({"替换成功", "备份原文件失败"}));
    QCOMPARE(readFile(backup("a.png")), QByteArray("old"));
    QCOMPARE(readFile(path("resource/image/a.png")), QByteArray("new"));
}

void TestQrcFileReplacer::deleteFailureStopsBeforeCopy()
{
    // A folder in place of the entry's file cannot be deleted as a file, even by root.
    QVERIFY(QDir().mkpath(path("resource/image/dir.png/inner")));
    QStringList lines;
    QCOMPARE(QrcFileReplacer::replaceWith(path("resource/image/dir.png"), path("b.PNG"), false,
                                          [&](const QString &l) { lines << l; }),
             QrcFileReplacer::DeleteFailed);
    QCOMPARE(lines, QStringList{"删除原文件失败"});
    QVERIFY(QFileInfo(path("resource/image/dir.png/inner")).isDir());
    QCOMPARE(QDir(path("resource/image")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"a.png"});
    // Keeping needs a backup first, which a folder cannot give.
    lines.clear();
    QCOMPARE(QrcFileReplacer::replaceWith(path("resource/image/dir.png"), path("b.PNG"), true,
                                          [&](const QString &l) { lines << l; }),
             QrcFileReplacer::BackupFailed);
    QCOMPARE(lines, QStringList{"备份原文件失败"});
}

void TestQrcFileReplacer::keepDeleteFailureKeepsBackup()
{
    if (QProcess::execute("chattr", {"+i", path("resource/image")}) != 0)
        QSKIP("chattr +i is not available here");
    QStringList lines;
    const auto result = QrcFileReplacer::replaceWith(path("resource/image/a.png"), path("b.PNG"),
                                                     true, [&](const QString &l) { lines << l; });
    QProcess::execute("chattr", {"-i", path("resource/image")});
    QCOMPARE(result, QrcFileReplacer::DeleteFailed);
    QCOMPARE(lines, QStringList{"删除原文件失败"});
    QCOMPARE(readFile(path("resource/image/a.png")), QByteArray("old"));
    QCOMPARE(readFile(backup("a.png")), QByteArray("old"));
}

void TestQrcFileReplacer::sameFileKeepsContent()
{
    QStringList lines;
    QCOMPARE(QrcFileReplacer::replaceWith(path("resource/image/a.png"),
                                          path("resource/image/a.png"), false,
                                          [&](const QString &l) { lines << l; }),
             QrcFileReplacer::Replaced);
    QCOMPARE(readFile(path("resource/image/a.png")), QByteArray("old"));
}

void TestQrcFileReplacer::longNameReplacedInPlace()
{
    // A name near the length limit leaves no room for "." + name + a suffix beside it; the new
    // content is still staged in the same folder (never in the temporary folder, which may lie
    // on another file system, where no rename can reach the entry's file).
    const QString name = QString(246, QLatin1Char('x')) + ".png";
    QVERIFY(writeFile(path("resource/image/" + name), "old"));
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/qrcreplace-XXXXXX"));
    if (elsewhere.isValid())
        qputenv("TMPDIR", QFile::encodeName(elsewhere.path()));
    QStringList lines;
    const auto result = QrcFileReplacer::replaceWith(path("resource/image/" + name), path("b.PNG"),
                                                     false, [&](const QString &l) { lines << l; });
    qputenv("TMPDIR", tmpBefore);
    QCOMPARE(result, QrcFileReplacer::Replaced);
    QCOMPARE(lines, QStringList{"替换成功"});
    QCOMPARE(readFile(path("resource/image/" + name)), QByteArray("new"));
    QCOMPARE(QDir(path("resource/image")).entryList(QDir::Files | QDir::Hidden),
             QStringList({"a.png", name}));
}

void TestQrcFileReplacer::noDesktopNoBackup()
{
    // A regular file where the desktop folder should be: the backup cannot be made.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QVERIFY(QDir().mkpath(desktop));
    QVERIFY(writeFile(desktop + "/FDX", "not a folder"));
    QStringList lines;
    QCOMPARE(QrcFileReplacer::replaceWith(path("resource/image/a.png"), path("b.PNG"), true,
                                          [&](const QString &l) { lines << l; }),
             QrcFileReplacer::BackupFailed);
    QVERIFY(QFile::remove(desktop + "/FDX"));
    QCOMPARE(lines, QStringList{"备份原文件失败"});
    QCOMPARE(readFile(path("resource/image/a.png")), QByteArray("old"));
    QVERIFY(!QFile::exists("/QRCBackup/a.png"));
}

void TestQrcFileReplacer::clipboardFormats()
{
    const QString file = path("resource/image/my file#1.png");
    QVERIFY(writeFile(file, "x"));
    std::unique_ptr<QMimeData> mime(QrcFileClipboard::mimeDataForFiles({file}));
    QCOMPARE(mime->urls(), QList<QUrl>{QUrl::fromLocalFile(file)});
    QVERIFY(mime->urls().first().isLocalFile());
    QCOMPARE(mime->urls().first().toLocalFile(), file);
    const QByteArray uri = QUrl::fromLocalFile(file).toEncoded();
    QVERIFY(uri.startsWith("file:///"));
    QVERIFY(uri.contains("my%20file%231.png"));
    QCOMPARE(mime->data("text/uri-list"), uri + "\r\n");
    QCOMPARE(mime->data("x-special/gnome-copied-files"), "copy\n" + uri);
    QCOMPARE(mime->text(), file);

    QGuiApplication::clipboard()->setMimeData(QrcFileClipboard::mimeDataForFiles({file}));
    const QMimeData *onBoard = QGuiApplication::clipboard()->mimeData();
    QVERIFY(onBoard);
    QCOMPARE(onBoard->data("x-special/gnome-copied-files"), "copy\n" + uri);
    QCOMPARE(onBoard->urls(), QList<QUrl>{QUrl::fromLocalFile(file)});
}

QTEST_MAIN(TestQrcFileReplacer)
#include "tst_qrcfilereplacer.moc"
