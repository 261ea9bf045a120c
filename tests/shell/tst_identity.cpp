// The identity values Fendrel publishes at start, as the updater reads them.
#include "qsystemdata.h"
#include "shell/fendrelapp.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtTest>

class TestIdentity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void updateKeyPublished();
};

void TestIdentity::updateKeyPublished()
{
    // A key left over from another build is replaced by this build's (empty by default: MD5
    // only); a key that is set is a 32-byte ed25519 public key in base64.
    QSystemData::instance()->setSysParam("softUpdateKey", "stale");
    QCoreApplication::setApplicationName("Fendrel");
    publishIdentity();
    const QVariant key = QSystemData::instance()->getSysParam("softUpdateKey");
    QVERIFY(key.isValid());
    QVERIFY(key.toString() != "stale");
    QVERIFY(key.toString().isEmpty() || QByteArray::fromBase64(key.toByteArray()).size() == 32);
    QCOMPARE(QSystemData::instance()->getSysParam("softUpdateUrl").toString(),
             QString("https://update.telvio.example/qapp/Fendrel/Fendrel.json"));
}

QTEST_GUILESS_MAIN(TestIdentity)
#include "tst_identity.moc"
