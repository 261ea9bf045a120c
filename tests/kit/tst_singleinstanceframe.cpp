#include "singleinstanceframe.h"

#include <QDataStream>
#include <QFile>
#include <QtTest>

namespace
{
QByteArray frame(const QByteArray &payload)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << payload;
    return out;
}
} // namespace

class TstSingleInstanceFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QByteArray>("rest");
        QTest::addColumn<bool>("ok");
        const QByteArray a = frame("/tmp/a.pro");
        const QByteArray b = frame(QStringLiteral("/tmp/中文 工程.qrc").toUtf8());
        QTest::newRow("empty buffer") << QByteArray() << QStringList() << QByteArray() << true;
        QTest::newRow("one") << a << QStringList{"/tmp/a.pro"} << QByteArray() << true;
        QTest::newRow("two in one write")
            << a + b << QStringList{"/tmp/a.pro", QStringLiteral("/tmp/中文 工程.qrc")}
            << QByteArray() << true;
        QTest::newRow("header cut") << a.left(3) << QStringList() << a.left(3) << true;
        QTest::newRow("payload cut") << a.left(7) << QStringList() << a.left(7) << true;
        QTest::newRow("one and a part of the next")
            << a + b.left(6) << QStringList{"/tmp/a.pro"} << b.left(6) << true;
        QTest::newRow("zero length")
            << frame(QByteArray("")) << QStringList{QString()} << QByteArray() << true;
        QTest::newRow("null array from older senders")
            << frame(QByteArray()) + a << QStringList{QString(), "/tmp/a.pro"} << QByteArray()
            << true;
        QTest::newRow("nul is data")
            << frame(QByteArray("a\0b", 3)) << QStringList{QString::fromUtf8("a\0b", 3)}
            << QByteArray() << true;
        const QByteArray huge = QByteArray::fromHex("7fffffff") + "xyz";
        QTest::newRow("absurd length after a good one")
            << a + huge << QStringList{"/tmp/a.pro"} << huge << false;
    }
    void decode()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QStringList, messages);
        QFETCH(QByteArray, rest);
        QFETCH(bool, ok);
        QStringList got;
        QCOMPARE(SingleInstanceFrame::decode(&buffer, &got), ok);
        QCOMPARE(got, messages);
        QCOMPARE(buffer, rest);
    }

    void byteByByte()
    {
        const QStringList sent{"/a", QString(), QStringLiteral("/b/中 文.pro")};
        QByteArray all;
        for (const QString &m : sent)
            all += SingleInstanceFrame::encode(m);
        QByteArray buffer;
        QStringList got;
        for (char c : all) {
            buffer += c;
            QVERIFY(SingleInstanceFrame::decode(&buffer, &got));
        }
        QCOMPARE(got, sent);
        QVERIFY(buffer.isEmpty());
    }

    void encodeMatchesStreamLayout()
    {
        const QString m = QStringLiteral("/home/u/工程/app.pro");
        QCOMPARE(SingleInstanceFrame::encode(m), frame(m.toUtf8()));
    }

    void encodeRefusesOversized()
    {
        QVERIFY(SingleInstanceFrame::encode(
                    QString(SingleInstanceFrame::kMaxMessageBytes + 1, QLatin1Char('x')))
                    .isEmpty());
        const QString max(SingleInstanceFrame::kMaxMessageBytes, QLatin1Char('x'));
        QByteArray buffer = SingleInstanceFrame::encode(max);
        QStringList got;
        QVERIFY(SingleInstanceFrame::decode(&buffer, &got));
        QCOMPARE(got, QStringList{max});
    }

    void seedTwoMessagesOneWrite()
    {
        QFile f(VESK_TEST_DATA "/channel_two_messages_one_write.bin");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray buffer = f.readAll();
        QStringList got;
        QVERIFY(SingleInstanceFrame::decode(&buffer, &got));
        QCOMPARE(got, (QStringList{"/tmp/x.qrc", "/tmp/x.qrc"}));
        QVERIFY(buffer.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstSingleInstanceFrame)
#include "tst_singleinstanceframe.moc"
