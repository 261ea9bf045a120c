#include "filehelper.h"
#include "qglobalpath.h"
#include "veskhelper.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

class TstKitFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("lf") << "a\nb\n" << QStringList{"a\n", "b\n"};
        QTest::newRow("crlf, last without end") << "a\r\nb" << QStringList{"a\r\n", "b"};
        QTest::newRow("mixed") << "a\r\n\nb\n" << QStringList{"a\r\n", "\n", "b\n"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(FileHelper::splitLinesKeepEnds(text), lines);
        QCOMPARE(FileHelper::splitLinesKeepEnds(text).join(QString()), text);
    }

    void decodeKeepsEncoding()
    {
        const QString chinese = QStringLiteral("# 中文注释");
        QByteArray codec;
        QCOMPARE(FileHelper::decodeText(chinese.toUtf8(), &codec), chinese);
        QCOMPARE(codec, QByteArray("UTF-8"));
        const QByteArray gbk = FileHelper::encodeText(chinese, "GBK");
        QVERIFY(gbk != chinese.toUtf8());
        QCOMPARE(FileHelper::decodeText(gbk, &codec), chinese);
        QCOMPARE(FileHelper::encodeText(FileHelper::decodeText(gbk, &codec), codec), gbk);
    }

    // A NUL is data: the text after it is decoded too, and written back byte for byte.
    // A file that cannot be read is told from an empty one, with the reason.
    void readReportsWhy_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("readable");
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("under a file") << "empty/inside" << false;
    }
    void readReportsWhy()
    {
        QFETCH(QString, entry);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        QVERIFY(FileHelper::writeFileData(dir.filePath("empty"), QByteArray()));
        QVERIFY(QDir().mkpath(dir.filePath("folder")));
        const QString path = dir.filePath(entry);
        QString text = "stale";
        QString error;
        QCOMPARE(FileHelper::readFileDataText(path, &text, &error), readable);
        QVERIFY(text.isEmpty());
        QCOMPARE(error.isEmpty(), readable);
        if (!readable)
            QVERIFY2(error.startsWith(QString("无法读取文件：%1（").arg(path)), qPrintable(error));
        QStringList lines{"stale"};
        QCOMPARE(FileHelper::readFileTextList(path, &lines), readable);
        QVERIFY(lines.isEmpty());
    }

    void decodeKeepsNul_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("utf-8") << QByteArray("A\0B\n\xe4\xb8\xad\0\n", 9) << QByteArray("UTF-8");
        QTest::newRow("gbk") << QByteArray("A\0B\n\xd6\xd0\0\n", 8) << QByteArray("GBK");
    }
    void decodeKeepsNul()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codec);
        QTemporaryDir dir;
        const QString path = dir.filePath("nul.txt");
        QVERIFY(FileHelper::writeFileData(path, bytes));
        QByteArray used;
        const QString text = FileHelper::decodeText(bytes, &used);
        QCOMPARE(used, codec);
        QCOMPARE(text.size(), bytes.size() - (codec == "UTF-8" ? 2 : 1));
        QString read;
        QVERIFY(FileHelper::readFileDataText(path, &read));
        QCOMPARE(read, text);
        QStringList lines;
        QVERIFY(FileHelper::readFileTextList(path, &lines));
        QCOMPARE(lines.size(), 2);
        QVERIFY(FileHelper::writeFileData(path, FileHelper::encodeText(text, used)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    void writeFailureKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath("plain");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        QString error;
        QVERIFY(!FileHelper::writeFileData(blocker + "/under.txt", "x", &error));
        // The reason in the kit's own words, not Qt's English one.
        QCOMPARE(error, QString("路径中的某一级不是文件夹"));
        // A folder where the file should be cannot be replaced either.
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(!FileHelper::writeFileData(dir.filePath("folder"), "x", &error));
        QCOMPARE(error, QString("目标是一个文件夹"));
        QVERIFY(FileHelper::writeFileData(blocker, "new", &error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new"));
    }

    // A folder that cannot be made is named with what stands in the way.
    void makePathSaysWhy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file where the folder goes") << "plain"
                                                      << "%1/plain 不是文件夹";
        QTest::newRow("a file further up") << "plain/a/b"
                                           << "%1/plain 不是文件夹";
        QTest::newRow("a link to a file further up") << "link/a"
                                                     << "%1/link 不是文件夹";
        QTest::newRow("a dangling link further up") << "dangling/a"
                                                    << "%1/dangling 不是文件夹";
        QTest::newRow("no folder given") << ""
                                         << "";
    }
    void makePathSaysWhy()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(FileHelper::writeFileData(dir.filePath("plain"), "x"));
        QVERIFY(QFile::link(dir.filePath("plain"), dir.filePath("link")));
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));
        const QString target = path.isEmpty() ? QString() : dir.filePath(path);
        QString error;
        QVERIFY(!QGlobalPath::MakePath(target, &error));
        if (path.isEmpty()) {
            QCOMPARE(error, QString("没有给出文件夹"));
            return;
        }
        QCOMPARE(error, QString("无法创建文件夹：%1（%2）").arg(target, reason.arg(dir.path())));
        QVERIFY(QGlobalPath::MakePath(dir.filePath("made/deep"), &error));
        QVERIFY(QFileInfo(dir.filePath("made/deep")).isDir());
    }

    void copyKeepsPermissions()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("src/tool");
        QVERIFY(QGlobalPath::MakePath(dir.filePath("src/sub")));
        QVERIFY(FileHelper::writeFileData(src, "#!/bin/sh\n"));
        QVERIFY(FileHelper::writeFileData(dir.filePath("src/sub/data.txt"), "data"));
        QFile::setPermissions(src, QFile::permissions(src) | QFile::ExeOwner);
        QVERIFY(QGlobalPath::CopyDir(dir.filePath("src"), dir.filePath("dst")));
        QVERIFY(QFileInfo(dir.filePath("dst/tool")).isExecutable());
        QVERIFY(QFileInfo::exists(dir.filePath("dst/sub/data.txt")));
        QVERIFY(!QGlobalPath::CopyOneFile(src, dir.filePath("dst/tool"), false));
        QVERIFY(QGlobalPath::RemoveQDir(dir.filePath("dst")));
        QVERIFY(!QFileInfo::exists(dir.filePath("dst")));
    }

    void replaceFileKeepsOldOnFailure_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("staged file gone") << "gone"
                                          << "文件或文件夹不存在";
        QTest::newRow("folder in the target's place") << "folder"
                                                      << "目标是一个文件夹";
        QTest::newRow("empty folder in the target's place") << "emptyFolder"
                                                            << "目标是一个文件夹";
        QTest::newRow("target under a regular file") << "underFile"
                                                     << "路径中的某一级不是文件夹";
    }
    void replaceFileKeepsOldOnFailure()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(FileHelper::writeFileData(dir.filePath("plain"), "old"));
        QString target = dir.filePath("plain");
        if (setup == "folder")
            QVERIFY(QGlobalPath::MakePath((target = dir.filePath("folder")) + "/inner"));
        else if (setup == "emptyFolder")
            QVERIFY(QGlobalPath::MakePath(target = dir.filePath("empty")));
        else if (setup == "underFile")
            target = dir.filePath("plain/under");
        QTemporaryFile staged(dir.filePath(".staged.XXXXXX"));
        QVERIFY(staged.open());
        staged.write("new");
        staged.close();
        if (setup == "gone")
            QVERIFY(QFile::remove(staged.fileName()));
        QString error;
        QVERIFY(!QGlobalPath::ReplaceFile(staged.fileName(), target, &error));
        QCOMPARE(error, QString("无法替换文件：%1（%2）").arg(target, reason));
        QFile f(dir.filePath("plain"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        if (setup == "folder" || setup == "emptyFolder")
            QVERIFY(QFileInfo(target).isDir());
        if (setup == "folder")
            QVERIFY(QFileInfo(target + "/inner").isDir());
    }

    void replaceFileSwapsInOneStep()
    {
        QTemporaryDir dir;
        QVERIFY(FileHelper::writeFileData(dir.filePath("doc"), "old"));
        QTemporaryFile staged;
        QString error;
        QVERIFY2(QGlobalPath::StageFile(&staged, dir.filePath("doc"), &error), qPrintable(error));
        QCOMPARE(QFileInfo(staged.fileName()).absolutePath(), dir.path());
        staged.write("new");
        staged.close();
        QVERIFY2(QGlobalPath::ReplaceFile(staged.fileName(), dir.filePath("doc"), &error),
                 qPrintable(error));
        staged.setAutoRemove(false);
        QFile f(dir.filePath("doc"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"doc"}));
    }

    void copyOneFileLongName()
    {
        // The file written beside the target must fit the folder even when the target's name
        // is near the 255-byte limit.
        QTemporaryDir dir;
        const QString name = QString(83, QChar(0x6587)) + ".txt"; // 83 x 3 bytes + 4
        QVERIFY(FileHelper::writeFileData(dir.filePath("src"), "new"));
        QFile old(dir.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QString error;
        QVERIFY2(QGlobalPath::CopyOneFile(dir.filePath("src"), dir.filePath(name), true, &error),
                 qPrintable(error));
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void md5Streams()
    {
        QTemporaryDir dir;
        QByteArray data(3 * 1024 * 1024 + 17, 'v');
        QVERIFY(FileHelper::writeFileData(dir.filePath("big"), data));
        QString md5;
        QVERIFY(VeskHelper::GetFileMd5(dir.filePath("big"), &md5));
        QCOMPARE(md5, QString::fromLatin1(
                          QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex()));
        QVERIFY(!VeskHelper::GetFileMd5(dir.filePath("missing"), &md5));
        QVERIFY(md5.isEmpty());
    }

    void fileSizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(512) << "512 B";
        QTest::newRow("kb") << qint64(1536) << "1.50 KB";
        QTest::newRow("mb") << qint64(5) * 1024 * 1024 << "5.00 MB";
        QTest::newRow("negative") << qint64(-4) << "0 B";
    }
    void fileSizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(VeskHelper::FileSizeToText(bytes, 2, true), text);
    }

    void dirAllFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QGlobalPath::MakePath(dir.filePath("widgets")));
        for (const char *name : {"a.h", "b.cpp", "widgets/button.h", "widgets/x.HPP"})
            QVERIFY(FileHelper::writeFileData(dir.filePath(name), ""));
        QCOMPARE(VeskHelper::GetDirAllFiles(dir.path(), {"h", "hpp"}, false, ""),
                 (QStringList{"a.h", "widgets/button.h", "widgets/x.HPP"}));
        QCOMPARE(VeskHelper::GetDirAllFiles(dir.path(), {"h"}, true, ""), QStringList{"a.h"});
    }
};

QTEST_MAIN(TstKitFiles)
#include "tst_kitfiles.moc"
