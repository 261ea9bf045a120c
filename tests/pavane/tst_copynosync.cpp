#include "qglobalpath.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

class TstCopyNoSync : public QObject
{
    Q_OBJECT
    static QStringList entries(const QString &dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void copiesContentAndPermissions()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("src/tool");
        QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7);
        QVERIFY(writeFile(src, big));
        QVERIFY(QFile::setPermissions(src, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadUser | QFile::WriteUser |
                                               QFile::ExeUser));
        QString error;
        QVERIFY2(QGlobalPath::CopyOneFileNoSync(src, dir.filePath("dst/deep/tool"), true, &error),
                 qPrintable(error));
        QCOMPARE(readFile(dir.filePath("dst/deep/tool")), big);
        QCOMPARE(QFileInfo(dir.filePath("dst/deep/tool")).permissions(),
                 QFileInfo(src).permissions());
        QCOMPARE(entries(dir.filePath("dst/deep")), QStringList{"tool"});
    }

    void overwriteRules()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("a"), "new"));
        QVERIFY(writeFile(dir.filePath("b"), "old"));
        QString error;
        QVERIFY(
            !QGlobalPath::CopyOneFileNoSync(dir.filePath("a"), dir.filePath("b"), false, &error));
        QCOMPARE(readFile(dir.filePath("b")), QByteArray("old"));
        QVERIFY(QGlobalPath::CopyOneFileNoSync(dir.filePath("a"), dir.filePath("b"), true, &error));
        QCOMPARE(readFile(dir.filePath("b")), QByteArray("new"));
        QVERIFY(writeFile(dir.filePath("empty"), ""));
        QVERIFY(
            QGlobalPath::CopyOneFileNoSync(dir.filePath("empty"), dir.filePath("b"), true, &error));
        QCOMPARE(readFile(dir.filePath("b")), QByteArray());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("source missing") << "missing";
        QTest::newRow("target under a regular file") << "underFile";
        QTest::newRow("folder in place of the target") << "folder";
    }
    void failures()
    {
        QFETCH(QString, setup);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("src"), "data"));
        QVERIFY(writeFile(dir.filePath("plain"), "file"));
        QVERIFY(QDir().mkpath(dir.filePath("folder")));
        QString src = dir.filePath("src");
        QString dst;
        if (setup == "missing") {
            src = dir.filePath("nothing");
            dst = dir.filePath("out");
        } else if (setup == "underFile") {
            dst = dir.filePath("plain/out");
        } else {
            dst = dir.filePath("folder");
        }
        const QStringList before = entries(dir.path());
        QString error;
        QVERIFY(!QGlobalPath::CopyOneFileNoSync(src, dst, true, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(entries(dir.path()), before); // no temporary file left behind
        QCOMPARE(readFile(dir.filePath("plain")), QByteArray("file"));
    }
};

QTEST_GUILESS_MAIN(TstCopyNoSync)
#include "tst_copynosync.moc"
