#include "platform.h"
#include "veskhelper.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// Stands in for a file manager on the session bus; each ShowItems call is appended to a file.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    explicit FakeFileManager(const QString &logFile) : m_logFile(logFile) {}
public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        QFile f(m_logFile);
        if (f.open(QIODevice::Append))
            f.write((uris.join('|') + ' ' + startupId + '\n').toUtf8());
    }

private:
    QString m_logFile;
};

static int fakeMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeFileManager fm(QString::fromLocal8Bit(argv[2]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/freedesktop/FileManager1", &fm,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.FileManager1"))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

class TstShowInFileManager : public QObject
{
    Q_OBJECT
    QProcess m_bus;
    QProcess m_fake;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        m_bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
        QVERIFY(m_bus.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine() || m_bus.waitForReadyRead(100), 10000);
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Set before the first use of the session bus in this process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        m_fake.start(QCoreApplication::applicationFilePath(),
                     {"--fake-fm", m_dir.filePath("calls.log")});
        QVERIFY(m_fake.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(m_fake.canReadLine() || m_fake.waitForReadyRead(100), 10000);
        QCOMPARE(m_fake.readLine().trimmed(), QByteArray("ready"));
    }
    void cleanupTestCase()
    {
        m_fake.kill();
        m_fake.waitForFinished(3000);
        m_bus.kill();
        m_bus.waitForFinished(3000);
    }

    void showsItemOverDBus()
    {
        const QString file = m_dir.filePath("工程 目录/app.pro");
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(VeskHelper::OpenFileInEx(file));
        QFile log(m_dir.filePath("calls.log"));
        QTRY_VERIFY(log.exists() && log.size() > 0);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).trimmed(), QUrl::fromLocalFile(file).toString());
    }

    void emptyPathDoesNothing()
    {
        const qint64 before = QFileInfo(m_dir.filePath("calls.log")).size();
        QVERIFY(!VeskHelper::OpenFileInEx(QString()));
        QVERIFY(!Platform::showInFileManager(QString()));
        QCOMPARE(QFileInfo(m_dir.filePath("calls.log")).size(), before);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--fake-fm") == 0)
        return fakeMain(argc, argv);
    QApplication app(argc, argv);
    TstShowInFileManager test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_showinfilemanager.moc"
