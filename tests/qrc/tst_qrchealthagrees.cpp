// The collection tab's health text and "Fendrel --check" give one verdict on one collection,
// with the same counts.
#include "qrcmainwidget.h"
#include "testfiles.h"
#include "testwidgets.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

extern void initFendrelResources();

namespace
{
struct Verdict {
    bool ran = false;
    bool healthy = false;
    int missing = -1, duplicates = -1, notAdded = -1;
};

Verdict checkByProgram(const QString &qrc)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VESK_BIN_DIR "/Fendrel"), {"--check", qrc, "--format", "json"});
    Verdict v;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return v;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    v.ran = p.exitStatus() == QProcess::NormalExit && !o.isEmpty();
    v.healthy = o.value("healthy").toBool() && p.exitCode() == 0;
    v.missing = o.value("missing").toArray().size();
    v.duplicates = o.value("duplicates").toArray().size();
    v.notAdded = o.value("notAdded").toArray().size();
    return v;
}

QByteArray collection(const QStringList &lines)
{
    return "<RCC>\n<qresource prefix=\"/\">\n" + lines.join('\n').toUtf8() +
           "\n</qresource>\n</RCC>\n";
}
} // namespace

class TstQrcHealthAgrees : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initFendrelResources();
        QVERIFY(QFileInfo(VESK_BIN_DIR "/Fendrel").isExecutable());
    }

    void sameVerdict_data()
    {
        QTest::addColumn<QStringList>("files"); // made below proj/ (one above: "../x")
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("healthy");
        QTest::addColumn<QList<int>>("counts"); // missing, duplicates, not added
        QTest::addColumn<QString>("text");      // of the tab's health button
        QTest::newRow("every file named")
            << QStringList{"resource/a.png", "resource/sub/b.png"}
            << QStringList{"<file>resource/a.png</file>", "<file>resource/sub/b.png</file>"} << true
            << QList<int>{0, 0, 0} << "qrc健康正常";
        QTest::newRow("folder entry covers its files")
            << QStringList{"resource/icons/x.png", "resource/icons/y.png"}
            << QStringList{"<file>resource/icons</file>"} << true << QList<int>{0, 0, 0}
            << "qrc健康正常";
        QTest::newRow("entry outside the folder is a note only")
            << QStringList{"resource/a.png", "../shared.png"}
            << QStringList{"<file>resource/a.png</file>", "<file>../shared.png</file>"} << true
            << QList<int>{0, 0, 0} << "qrc健康正常";
        QTest::newRow("missing entry")
            << QStringList{"resource/a.png"}
            << QStringList{"<file>resource/a.png</file>", "<file>gone.png</file>"} << false
            << QList<int>{1, 0, 0} << "清除无效项共 1 项";
        QTest::newRow("file of resource/ not named, a hidden one too")
            << QStringList{"resource/a.png", "resource/b.png", "resource/.c.png"}
            << QStringList{"<file>resource/a.png</file>"} << false << QList<int>{0, 0, 2}
            << "发现 2 个问题：\n未添加 2 项";
        QTest::newRow("duplicate resource path")
            << QStringList{"resource/a.png", "resource/b.png"}
            << QStringList{"<file alias=\"x\">resource/a.png</file>",
                           "<file alias=\"x\">resource/b.png</file>"}
            << false << QList<int>{0, 1, 0} << "发现 1 个问题：\n重复 1 项";
        QTest::newRow("folder entry beside a file inside it")
            << QStringList{"resource/icons/x.png"}
            << QStringList{"<file>resource/icons</file>", "<file>resource/icons/x.png</file>"}
            << false << QList<int>{0, 1, 0} << "发现 1 个问题：\n重复 1 项";
        QTest::newRow("all three")
            << QStringList{"resource/a.png", "resource/b.png", "resource/c.png"}
            << QStringList{"<file>resource/a.png</file>", "<file>gone.png</file>",
                           "<file alias=\"a\">resource/b.png</file>", "<file>resource/a.png</file>"}
            << false << QList<int>{1, 1, 1} << "清除无效项共 1 项\n重复 1 项，未添加 1 项";
    }

    void sameVerdict()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, entries);
        QFETCH(bool, healthy);
        QFETCH(QList<int>, counts);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString root = dir.filePath("proj");
        QVERIFY(QDir().mkpath(root));
        for (const QString &f : files)
            QVERIFY(TestSupport::writeFile(root + "/" + f, "x"));
        const QString qrc = root + "/app.qrc";
        QVERIFY(TestSupport::writeFile(qrc, collection(entries)));

        const Verdict v = checkByProgram(qrc);
        QVERIFY(v.ran);
        QCOMPARE(v.healthy, healthy);
        QCOMPARE((QList<int>{v.missing, v.duplicates, v.notAdded}), counts);

        QRCMainWidget tab;
        TestSupport::namedChild<QCheckBox>(&tab, "checkBox_autoDelUnExist")->setChecked(false);
        tab.loadFile(qrc);
        auto *health = TestSupport::namedChild<QPushButton>(&tab, "pushButton_clearUnExist");
        QCOMPARE(health->text(), text);
        // Only the healthy state has the healthy look (a disabled button without the mark).
        QCOMPARE(!health->isEnabled() && !health->property("unhealthy").toBool(), healthy);
    }

    // After a change in resource/, seen by the watcher, the two still agree.
    void agreeAfterChange()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(TestSupport::writeFile(root + "/resource/img/a.png", "x"));
        const QString qrc = root + "/app.qrc";
        QVERIFY(TestSupport::writeFile(qrc, collection({"<file>resource/img/a.png</file>"})));
        QRCMainWidget tab;
        TestSupport::namedChild<QCheckBox>(&tab, "checkBox_autoDelUnExist")->setChecked(false);
        TestSupport::namedChild<QCheckBox>(&tab, "checkBox_newFileAdd")->setChecked(false);
        tab.loadFile(qrc);
        auto *health = TestSupport::namedChild<QPushButton>(&tab, "pushButton_clearUnExist");
        QCOMPARE(health->text(), QString("qrc健康正常"));

        QVERIFY(TestSupport::writeFile(root + "/resource/img/new/b.png", "x"));
        QTRY_COMPARE(health->text(), QString("发现 1 个问题：\n未添加 1 项"));
        Verdict v = checkByProgram(qrc);
        QVERIFY(v.ran && !v.healthy && v.notAdded == 1);

        QVERIFY(QFile::remove(root + "/resource/img/a.png"));
        QTRY_COMPARE(health->text(), QString("清除无效项共 1 项\n未添加 1 项"));
        v = checkByProgram(qrc);
        QVERIFY(v.ran && !v.healthy && v.missing == 1 && v.notAdded == 1);
    }

    // With the watcher off, each reading of the collection counts what resource/ holds then.
    void agreeWithoutWatcher()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(TestSupport::writeFile(root + "/resource/a.png", "x"));
        const QString qrc = root + "/app.qrc";
        QVERIFY(TestSupport::writeFile(qrc, collection({"<file>resource/a.png</file>"})));
        QRCMainWidget tab;
        TestSupport::namedChild<QCheckBox>(&tab, "checkBox_autoDelUnExist")->setChecked(false);
        tab.loadFile(qrc);
        auto *watching = TestSupport::namedChild<QGroupBox>(&tab, "groupBox_useWatcher");
        QVERIFY(watching->isChecked());
        watching->setChecked(false);
        auto *health = TestSupport::namedChild<QPushButton>(&tab, "pushButton_clearUnExist");
        QCOMPARE(health->text(), QString("qrc健康正常"));
        QVERIFY(TestSupport::writeFile(root + "/resource/b.png", "x"));
        TestSupport::namedChild<QPushButton>(&tab, "pushButton_refresh")->click();
        QCOMPARE(health->text(), QString("发现 1 个问题：\n未添加 1 项"));
        const Verdict v = checkByProgram(qrc);
        QVERIFY(v.ran && !v.healthy && v.notAdded == 1);
    }
};

QTEST_MAIN(TstQrcHealthAgrees)
#include "tst_qrchealthagrees.moc"
