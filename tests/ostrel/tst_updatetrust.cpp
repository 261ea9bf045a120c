// What a signed metadata document must be before the updater uses it.
#include "packagesignature.h"
#include "streamhash.h"
#include "updateevaluator.h"
#include "updateinfohelper.h"
#include "updatetrust.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>

namespace
{
const QString kSha = QString(64, QLatin1Char('a'));

QJsonObject package(qint64 length = 100, const QString &sha256 = kSha)
{
    QJsonObject p;
    p["size"] = "100 B";
    p["url"] = "https://example.org/p.7z";
    p["md5"] = "0123456789abcdef0123456789abcdef";
    if (!sha256.isNull())
        p["sha256"] = sha256;
    if (length >= 0)
        p["length"] = double(length);
    return p;
}

QByteArray signedDoc(const QString &app, const QString &published, const QString &expires,
                     const QJsonObject &pkg = package())
{
    QJsonObject v;
    v["version"] = "1.1";
    v["upgrade"] = pkg;
    QJsonObject root;
    if (!app.isNull())
        root["appName"] = app;
    if (!published.isNull())
        root["published"] = published;
    if (!expires.isNull())
        root["expires"] = expires;
    root["versions"] = QJsonArray{v};
    return QJsonDocument(root).toJson();
}
} // namespace

class TestUpdateTrust : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void parseKeys();
    void signatureUrl();
    void signatureValid_data();
    void signatureValid();
    void checkDocument_data();
    void checkDocument();
    void parseDocumentMembers_data();
    void parseDocumentMembers();
    void upgradeFrom_data();
    void upgradeFrom();
    void streamHash_data();
    void streamHash();
};

void TestUpdateTrust::parseKeys()
{
    QCOMPARE(UpdateTrust::parseKeys(" a=, b=;c=\nd= "), (QStringList{"a=", "b=", "c=", "d="}));
    QVERIFY(UpdateTrust::parseKeys("").isEmpty());
    // A build made without keys has none (the test build is one).
    for (const QString &key : UpdateTrust::builtInKeys())
        QVERIFY(PackageSignature::isPublicKey(key.toLatin1()));
}

void TestUpdateTrust::signatureUrl()
{
    QCOMPARE(UpdateTrust::signatureUrl(QUrl("https://h.example/qapp/Tool/Tool.json")),
             QUrl("https://h.example/qapp/Tool/Tool.json.sig"));
    QCOMPARE(UpdateTrust::signatureUrl(QUrl("https://h.example/meta.json?channel=beta#x")),
             QUrl("https://h.example/meta.json.sig?channel=beta"));
}

void TestUpdateTrust::signatureValid_data()
{
    QTest::addColumn<QString>("signer"); // "old", "new", "stranger"
    QTest::addColumn<QStringList>("trusted");
    QTest::addColumn<QString>("change"); // "", "byte", "blank", "two lines", "garbage"
    QTest::addColumn<bool>("valid");
    QTest::newRow("signed by the key") << "old" << QStringList{"old"} << "" << true;
    QTest::newRow("rolled: either key") << "new" << QStringList{"old", "new"} << "" << true;
    QTest::newRow("two signatures, one known")
        << "stranger" << QStringList{"new"} << "two lines" << true;
    QTest::newRow("another key") << "stranger" << QStringList{"old", "new"} << "" << false;
    QTest::newRow("one byte changed") << "old" << QStringList{"old"} << "byte" << false;
    QTest::newRow("a blank added") << "old" << QStringList{"old"} << "blank" << false;
    QTest::newRow("no signature") << "old" << QStringList{"old"} << "garbage" << false;
    QTest::newRow("no key") << "old" << QStringList{} << "" << false;
}

void TestUpdateTrust::signatureValid()
{
    QFETCH(QString, signer);
    QFETCH(QStringList, trusted);
    QFETCH(QString, change);
    QFETCH(bool, valid);
    QMap<QString, QPair<QByteArray, QByteArray>> keys;
    for (const char *name : {"old", "new", "stranger"}) {
        QByteArray pk, sk;
        QVERIFY(PackageSignature::generateKeyPair(&pk, &sk));
        keys.insert(name, {pk, sk});
    }
    QByteArray doc = signedDoc("Tool", "2027-01-01T00:00:00Z", QString());
    QByteArray sig;
    QVERIFY(PackageSignature::signData(doc, keys.value(signer).second, &sig));
    QVERIFY(!sig.isEmpty());
    if (change == "byte")
        doc[10] = char(doc.at(10) ^ 1);
    else if (change == "blank")
        doc += ' ';
    else if (change == "two lines") {
        QByteArray second;
        QVERIFY(PackageSignature::signData(doc, keys.value("new").second, &second));
        sig += "\n" + second + "\n";
    } else if (change == "garbage")
        sig = "not base64 at all\n";
    QStringList trustedKeys;
    for (const QString &name : trusted)
        trustedKeys << QString::fromLatin1(keys.value(name).first);
    QCOMPARE(UpdateTrust::signatureValid(doc, sig, trustedKeys), valid);
}

void TestUpdateTrust::checkDocument_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("last"); // newest published time already verified
    QTest::addColumn<QString>("error");
    QTest::newRow("good") << signedDoc("Tool", "2027-01-01T10:00:00Z", "2027-02-01T00:00:00Z")
                          << "2027-01-01T09:00:00Z"
                          << "";
    QTest::newRow("the same document again")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString()) << "2027-01-01T10:00:00Z"
        << "";
    QTest::newRow("nothing verified before")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString()) << ""
        << "";
    QTest::newRow("replayed older document")
        << signedDoc("Tool", "2026-12-01T10:00:00Z", QString()) << "2027-01-01T10:00:00Z"
        << "更新信息早于已验证过的版本（发布于 2026-12-01T10:00:00Z，已验证过 "
           "2027-01-01T10:00:00Z 发布的）";
    QTest::newRow("another application")
        << signedDoc("Other", "2027-01-01T10:00:00Z", QString()) << ""
        << "更新信息属于其他应用程序：Other";
    QTest::newRow("no application") << signedDoc(QString(), "2027-01-01T10:00:00Z", QString()) << ""
                                    << "更新信息没有注明所属的应用程序";
    QTest::newRow("no published time") << signedDoc("Tool", QString(), QString()) << ""
                                       << "更新信息没有发布时间";
    QTest::newRow("expired") << signedDoc("Tool", "2026-11-01T10:00:00Z", "2026-12-01T00:00:00Z")
                             << ""
                             << "更新信息已于 2026-12-01T00:00:00Z 过期";
    QTest::newRow("expires in another zone, still valid")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", "2027-01-01T13:30:00+01:00") << ""
        << "";
    QTest::newRow("package without length")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString(), package(-1)) << ""
        << "更新信息中版本 1.1 的文件缺少长度或 SHA-256";
    QTest::newRow("package without SHA-256")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString(), package(100, QString())) << ""
        << "更新信息中版本 1.1 的文件缺少长度或 SHA-256";
}

void TestUpdateTrust::checkDocument()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, last);
    QFETCH(QString, error);
    UpdateInfoHelper info;
    QVERIFY2(info.parsetJson(doc), qPrintable(info.errorString()));
    QCOMPARE(UpdateTrust::checkDocument(info, "Tool", QDateTime::fromString(last, Qt::ISODate),
                                        QDateTime::fromString("2027-01-01T12:00:00Z", Qt::ISODate)),
             error);
}

void TestUpdateTrust::parseDocumentMembers_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("length");
    QTest::newRow("all members") << signedDoc("Tool", "2027-01-01T10:00:00.250Z",
                                              "2027-02-01T00:00:00+08:00")
                                 << true << qint64(100);
    QTest::newRow("a document of today: none of them") << QByteArray(R"({"versions":[
        {"version":"1.1","upgrade":{"size":"1 B","url":"https://e.org/a","md5":"00"}}]})")
                                                       << true << qint64(-1);
    QTest::newRow("time without zone")
        << signedDoc("Tool", "2027-01-01T10:00:00", QString()) << false << qint64(-1);
    QTest::newRow("time not a time")
        << signedDoc("Tool", "yesterday", QString()) << false << qint64(-1);
    QJsonObject negative = package();
    negative["length"] = -5;
    QTest::newRow("negative length")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString(), negative) << false << qint64(-1);
    QJsonObject fractional = package();
    fractional["length"] = 1.5;
    QTest::newRow("fractional length")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString(), fractional) << false << qint64(-1);
    QJsonObject text = package();
    text["length"] = "100";
    QTest::newRow("length as text")
        << signedDoc("Tool", "2027-01-01T10:00:00Z", QString(), text) << false << qint64(-1);
    QJsonObject big = package();
    big["length"] = 68719476736.0;
    QTest::newRow("64 GiB") << signedDoc("Tool", "2027-01-01T10:00:00Z", QString(), big) << true
                            << qint64(68719476736);
}

void TestUpdateTrust::parseDocumentMembers()
{
    QFETCH(QByteArray, doc);
    QFETCH(bool, ok);
    QFETCH(qint64, length);
    UpdateInfoHelper info;
    QCOMPARE(info.parsetJson(doc), ok);
    if (!ok) {
        QVERIFY(info.getInfoMap().isEmpty());
        QVERIFY(info.appName().isEmpty());
        return;
    }
    QCOMPARE(info.getInfoMap().value("1.1").upgradeLength, length);
    if (QByteArray(QTest::currentDataTag()) == "all members") {
        QCOMPARE(info.appName(), QString("Tool"));
        QCOMPARE(info.published(),
                 QDateTime::fromString("2027-01-01T10:00:00.250Z", Qt::ISODateWithMs));
        QCOMPARE(info.expires(), QDateTime::fromString("2027-01-31T16:00:00Z", Qt::ISODate));
    }
}

void TestUpdateTrust::upgradeFrom_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("type");
    const int upgrade = UpdateInfoHelper::UpgradePackage;
    const int portable = UpdateInfoHelper::PortablePackage;
    QTest::newRow("from the installed version") << QStringList{"1.0", "1.1"} << "1.0"
                                                << "1.0" << upgrade;
    QTest::newRow("from the installed version, written longer")
        << QStringList{"1.0", "1.1"} << "1.0.0.0"
        << "1.0" << upgrade;
    // The installed version is not listed and only the newest is: without "from" the archive
    // would be applied to whatever is installed.
    QTest::newRow("from another version, only the newest listed") << QStringList{"1.1"} << "1.0"
                                                                  << "0.9" << portable;
    QTest::newRow("from another version, the one before listed")
        << QStringList{"1.0", "1.1"} << "1.0"
        << "0.5" << portable;
    QTest::newRow("no from: the version right before") << QStringList{"1.0", "1.1"} << ""
                                                       << "1.0" << upgrade;
}

void TestUpdateTrust::upgradeFrom()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, from);
    QFETCH(QString, installed);
    QFETCH(int, type);
    QJsonArray versions;
    for (const QString &v : listed) {
        QJsonObject e;
        e["version"] = v;
        QJsonObject up = package();
        if (!from.isEmpty())
            up["from"] = from;
        e["upgrade"] = up;
        e["portable"] = package();
        versions << e;
    }
    UpdateInfoHelper info;
    QVERIFY(info.parsetJson(QJsonDocument(QJsonObject{{"versions", versions}}).toJson()));
    const UpdateEvaluation e = UpdateEvaluator::evaluate(info, installed, QString());
    QCOMPARE(e.packageType, type);
    QCOMPARE(e.packageLength, qint64(100));
}

void TestUpdateTrust::streamHash_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("pieces");
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("abc") << QByteArray("abc") << 1;
    QTest::newRow("a NUL inside, in pieces") << QByteArray("a\0b\0c", 5) << 5;
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 + (i >> 9));
    QTest::newRow("3 MiB in 7 pieces") << big << 7;
}

void TestUpdateTrust::streamHash()
{
    QFETCH(QByteArray, data);
    QFETCH(int, pieces);
    for (const auto &[algorithm, reference] :
         {std::pair{StreamHash::Sha256, QCryptographicHash::Sha256},
          std::pair{StreamHash::Md5, QCryptographicHash::Md5}}) {
        StreamHash hash(algorithm);
        const int step = qMax(1, data.size() / pieces);
        for (int at = 0; at < data.size(); at += step)
            hash.addData(data.mid(at, step));
        QCOMPARE(hash.result(), QCryptographicHash::hash(data, reference));
        // reset after a result: the same again
        hash.addData(data);
        QCOMPARE(hash.result(), QCryptographicHash::hash(data, reference));
        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(data), qint64(data.size()));
        file.close();
        QString hex;
        QVERIFY(StreamHash::fileHex(file.fileName(), algorithm, &hex));
        QCOMPARE(hex, QString::fromLatin1(QCryptographicHash::hash(data, reference).toHex()));
    }
    QString hex = "stale";
    QString error;
    QVERIFY(!StreamHash::fileHex("/nonexistent/file", StreamHash::Sha256, &hex, &error));
    QVERIFY(hex.isEmpty());
    QCOMPARE(error, QString("无法读取文件：/nonexistent/file（文件或文件夹不存在）"));
}

QTEST_GUILESS_MAIN(TestUpdateTrust)
#include "tst_updatetrust.moc"
