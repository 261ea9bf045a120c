#include "qglobalpath.h"
#include "qsystemdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

static bool writeLockFile(const QString &path, const QByteArray &content, int ageSecs)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return false;
    f.close();
    const QDateTime when = QDateTime::currentDateTime().addSecs(-ageSecs);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

static ino_t inode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The id of a process that has ended (and been reaped).
static qint64 goneProcessId()
{
    QProcess p;
    p.start("true", QStringList());
    if (!p.waitForStarted(10000))
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished(10000);
    return pid;
}

// Run as a child with "--write PREFIX COUNT": writes COUNT keys into the shared store.
static int writerMain(const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!QSystemData::instance()->setSysParam(QStringLiteral("%1_%2").arg(prefix).arg(i),
                                                  QStringLiteral("值%1").arg(i), false))
            return 1;
    }
    return 0;
}

class TstSystemData : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip()
    {
        QSystemData *data = QSystemData::instance();
        QVERIFY(data->setSysParam("softName", QStringLiteral("Fendrel"), false));
        QVERIFY(data->setSysParam("softChineseName", QStringLiteral("凡德尔"), true));
        QCOMPARE(data->getSysParam("softName").toString(), QStringLiteral("Fendrel"));
        QCOMPARE(data->getSysParam("softChineseName").toString(), QStringLiteral("凡德尔"));
        QCOMPARE(data->getSysParam("missing", 7).toInt(), 7);
        QCOMPARE(QFileInfo(data->storeFile()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
        QCOMPARE(QFileInfo(data->storeFile()).absolutePath(), QGlobalPath::ConfigDir());
    }

    // A lock left by a writer that died (killed between creating the file and writing its
    // id, or a process that is gone) is taken over at once; a live owner's never.
    void staleLocks_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("ageSecs");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("stale");
        const QByteArray dead = QByteArray::number(goneProcessId()) + "\nwriter\nhost\n";
        const QByteArray alive =
            QByteArray::number(QCoreApplication::applicationPid()) + "\nwriter\n\n";
        QTest::newRow("empty") << QByteArray() << 5 << false << true;
        QTest::newRow("empty, being created") << QByteArray() << 0 << false << false;
        QTest::newRow("garbage") << QByteArray("\x01\x02junk") << 0 << false << true;
        QTest::newRow("owner gone") << dead << 0 << false << true;
        QTest::newRow("owner running, not held") << alive << 60 << false << false;
        QTest::newRow("held by a live QLockFile") << QByteArray() << 0 << true << false;
    }
    void staleLocks()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, ageSecs);
        QFETCH(bool, held);
        QFETCH(bool, stale);
        const QString path = QSystemData::instance()->storeFile() + ".test-lock";
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QLockFile owner(path);
        if (held)
            QVERIFY(owner.tryLock(0));
        else
            QVERIFY(writeLockFile(path, content, ageSecs));
        QCOMPARE(QSystemData::removeStaleLock(path), stale);
        QCOMPARE(QFileInfo::exists(path), !stale);
        if (held)
            owner.unlock();
        QFile::remove(path);
    }

    // Both locks left empty by a killed writer: the next write goes through and takes them.
    void writeOverEmptyLocks()
    {
        QSystemData *data = QSystemData::instance();
        const QString file = data->storeFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        for (const QString &lock : {file + ".writer-lock", file + ".lock"})
            QVERIFY(writeLockFile(lock, QByteArray(), 5));
        QString error;
        QVERIFY2(data->setSysParam("afterCrash", "ok", false, &error), qPrintable(error));
        QCOMPARE(data->getSysParam("afterCrash").toString(), QStringLiteral("ok"));
        QVERIFY(!QFileInfo::exists(file + ".writer-lock"));
        QVERIFY(!QFileInfo::exists(file + ".lock"));
    }

    // Copies a killed writer left before renaming its own into place are removed; a running
    // writer's are not.
    void leftoverCopiesRemoved()
    {
        QSystemData *data = QSystemData::instance();
        const QString file = data->storeFile();
        const qint64 pid = goneProcessId();
        QVERIFY(pid > 0);
        const QString dead = QStringLiteral("%1.%2-1.new").arg(file).arg(pid);
        const QString live =
            QStringLiteral("%1.%2-999.new").arg(file).arg(QCoreApplication::applicationPid());
        for (const QString &path : {dead, dead + ".lock", live})
            QVERIFY(writeLockFile(path, "x", 0));
        QVERIFY(data->setSysParam("leftovers", QStringLiteral("x%1").arg(pid), false));
        QVERIFY(!QFileInfo::exists(dead));
        QVERIFY(!QFileInfo::exists(dead + ".lock"));
        QVERIFY(QFileInfo::exists(live));
        QFile::remove(live);
    }

    // One write for many keys; values already stored leave the file untouched.
    void batchSkipsUnchanged()
    {
        QSystemData *data = QSystemData::instance();
        QSystemData::Params values;
        for (int i = 0; i < 10; ++i)
            values.append({QStringLiteral("batch%1").arg(i), QStringLiteral("值%1").arg(i)});
        QString error;
        QVERIFY2(data->setSysParams(values, false, &error), qPrintable(error));
        for (const auto &kv : values)
            QCOMPARE(data->getSysParam(kv.first), kv.second);
        // Every write replaces the file (a new inode), so an unchanged inode means no write.
        const ino_t before = inode(data->storeFile());
        QVERIFY(before != 0);
        QVERIFY2(data->setSysParams(values, true, &error), qPrintable(error));
        QVERIFY(data->setSysParam("batch3", QStringLiteral("值3"), false));
        QCOMPARE(inode(data->storeFile()), before);
        values.replace(3, {values.at(3).first, QStringLiteral("新")});
        QVERIFY2(data->setSysParams(values, false, &error), qPrintable(error));
        QVERIFY(inode(data->storeFile()) != before);
        QCOMPARE(data->getSysParam("batch3").toString(), QStringLiteral("新"));
        QCOMPARE(data->getSysParam("batch9").toString(), QStringLiteral("值9"));
    }

    // A write that cannot succeed is reported, with the file named.
    void failedWriteReported()
    {
        QSystemData *data = QSystemData::instance();
        const QString file = data->storeFile();
        const QString saved = file + ".saved";
        QVERIFY(data->setSysParam("kept", "yes", false));
        QVERIFY(QFile::rename(file, saved));
        QVERIFY(QDir().mkdir(file)); // a folder where the file should be
        QString error;
        const bool ok = data->setSysParams({{"x", 1}, {"y", 2}}, false, &error);
        QString again;
        const bool okAgain = data->setSysParam("x", 1, false, &again);
        QVERIFY(QDir(file).removeRecursively());
        QVERIFY(QFile::rename(saved, file));
        QVERIFY(!ok);
        QVERIFY2(error.contains(file), qPrintable(error));
        QVERIFY(!okAgain);
        QVERIFY(!again.isEmpty());
        // Nothing of the failed writes shows, and the store works again.
        QVERIFY(!data->getSysParam("x").isValid());
        QCOMPARE(data->getSysParam("kept").toString(), QStringLiteral("yes"));
        QVERIFY(data->setSysParam("x", QStringLiteral("值"), false));
        QCOMPARE(data->getSysParam("x").toString(), QStringLiteral("值"));
    }

    void concurrentWritersLoseNothing()
    {
        const int perWriter = 40;
        QList<QProcess *> writers;
        for (const char *prefix : {"a", "b", "c"}) {
            auto *p = new QProcess(this);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {"--write", prefix, QString::number(perWriter)});
            writers << p;
        }
        for (QProcess *p : writers) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
        }
        for (const char *prefix : {"a", "b", "c"}) {
            for (int i = 0; i < perWriter; ++i)
                QCOMPARE(QSystemData::instance()
                             ->getSysParam(QStringLiteral("%1_%2").arg(prefix).arg(i))
                             .toString(),
                         QStringLiteral("值%1").arg(i));
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Children share the parent's store: both use the folders of the test environment.
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == "--write")
        return writerMain(args.at(2), args.at(3).toInt());
    TstSystemData test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_systemdata.moc"
