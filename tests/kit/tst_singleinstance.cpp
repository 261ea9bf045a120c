#include "qtsingleapplication.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <signal.h>

// Child mode: "--probe KEY LIFETIME_MS MESSAGE". A primary prints "primary", then every message
// it receives as "got:<text>", and quits after LIFETIME_MS; a secondary prints "secondary" and
// "sent:1" or "sent:0".
static int probeMain(int argc, char **argv)
{
    QtSingleApplication app(QString::fromLocal8Bit(argv[2]), argc, argv);
    const int lifetime = QString::fromLocal8Bit(argv[3]).toInt();
    const QString message = QString::fromUtf8(argv[4]);
    if (app.isRunning()) {
        std::printf("secondary\n");
        std::printf("sent:%d\n", app.sendMessage(message, 5000) ? 1 : 0);
        std::fflush(stdout);
        return 0;
    }
    std::printf("primary\n");
    std::fflush(stdout);
    QObject::connect(&app, &QtSingleApplication::messageReceived, [](const QString &m) {
        std::printf("got:%s\n", m.toUtf8().constData());
        std::fflush(stdout);
    });
    QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    return app.exec();
}

class TstSingleInstance : public QObject
{
    Q_OBJECT

    QProcess *probe(const QString &key, int lifetime, const QString &message = QString())
    {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--probe", key, QString::number(lifetime), message});
        return p;
    }
    static bool waitForLine(QProcess *p, const QByteArray &line, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        QByteArray seen;
        while (t.elapsed() < ms) {
            if (p->canReadLine() || p->waitForReadyRead(100)) {
                seen += p->readAll();
                if (seen.split('\n').contains(line))
                    return true;
            }
            if (p->state() == QProcess::NotRunning && !p->bytesAvailable())
                break;
        }
        return false;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void messageReachesPrimary()
    {
        QProcess *primary = probe("msg-key", 8000);
        QVERIFY(waitForLine(primary, "primary"));
        const QString path = QStringLiteral("/tmp/a b/中文 工程.pro");
        QProcess *second = probe("msg-key", 0, path);
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(second->readAll().contains("sent:1"));
        QVERIFY(waitForLine(primary, "got:" + path.toUtf8()));
        primary->kill();
        primary->waitForFinished();
    }

    void socketIsPrivate()
    {
        QProcess *primary = probe("private-key", 8000);
        QVERIFY(waitForLine(primary, "primary"));
        QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        const QStringList sockets =
            runtime.entryList({QStringLiteral("vesk-%1-*").arg(::getuid())}, QDir::System);
        QVERIFY(!sockets.isEmpty());
        for (const QString &s : sockets) {
            if (s.endsWith(".lock"))
                continue;
            const QFileInfo info(runtime.filePath(s));
            QCOMPARE(info.permissions() & (QFile::WriteOther | QFile::WriteGroup | QFile::ReadOther),
                     QFileDevice::Permissions());
        }
        primary->kill();
        primary->waitForFinished();
    }

    void simultaneousStartsGiveOnePrimary()
    {
        QList<QProcess *> procs;
        for (int i = 0; i < 5; ++i)
            procs << probe("race-key", 3000);
        int primaries = 0, secondaries = 0;
        for (QProcess *p : procs) {
            QVERIFY(p->waitForFinished(20000));
            const QByteArray out = p->readAll();
            primaries += out.startsWith("primary");
            secondaries += out.startsWith("secondary");
        }
        QCOMPARE(primaries, 1);
        QCOMPARE(secondaries, 4);
    }

    void killedPrimaryDoesNotBlock()
    {
        QProcess *first = probe("crash-key", 30000);
        QVERIFY(waitForLine(first, "primary"));
        ::kill(pid_t(first->processId()), SIGKILL);
        QVERIFY(first->waitForFinished(5000));
        QProcess *next = probe("crash-key", 5000);
        QVERIFY(waitForLine(next, "primary"));
        QProcess *third = probe("crash-key", 0, "hello");
        QVERIFY(third->waitForFinished(10000));
        QVERIFY(third->readAll().contains("sent:1"));
        QVERIFY(waitForLine(next, "got:hello"));
        next->kill();
        next->waitForFinished();
    }
};

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--probe") == 0)
        return probeMain(argc, argv);
    QCoreApplication app(argc, argv);
    TstSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
