#include "qtsingleapplication.h"
#include "singleinstanceframe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <signal.h>

// Child mode: "--probe KEY TIMEOUT_MS HANDLER_MS MESSAGE". A primary prints "primary" and its
// "server:<name>", then "got:<text>" for every message; with HANDLER_MS > 0 it keeps each
// message's handler in a nested event loop that long (a message box left open) and prints
// "answered:<text>" when it returns. It runs until it is killed. A secondary prints
// "secondary" and "sent:1" or "sent:0" after sending with TIMEOUT_MS.
static int probeMain(int argc, char **argv)
{
    QtSingleApplication app(QString::fromLocal8Bit(argv[2]), argc, argv);
    const int timeout = QString::fromLocal8Bit(argv[3]).toInt();
    const int handlerMs = QString::fromLocal8Bit(argv[4]).toInt();
    const QString message = QString::fromUtf8(argv[5]);
    if (app.isRunning()) {
        std::printf("secondary\n");
        std::printf("sent:%d\n", app.sendMessage(message, timeout) ? 1 : 0);
        std::fflush(stdout);
        return 0;
    }
    std::printf("primary\nserver:%s\n", app.serverName().toUtf8().constData());
    std::fflush(stdout);
    QObject::connect(&app, &QtSingleApplication::messageReceived, [handlerMs](const QString &m) {
        std::printf("got:%s\n", m.toUtf8().constData());
        std::fflush(stdout);
        if (handlerMs <= 0)
            return;
        QEventLoop modal;
        QTimer::singleShot(handlerMs, &modal, &QEventLoop::quit);
        modal.exec();
        std::printf("answered:%s\n", m.toUtf8().constData());
        std::fflush(stdout);
    });
    return app.exec();
}

class TstSingleInstance : public QObject
{
    Q_OBJECT

    QHash<QProcess *, QByteArray> m_output;

    QProcess *probe(const QString &key, const QString &message = QString(), int timeout = 5000,
                    int handlerMs = 0)
    {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--probe", key, QString::number(timeout), QString::number(handlerMs), message});
        return p;
    }
    QList<QByteArray> lines(QProcess *p)
    {
        m_output[p] += p->readAll();
        QList<QByteArray> all = m_output[p].split('\n');
        all.removeLast(); // the unfinished rest
        return all;
    }
    // Waits until p has printed the line; earlier output stays readable through lines().
    bool waitForLine(QProcess *p, const QByteArray &line, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!lines(p).contains(line)) {
            if (t.elapsed() > ms || (p->state() == QProcess::NotRunning && !p->bytesAvailable()))
                return false;
            p->waitForReadyRead(100);
        }
        return true;
    }
    QString serverOf(QProcess *primary)
    {
        for (const QByteArray &l : lines(primary)) {
            if (l.startsWith("server:"))
                return QString::fromUtf8(l.mid(7));
        }
        return QString();
    }
    static void stop(QProcess *p)
    {
        p->kill();
        p->waitForFinished();
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void messageReachesPrimary()
    {
        QProcess *primary = probe("msg-key");
        QVERIFY(waitForLine(primary, "primary"));
        const QString path = QStringLiteral("/tmp/a b/中文 工程.pro");
        QProcess *second = probe("msg-key", path);
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(lines(second).contains("sent:1"));
        QVERIFY(waitForLine(primary, "got:" + path.toUtf8()));
        stop(primary);
    }

    // The sender gives up while the handler still runs its modal loop; the channel must not
    // free the socket under the handler, and later messages wait for the handler to return.
    void lateAnswerAfterSenderGaveUp()
    {
        QProcess *primary = probe("late-key", QString(), 0, 4000);
        QVERIFY(waitForLine(primary, "primary"));
        QProcess *impatient = probe("late-key", "late", 1500);
        QVERIFY(impatient->waitForFinished(10000));
        QVERIFY(lines(impatient).contains("sent:1"));
        QVERIFY(waitForLine(primary, "got:late"));
        QProcess *next = probe("late-key", "next", 1500);
        QVERIFY(next->waitForFinished(10000));
        QVERIFY(lines(next).contains("sent:1"));
        QVERIFY(waitForLine(primary, "answered:late"));
        QVERIFY(waitForLine(primary, "answered:next"));
        const QList<QByteArray> out = lines(primary);
        QVERIFY(out.indexOf("answered:late") < out.indexOf("got:next"));
        QCOMPARE(primary->state(), QProcess::Running);
        stop(primary);
    }

    void everyMessageOfOneWrite()
    {
        QProcess *primary = probe("frames-key");
        QVERIFY(waitForLine(primary, "primary"));
        QLocalSocket socket;
        socket.connectToServer(serverOf(primary));
        QVERIFY(socket.waitForConnected(5000));
        QFile seed(VESK_TEST_DATA "/channel_two_messages_one_write.bin");
        QVERIFY(seed.open(QIODevice::ReadOnly));
        socket.write(seed.readAll() + SingleInstanceFrame::encode("/tmp/third.pro"));
        QVERIFY(socket.waitForBytesWritten(5000));
        QByteArray acks;
        while (acks.size() < 3 && socket.waitForReadyRead(5000))
            acks += socket.readAll();
        QCOMPARE(acks, QByteArray("AAA"));
        QVERIFY(waitForLine(primary, "got:/tmp/third.pro"));
        QCOMPARE(lines(primary).count("got:/tmp/x.qrc"), 2);
        stop(primary);
    }

    // A sender that is gone before its message is acknowledged has handled the message itself
    // (or said it was not); the primary must not handle it a second time.
    void unacknowledgedMessageIsNotHandled()
    {
        QProcess *primary = probe("gone-key");
        QVERIFY(waitForLine(primary, "primary"));
        // Held still while the sender comes and goes, so that it reads only once nobody is
        // left to take the receipt.
        QCOMPARE(::kill(pid_t(primary->processId()), SIGSTOP), 0);
        {
            QLocalSocket socket;
            socket.connectToServer(serverOf(primary));
            const bool connected = socket.waitForConnected(5000);
            const QByteArray frame = SingleInstanceFrame::encode("/tmp/gone.pro");
            const bool written = connected && socket.write(frame) == frame.size() &&
                                 socket.waitForBytesWritten(5000);
            socket.abort();
            QCOMPARE(::kill(pid_t(primary->processId()), SIGCONT), 0);
            QVERIFY(written);
        }
        QProcess *next = probe("gone-key", "/tmp/next.pro");
        QVERIFY(next->waitForFinished(10000));
        QVERIFY(lines(next).contains("sent:1"));
        QVERIFY(waitForLine(primary, "got:/tmp/next.pro"));
        QVERIFY(!lines(primary).contains("got:/tmp/gone.pro"));
        stop(primary);
    }

    void socketIsPrivate()
    {
        QProcess *primary = probe("private-key");
        QVERIFY(waitForLine(primary, "primary"));
        QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        const QStringList sockets =
            runtime.entryList({QStringLiteral("vesk-%1-*").arg(::getuid())}, QDir::System);
        QVERIFY(!sockets.isEmpty());
        for (const QString &s : sockets) {
            if (s.endsWith(".lock"))
                continue;
            const QFileInfo info(runtime.filePath(s));
            QCOMPARE(info.permissions() &
                         (QFile::WriteOther | QFile::WriteGroup | QFile::ReadOther),
                     QFileDevice::Permissions());
        }
        stop(primary);
    }

    // The primary stays until every starter has found its role, however slow the machine.
    void simultaneousStartsGiveOnePrimary()
    {
        QList<QProcess *> procs;
        for (int i = 0; i < 5; ++i)
            procs << probe("race-key");
        QProcess *primary = nullptr;
        int secondaries = 0;
        for (QProcess *p : procs) {
            QElapsedTimer t;
            t.start();
            while (lines(p).isEmpty() && t.elapsed() < 20000)
                p->waitForReadyRead(100);
            QVERIFY(!lines(p).isEmpty());
            if (lines(p).first() == "primary") {
                QVERIFY2(!primary, "two primaries");
                primary = p;
            } else {
                QCOMPARE(lines(p).first(), QByteArray("secondary"));
                QVERIFY(p->waitForFinished(20000));
                QVERIFY(lines(p).contains("sent:1"));
                ++secondaries;
            }
        }
        QVERIFY(primary);
        QCOMPARE(secondaries, 4);
        QCOMPARE(primary->state(), QProcess::Running);
        stop(primary);
    }

    void killedPrimaryDoesNotBlock()
    {
        QProcess *first = probe("crash-key");
        QVERIFY(waitForLine(first, "primary"));
        ::kill(pid_t(first->processId()), SIGKILL);
        QVERIFY(first->waitForFinished(5000));
        QProcess *next = probe("crash-key");
        QVERIFY(waitForLine(next, "primary"));
        QProcess *third = probe("crash-key", "hello");
        QVERIFY(third->waitForFinished(10000));
        QVERIFY(lines(third).contains("sent:1"));
        QVERIFY(waitForLine(next, "got:hello"));
        stop(next);
    }
};

int main(int argc, char **argv)
{
    if (argc == 6 && qstrcmp(argv[1], "--probe") == 0)
        return probeMain(argc, argv);
    QCoreApplication app(argc, argv);
    TstSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
