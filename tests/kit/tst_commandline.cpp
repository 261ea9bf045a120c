#include "veskcommandline.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Every program the build installs (vesk_add_program).
QStringList programs()
{
    return QStringLiteral(VESK_PROGRAMS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool hasChinese(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")));
}
} // namespace

class TstCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void asksForInfo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("asks");
        QTest::newRow("file") << QStringList{"Fendrel", "a.pro"} << false;
        QTest::newRow("none") << QStringList{"Fendrel"} << false;
        QTest::newRow("program path only") << QStringList{"--help"} << false;
        QTest::newRow("help") << QStringList{"Fendrel", "--help"} << true;
        QTest::newRow("short version") << QStringList{"Ostrel", "1", "-v"} << true;
        QTest::newRow("look-alike") << QStringList{"Fendrel", "--helper"} << false;
    }
    void asksForInfo()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, asks);
        QCOMPARE(VeskCommandLine::asksForInfo(args), asks);
    }

    void everyProgramAnswers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        const QStringList names = programs();
        QVERIFY(names.contains("Fendrel") && names.contains("Ostrel") && names.contains("Pavane") &&
                names.contains("ToYcon") && names.contains("mkpackage"));
        for (const QString &name : names) {
            QTest::newRow(qPrintable(name + " --help")) << name << "--help";
            QTest::newRow(qPrintable(name + " --version")) << name << "--version";
        }
    }
    // Without a display and with no platform plugin chosen, so opening a window would fail.
    void everyProgramAnswers()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VESK_BIN_DIR) + "/" + program, {option});
        QVERIFY(p.waitForFinished(20000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(err));
        if (option == "--version") {
            QCOMPARE(out, program + " " + VESK_APP_VERSION "\n");
        } else {
            QVERIFY2(out.contains(program) && out.contains("--version"), qPrintable(out));
            QVERIFY2(hasChinese(out), qPrintable(out));
            QVERIFY2(out.contains(QRegularExpression("[A-Za-z]{4,} [a-z]+ [a-z]+")),
                     qPrintable(out));
        }
        // The single-instance lock lives in the runtime folder; an answer must not create it.
        QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Each window program, started for real, had the attributes its start sets (such as
    // pixmaps at the screen's pixel ratio) in place when its application was made; the kit
    // reports them and ends the program at that point when asked to.
    void everyWindowProgramPreparesItsApplication_data()
    {
        QTest::addColumn<QString>("program");
        // The uninstaller is built beside the programs, though installed with each package.
        for (const char *name : {"Fendrel", "Ostrel", "Pavane", "ToYcon", "uninstall"}) {
            QVERIFY2(QFileInfo(QStringLiteral(VESK_BIN_DIR) + "/" + name).isExecutable(), name);
            QTest::newRow(name) << name;
        }
    }
    void everyWindowProgramPreparesItsApplication()
    {
        QFETCH(QString, program);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("VESK_REPORT_APP_ATTRIBUTES", "1");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VESK_BIN_DIR) + "/" + program, QStringList());
        // A program that never made the report opens its window and stays.
        const bool ended = p.waitForFinished(30000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(ended, qPrintable(program + " did not report: " + err));
        const QStringList lines = err.split('\n');
        QVERIFY2(lines.contains("prepared=1"), qPrintable(err));
        // Qt 6 always draws pixmaps at the screen's ratio; there is no attribute to set.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        QVERIFY2(lines.contains("AA_UseHighDpiPixmaps=1"), qPrintable(err));
#endif
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_MAIN(TstCommandLine)
#include "tst_commandline.moc"
