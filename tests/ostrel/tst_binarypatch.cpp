// Binary patches between versions of a file, made and applied with zstd's prefix mode.
#include "binarypatch.h"
#include "testfiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
QByteArray noise(int size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    quint32 x = seed | 1;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = char(x);
    }
    return data;
}
} // namespace

class TestBinaryPatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void roundTrip_data();
    void roundTrip();
    void refusesWrongInput_data();
    void refusesWrongInput();
};

void TestBinaryPatch::roundTrip_data()
{
    QTest::addColumn<QByteArray>("oldData");
    QTest::addColumn<QByteArray>("newData");
    QTest::addColumn<int>("maxPatch"); // the patch is at most this big
    const QByteArray base = noise(4 * 1024 * 1024, 7);
    QByteArray oneByte = base;
    oneByte[2 * 1024 * 1024] = char(oneByte.at(2 * 1024 * 1024) ^ 0x55);
    QTest::newRow("one byte changed in 4 MiB") << base << oneByte << 1024;
    QTest::newRow("a block inserted at the front") << base << noise(1000, 9) + base << 4096;
    QTest::newRow("tail cut off") << base << base.left(3 * 1024 * 1024) << 1024;
    QTest::newRow("from an empty file") << QByteArray() << noise(70000, 3) << 80000;
    QTest::newRow("to an empty file") << base << QByteArray() << 64;
    QTest::newRow("nothing in common") << noise(100000, 1) << noise(100000, 2) << 110000;
}

void TestBinaryPatch::roundTrip()
{
    QFETCH(QByteArray, oldData);
    QFETCH(QByteArray, newData);
    QFETCH(int, maxPatch);
    QTemporaryDir dir;
    QVERIFY(TestSupport::writeFile(dir.filePath("old"), oldData));
    QVERIFY(TestSupport::writeFile(dir.filePath("new"), newData));
    QString error;
    QVERIFY2(BinaryPatch::create(dir.filePath("old"), dir.filePath("new"), dir.filePath("patch"), 3,
                                 &error),
             qPrintable(error));
    QVERIFY2(QFileInfo(dir.filePath("patch")).size() <= maxPatch,
             qPrintable(QString::number(QFileInfo(dir.filePath("patch")).size())));
    QVERIFY2(
        BinaryPatch::apply(dir.filePath("old"), dir.filePath("patch"), dir.filePath("out"), &error),
        qPrintable(error));
    QCOMPARE(TestSupport::readFile(dir.filePath("out")), newData);
}

void TestBinaryPatch::refusesWrongInput_data()
{
    QTest::addColumn<QString>("damage"); // what is wrong when applying
    QTest::newRow("another old file") << "other old";
    QTest::newRow("patch cut short") << "truncated";
    QTest::newRow("bytes after the patch") << "trailing";
    QTest::newRow("a byte of the patch changed") << "flipped";
    QTest::newRow("output already there") << "exists";
}

void TestBinaryPatch::refusesWrongInput()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QByteArray oldData = noise(1024 * 1024, 11);
    QByteArray newData = oldData;
    newData.replace(5000, 10, "0123456789");
    QVERIFY(TestSupport::writeFile(dir.filePath("old"), oldData));
    QVERIFY(TestSupport::writeFile(dir.filePath("new"), newData));
    QVERIFY(BinaryPatch::create(dir.filePath("old"), dir.filePath("new"), dir.filePath("patch")));
    QByteArray patch = TestSupport::readFile(dir.filePath("patch"));
    QString oldFile = dir.filePath("old");
    if (damage == "other old") {
        QByteArray other = oldData;
        other[700000] = char(other.at(700000) ^ 1);
        QVERIFY(TestSupport::writeFile(dir.filePath("other"), other));
        oldFile = dir.filePath("other");
    } else if (damage == "truncated") {
        patch.chop(5);
    } else if (damage == "trailing") {
        patch += "more";
    } else if (damage == "flipped") {
        patch[patch.size() / 2] = char(patch.at(patch.size() / 2) ^ 0x10);
    } else if (damage == "exists") {
        QVERIFY(TestSupport::writeFile(dir.filePath("out"), "keep"));
    }
    QVERIFY(TestSupport::writeFile(dir.filePath("patch"), patch));
    QString error;
    QVERIFY(!BinaryPatch::apply(oldFile, dir.filePath("patch"), dir.filePath("out"), &error));
    QVERIFY(!error.isEmpty());
    // Nothing half-written is left; a file that was there stays as it was.
    if (damage == "exists")
        QCOMPARE(TestSupport::readFile(dir.filePath("out")), QByteArray("keep"));
    else
        QVERIFY(!QFileInfo::exists(dir.filePath("out")));
}

QTEST_GUILESS_MAIN(TestBinaryPatch)
#include "tst_binarypatch.moc"
