// The identity values Fendrel publishes at start, as the updater reads them.
#include "qsystemdata.h"
#include "shell/fendrelapp.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestIdentity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void updateKeyPublished();
    void fileTypesRegistered();
};

void TestIdentity::updateKeyPublished()
{
    // The updater's keys are built into it; the editor neither writes nor clears one in the
    // settings every program of the user can change.
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateKey", "left by an older build"));
    QCoreApplication::setApplicationName("Fendrel");
    QVERIFY(publishIdentity());
    QCOMPARE(QSystemData::instance()->getSysParam("softUpdateKey").toString(),
             QString("left by an older build"));
    QCOMPARE(QSystemData::instance()->getSysParam("softUpdateUrl").toString(),
             QString("https://update.telvio.example/qapp/Fendrel/Fendrel.json"));
}

// A start offers Fendrel for the types its tabs open, .pri among them, and for nothing else.
void TestIdentity::fileTypesRegistered()
{
    QTemporaryDir noSystemData;
    qputenv("XDG_DATA_DIRS", noSystemData.path().toUtf8());
    registerFendrelFileTypes();
    QFile entry(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
                "/fendrel.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY2(text.contains("\nMimeType=text/x-qrc;text/x-pro;text/x-pri;\n"), text.constData());
    QFile list(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               "/mimeapps.list");
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray associations = list.readAll();
    for (const char *type : {"text/x-qrc", "text/x-pro", "text/x-pri"})
        QVERIFY2(associations.contains(QByteArray(type) + "=fendrel.desktop;"), type);
    QVERIFY(!associations.contains("qss"));
}

QTEST_GUILESS_MAIN(TestIdentity)
#include "tst_identity.moc"
