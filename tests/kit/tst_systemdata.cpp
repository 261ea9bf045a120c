#include "qglobalpath.h"
#include "qsystemdata.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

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
