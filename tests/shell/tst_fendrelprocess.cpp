#include "testfiles.h"
#include "veskqtcompat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>

// Real Fendrel processes sharing one private set of user folders.
class TstFendrelProcess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QList<QProcess *> m_procs;

    QProcessEnvironment env() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", m_home.filePath("home"));
        e.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        e.insert("XDG_DATA_HOME", m_home.filePath("data"));
        e.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        e.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.remove("DBUS_SESSION_BUS_ADDRESS");
        return e;
    }
    QProcess *start(const QStringList &args, const QString &folder = QString())
    {
        auto *p = new QProcess(this);
        p->setProcessEnvironment(env());
        p->setWorkingDirectory(folder);
        p->start(QStringLiteral(VESK_BIN_DIR "/Fendrel"), args);
        p->waitForStarted(5000);
        m_procs << p;
        return p;
    }
    QString iniFile() const { return m_home.filePath("config/VeskLib/Fendrel.ini"); }
    QStringList openPaths() const
    {
        QSettings s(iniFile(), QSettings::IniFormat);
        VeskQtCompat::setIniUtf8(s);
        QStringList paths;
        const int n = s.beginReadArray("paths");
        for (int i = 0; i < n; ++i) {
            s.setArrayIndex(i);
            paths << s.value("path").toString();
        }
        return paths;
    }
    // The primary holds the instance lock; its file names the owner's process id.
    bool holdsLock(QProcess *p, int ms = 15000) const
    {
        QElapsedTimer t;
        t.start();
        const QDir runtime(m_home.filePath("runtime"));
        while (t.elapsed() < ms) {
            for (const QString &name : runtime.entryList({"vesk-*.lock"}, QDir::Files)) {
                QFile f(runtime.filePath(name));
                if (f.open(QIODevice::ReadOnly) &&
                    f.readLine().trimmed() == QByteArray::number(p->processId()))
                    return p->state() == QProcess::Running;
            }
            QThread::msleep(50);
        }
        qWarning() << "no lock for" << p->processId() << p->state() << p->errorString();
        return false;
    }
    QString makePro(const QString &name)
    {
        const QString path = m_home.filePath("work/" + name);
        if (!TestSupport::writeFile(path, "TEMPLATE = app\n"))
            QTest::qFail("cannot write the project", __FILE__, __LINE__);
        return path;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_home.isValid());
        for (const char *d : {"home", "config", "data", "cache", "runtime"})
            QDir().mkpath(m_home.filePath(d));
        QFile::setPermissions(m_home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFileInfo(VESK_BIN_DIR "/Fendrel").isExecutable());
    }
    void cleanupTestCase()
    {
        for (QProcess *p : m_procs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    void secondStartHandsOver()
    {
        QProcess *primary = start({});
        QVERIFY(holdsLock(primary));
        const QString pro = makePro("我的 工程/demo app.pro");

        QProcess *second = start({pro});
        QVERIFY(second->waitForFinished(5000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(openPaths(), QStringList{pro}, 5000);

        // Every file of the command line goes over, a .pri too.
        const QString other = makePro("other.pro");
        const QString pri = makePro("part.pri");
        QProcess *third = start({other, pro, pri});
        QVERIFY(third->waitForFinished(5000));
        QCOMPARE(third->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(openPaths(), (QStringList{pro, other, pri}), 5000);
        QVERIFY(primary->state() == QProcess::Running);

        // A file that cannot be opened is named on standard error and fails the start; the
        // others still open.
        const QString txt = m_home.filePath("work/notes.txt");
        QVERIFY(TestSupport::writeFile(txt, "x"));
        QProcess *fourth = start({m_home.filePath("work/none.pro"), txt});
        QVERIFY(fourth->waitForFinished(5000));
        QCOMPARE(fourth->exitCode(), 1);
        const QString err = QString::fromUtf8(fourth->readAllStandardError());
        QVERIFY2(err.contains("none.pro") && err.contains("notes.txt"), qPrintable(err));
        QCOMPARE(openPaths(), (QStringList{pro, other, pri}));

        // A relative path means the starter's folder, not the running instance's.
        const QString relative = makePro("rel/app.pro");
        QProcess *fromFolder = start({"app.pro"}, QFileInfo(relative).absolutePath());
        QVERIFY(fromFolder->waitForFinished(5000));
        QCOMPARE(fromFolder->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(openPaths(), (QStringList{pro, other, pri, relative}), 5000);

        // A primary that does not answer: the starter says so and fails.
        ::kill(pid_t(primary->processId()), SIGSTOP);
        QProcess *unanswered = start({other});
        QVERIFY(unanswered->waitForFinished(15000));
        ::kill(pid_t(primary->processId()), SIGCONT);
        QCOMPARE(unanswered->exitStatus(), QProcess::NormalExit);
        QCOMPARE(unanswered->exitCode(), 1);
        QVERIFY(QString::fromUtf8(unanswered->readAllStandardError()).contains(other));

        ::kill(pid_t(primary->processId()), SIGKILL);
        QVERIFY(primary->waitForFinished(5000));

        // The next start becomes the primary and reopens the remembered document.
        QProcess *next = start({});
        QVERIFY(holdsLock(next));
        const QString late = makePro("late.pro");
        QProcess *handOver = start({late});
        QVERIFY(handOver->waitForFinished(5000));
        QCOMPARE(handOver->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(openPaths(), (QStringList{pro, other, pri, relative, late}),
                                  5000);
        QVERIFY(next->state() == QProcess::Running);
        next->terminate();
        QVERIFY(next->waitForFinished(5000));
    }

    // A settings folder that cannot be used (a regular file as XDG_CONFIG_HOME) is named with
    // its reason, and the editor does not carry on as if it had started.
    void unusableSettingsFolderIsSaid()
    {
        QTemporaryDir dir;
        const QString blocked = dir.filePath("config-file");
        QVERIFY(TestSupport::writeFile(blocked, "x"));
        QDir().mkpath(dir.filePath("runtime"));
        QFile::setPermissions(dir.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        QProcessEnvironment e = env();
        e.insert("XDG_CONFIG_HOME", blocked);
        e.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(VESK_BIN_DIR "/Fendrel"), {"--lang", "en"});
        QVERIFY(p.waitForStarted(5000));
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("XDG_CONFIG_HOME"),
                                 10000);
        const QString text = QString::fromUtf8(err);
        QVERIFY2(text.contains("Cannot use the settings folder " + blocked + "/VeskLib") &&
                     text.contains(blocked + " is a file, not a folder."),
                 qPrintable(text));
        // It waits on its error box instead of ending as a success; closed, it fails.
        QVERIFY(!p.waitForFinished(500) || p.exitCode() != 0);
        p.terminate();
        if (!p.waitForFinished(5000))
            p.kill();
    }

    // A first start with several files opens them all, in order.
    void firstStartOpensEveryFile()
    {
        QFile::remove(iniFile());
        const QString a = makePro("first/a.pro");
        const QString b = m_home.filePath("work/first/b.qrc");
        QVERIFY(TestSupport::writeFile(b, "<RCC/>\n"));
        QProcess *primary = start({a, b});
        QVERIFY(holdsLock(primary));
        QTRY_COMPARE_WITH_TIMEOUT(openPaths(), (QStringList{a, b}), 10000);
        primary->terminate();
        QVERIFY(primary->waitForFinished(5000));
    }

    // The ten identity values are written in one go, not again when unchanged, and a store
    // that cannot be written is reported instead of ignored.
    void identityWrittenOnceAndFailureReported()
    {
        const QString store = m_home.filePath("config/VeskLib/sysdata.ini");
        QFile::remove(store);
        // A hand-over is answered from the event loop, which runs only after the values
        // were written.
        const auto startedUp = [this](QProcess *p) {
            if (!holdsLock(p))
                return false;
            QProcess *knock = start({});
            return knock->waitForFinished(10000) && knock->exitCode() == 0;
        };
        QProcess *first = start({});
        QVERIFY(startedUp(first));
        {
            QSettings s(store, QSettings::IniFormat);
            VeskQtCompat::setIniUtf8(s);
            QCOMPARE(s.value("softName").toString(), QStringLiteral("Fendrel"));
            QVERIFY(s.value("softIntro").toString().contains(QStringLiteral("<br/><br/>")));
            QVERIFY(s.value("softUpdateUrl").toString().endsWith("/qapp/Fendrel/Fendrel.json"));
            for (const char *key : {"softChineseName", "softVersion", "softAutor", "softEmail",
                                    "softHelpEmail", "softSite", "softCompany"})
                QVERIFY2(!s.value(key).toString().isEmpty(), key);
        }
        first->terminate();
        QVERIFY(first->waitForFinished(5000));
        // Every write puts a new file in place, so the same inode means it was not written.
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(store).constData(), &before), 0);

        QProcess *again = start({});
        QVERIFY(startedUp(again));
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(store).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        again->terminate();
        QVERIFY(again->waitForFinished(5000));

        QVERIFY(QFile::rename(store, store + ".saved"));
        QVERIFY(QDir().mkdir(store));
        QProcess *failing = start({});
        const auto restore = qScopeGuard([&] {
            failing->kill();
            failing->waitForFinished(5000);
            QDir(store).removeRecursively();
            QFile::rename(store + ".saved", store);
        });
        // The message names the file, in whichever language the program speaks.
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += failing->readAllStandardError()).contains(store.toUtf8()),
                                 15000);
        QVERIFY(startedUp(failing)); // the program goes on without the values
    }

    void checkNeitherAsksNorBecomesTheRunningInstance()
    {
        const QDir runtime(m_home.filePath("runtime"));
        const QString qrc = m_home.filePath("work/check/app.qrc");
        QVERIFY(TestSupport::writeFile(qrc, "<RCC><qresource prefix=\"/\"></qresource></RCC>"));

        // Alone, a check neither takes the instance lock nor opens the channel.
        auto channelFiles = [&runtime] {
            QStringList files;
            for (const QFileInfo &fi :
                 runtime.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                files << fi.fileName() + QLatin1Char(' ') +
                             fi.lastModified().toString(Qt::ISODateWithMs);
            return files;
        };
        const QStringList before = channelFiles();
        QProcess *alone = start({"--check", qrc});
        QVERIFY(alone->waitForFinished(10000));
        QCOMPARE(alone->exitCode(), 0);
        QCOMPARE(channelFiles(), before);

        QProcess *primary = start({});
        QVERIFY(holdsLock(primary));
        QProcess *check = start({"--check", qrc});
        QVERIFY(check->waitForFinished(10000));
        QCOMPARE(check->exitCode(), 0);
        // A hand-over after the check arrives after anything the check could have sent.
        const QString pro = makePro("after-check.pro");
        QProcess *second = start({pro});
        QVERIFY(second->waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(openPaths().contains(pro), 5000);
        QVERIFY(!openPaths().contains(qrc));
        QVERIFY(primary->state() == QProcess::Running);
        primary->terminate();
        QVERIFY(primary->waitForFinished(5000));
    }
};

QTEST_GUILESS_MAIN(TstFendrelProcess)
#include "tst_fendrelprocess.moc"
