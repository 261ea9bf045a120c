// Pure rules of the updater: versions, metadata, evaluation, archive and delta paths.
#include "deltaupgrade.h"
#include "netapi.h"
#include "q7zip.h"
#include "updateevaluator.h"
#include "updateinfohelper.h"
#include "versioncompare.h"
#include "xmlhandle.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace
{
// {"version", features, which packages exist}
QJsonObject entry(const QString &version, const QStringList &features, bool upgrade = true,
                  bool portable = false, bool installer = false)
{
    QJsonObject e;
    e["version"] = version;
    e["password"] = "pw-" + version;
    e["releaseDate"] = "2026-12-0" + version.right(1);
    e["features"] = QJsonArray::fromStringList(features);
    auto pkg = [&](const QString &kind) {
        QJsonObject p;
        p["size"] = kind + " size " + version;
        p["url"] = "https://example.org/" + kind + "/" + version + ".7z";
        p["md5"] = kind + "md5" + version;
        return p;
    };
    if (upgrade)
        e["upgrade"] = pkg("upgrade");
    if (portable)
        e["portable"] = pkg("portable");
    if (installer)
        e["installer"] = pkg("installer");
    return e;
}

QByteArray document(const QList<QJsonObject> &entries)
{
    QJsonArray list;
    for (const QJsonObject &e : entries)
        list << e;
    QJsonObject root;
    root["versions"] = list;
    return QJsonDocument(root).toJson();
}
} // namespace

class TestOstrelRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void versionCompare_data();
    void versionCompare();
    void versionValid_data();
    void versionValid();

    void parse_data();
    void parse();
    void parseFullRecord();
    void parseRefusesHugeBody();

    void evaluate_data();
    void evaluate();
    void historyTwoVersions();
    void newerWithoutPackages();

    void sltListing();
    void safeEntryPath_data();
    void safeEntryPath();

    void redirectAllowed_data();
    void redirectAllowed();

    void xmlAttributes();
    void resolveInside_data();
    void resolveInside();
    void resolveThroughLink();
    void applyEntries();
    void failedRemovalIsNotApplied();
    void applyLinkEntries_data();
    void applyLinkEntries();
};

void TestOstrelRules::versionCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("equal") << "1.0.0.0"
                           << "1.0.0.0" << 0;
    QTest::newRow("last segment") << "1.0.0.9"
                                  << "1.0.1.0" << -1;
    QTest::newRow("10 after 9") << "1.0.10.0"
                                << "1.0.9.0" << 1;
    QTest::newRow("minor beats long patch") << "1.1.0.0"
                                            << "1.0.10.0" << 1;
    QTest::newRow("short newer") << "1.2"
                                 << "1.1.9" << 1;
    QTest::newRow("trailing zeros") << "1.2"
                                    << "1.2.0.0" << 0;
    QTest::newRow("major") << "2"
                           << "1.99.99.99" << 1;
    QTest::newRow("not a number counts 0") << "1.x"
                                           << "1.0" << 0;
    QTest::newRow("segment beyond 64 bits") << "99999999999999999999.1"
                                            << "18446744073709551615.9" << 1;
    QTest::newRow("huge segments differ last digit") << "1.99999999999999999999"
                                                     << "1.99999999999999999998" << 1;
    QTest::newRow("leading zeros ignored") << "1.000000000000000000000000010"
                                           << "1.10" << 0;
    QTest::newRow("longer digit string is larger") << "1.100000000000000000000"
                                                   << "1.99999999999999999999" << 1;
}

void TestOstrelRules::versionCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    const int r = VersionCompare::compare(a, b);
    QCOMPARE(r < 0 ? -1 : (r > 0 ? 1 : 0), expected);
    const int back = VersionCompare::compare(b, a);
    QCOMPARE(back < 0 ? -1 : (back > 0 ? 1 : 0), -expected);
}

void TestOstrelRules::versionValid_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("valid");
    QTest::newRow("four") << "1.0.0.2" << true;
    QTest::newRow("one") << "3" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "1.0a" << false;
    QTest::newRow("double dot") << "1..0" << false;
    QTest::newRow("path") << "1.0/../x" << false;
    QTest::newRow("trailing dot") << "1.0." << false;
    QTest::newRow("segment beyond 64 bits") << "99999999999999999999.1" << true;
    QTest::newRow("final line break") << "1.0.0.2\n" << false;
    QTest::newRow("final CR LF") << "1.0.0.2\r\n" << false;
    QTest::newRow("leading line break") << "\n1.0" << false;
    QTest::newRow("line break inside") << "1.0\n2.0" << false;
}

void TestOstrelRules::versionValid()
{
    QFETCH(QString, version);
    QFETCH(bool, valid);
    QCOMPARE(VersionCompare::isValid(version), valid);
}

void TestOstrelRules::parse_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("versions");
    QTest::newRow("two in numeric order")
        << document({entry("1.0.10.0", {"b"}), entry("1.0.9.0", {"a"})}) << true
        << QStringList{"1.0.9.0", "1.0.10.0"};
    QTest::newRow("empty list") << QByteArray(R"({"versions":[]})") << true << QStringList();
    QTest::newRow("empty body") << QByteArray() << false << QStringList();
    QTest::newRow("html") << QByteArray("<html>404</html>") << false << QStringList();
    QTest::newRow("array root") << QByteArray("[]") << false << QStringList();
    QTest::newRow("no versions") << QByteArray(R"({"list":[]})") << false << QStringList();
    QTest::newRow("versions not array")
        << QByteArray(R"({"versions":{}})") << false << QStringList();
    QTest::newRow("entry not object")
        << QByteArray(R"({"versions":[1]})") << false << QStringList();
    QTest::newRow("missing version")
        << QByteArray(R"({"versions":[{"features":[]}]})") << false << QStringList();
    QTest::newRow("bad version") << QByteArray(R"({"versions":[{"version":"1.0_x"}]})") << false
                                 << QStringList();
    QTest::newRow("features not strings")
        << QByteArray(R"({"versions":[{"version":"1.0","features":[1]}]})") << false
        << QStringList();
    QTest::newRow("package without md5")
        << QByteArray(
               R"({"versions":[{"version":"1.0","upgrade":{"size":"1 MB","url":"https://a/b.7z"}}]})")
        << false << QStringList();
    QTest::newRow("huge segment in order")
        << document({entry("99999999999999999999.1", {}), entry("1.0", {}),
                     entry("99999999999999999998.7", {})})
        << true << QStringList{"1.0", "99999999999999999998.7", "99999999999999999999.1"};
    QTest::newRow("huge duplicate")
        << document({entry("099999999999999999999.1", {}), entry("99999999999999999999.1.0", {})})
        << false << QStringList();
    QTest::newRow("duplicate") << document({entry("1.2", {}), entry("1.2.0", {})}) << false
                               << QStringList();
    QTest::newRow("truncated") << document({entry("1.0", {})}).left(30) << false << QStringList();
}

void TestOstrelRules::parse()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QStringList, versions);
    UpdateInfoHelper helper;
    QCOMPARE(helper.parsetJson(body), ok);
    QCOMPARE(helper.versions(), versions);
    if (!ok) {
        QVERIFY(!helper.errorString().isEmpty());
        QVERIFY(helper.getInfoMap().isEmpty());
    }
}

void TestOstrelRules::parseFullRecord()
{
    // The complete example of the format's documentation must stay readable.
    QFile file(QStringLiteral(VESK_TEST_DATA "/../../../docs/update-metadata.md"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray md = file.readAll();
    const int start = md.indexOf("```json\n");
    QVERIFY(start >= 0);
    const int end = md.indexOf("\n```", start + 8);
    QVERIFY(end > start);
    UpdateInfoHelper helper;
    QVERIFY2(helper.parsetJson(md.mid(start + 8, end - start - 8)),
             qPrintable(helper.errorString()));
    QCOMPARE(helper.versions(), (QStringList{"1.0.0.0", "1.0.0.1", "1.0.0.2"}));
    const auto r = helper.getInfoMap().value("1.0.0.2");
    QCOMPARE(r.version, QString("1.0.0.2"));
    QCOMPARE(r.packagePassword, QString("Upd@te-2026"));
    QCOMPARE(r.releaseDate, QString("2026-12-20"));
    QCOMPARE(r.title, QString("Fendrel 1.0.0.2"));
    QCOMPARE(r.notes, QString("维护版本"));
    QCOMPARE(r.features,
             (QStringList{"新增：资源浏览器支持按名称筛选", "修复：保存 .pro 文件时丢失注释"}));
    QCOMPARE(r.upgradeSize, QString("2.31 MB"));
    QCOMPARE(r.upgradeUrl,
             QString("https://update.example.org/qapp/Fendrel/Fendrel_1.0.0.2_upgrade.7z"));
    QCOMPARE(r.upgradeMd5, QString("9e107d9d372bb6826bd81d3542a419d6"));
    QCOMPARE(r.upgradeSha256,
             QString("d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"));
    QCOMPARE(QByteArray::fromBase64(r.upgradeSignature.toLatin1()).size(), 64);
    QVERIFY(r.portableSha256.isEmpty() && r.portableSignature.isEmpty());
    QCOMPARE(r.portableSize, QString("38.40 MB"));
    QCOMPARE(r.portableUrl,
             QString("https://update.example.org/qapp/Fendrel/Fendrel_1.0.0.2_portable.7z"));
    QCOMPARE(r.portableMd5, QString("e4d909c290d0fb1ca068ffaddf22cbd0"));
    QCOMPARE(r.installerSize, QString("40.12 MB"));
    QCOMPARE(r.installerUrl,
             QString("https://update.example.org/qapp/Fendrel/Fendrel_1.0.0.2_setup.run"));
    QCOMPARE(r.installerMd5, QString("d41d8cd98f00b204e9800998ecf8427e"));
    QVERIFY(helper.getInfoMap().value("1.0.0.0").portableSize.isEmpty());
}

void TestOstrelRules::parseRefusesHugeBody()
{
    QByteArray body = document({entry("1.0", {})});
    body.append(QByteArray(UpdateInfoHelper::MaxDocumentSize, ' '));
    UpdateInfoHelper helper;
    QVERIFY(!helper.parsetJson(body));
}

void TestOstrelRules::evaluate_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("ignore");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("packageType");

    const int upg = UpdateInfoHelper::UpgradePackage;
    const int port = UpdateInfoHelper::PortablePackage;
    const int inst = UpdateInfoHelper::InstallerPackage;
    const int none = UpdateInfoHelper::NoPackage;
    const int fresh = UpdateInfoHelper::NewVersion;
    const int same = UpdateInfoHelper::LatestVersion;

    QTest::newRow("1.0.0.9 -> 1.0.1.0 directly follows")
        << document({entry("1.0.0.9", {}), entry("1.0.1.0", {"x"}, true, true)}) << "1.0.0.9"
        << "" << fresh << "1.0.1.0" << upg;
    QTest::newRow("1.0.10.0 is newer than 1.0.9.0")
        << document({entry("1.0.10.0", {}), entry("1.0.9.0", {})}) << "1.0.9.0"
        << "" << fresh << "1.0.10.0" << upg;
    QTest::newRow("1.1.0.0 not older than 1.0.10.0")
        << document({entry("1.0.10.0", {}), entry("1.1.0.0", {})}) << "1.1.0.0"
        << "" << same << "1.1.0.0" << none;
    QTest::newRow("1.2 newer than 1.1.9")
        << document({entry("1.1.9", {}), entry("1.2", {})}) << "1.1.9"
        << "" << fresh << "1.2" << upg;
    QTest::newRow("installed newer than listed") << document({entry("1.0.0.1", {})}) << "1.0.0.5"
                                                 << "" << same << "1.0.0.1" << none;
    QTest::newRow("only latest listed: positions -1 and 0")
        << document({entry("1.0.0.5", {}, true, true)}) << "1.0.0.0"
        << "" << fresh << "1.0.0.5" << upg;
    QTest::newRow("two steps ahead: portable")
        << document(
               {entry("1.0.0.0", {}), entry("1.0.0.1", {}), entry("1.0.0.2", {}, true, true, true)})
        << "1.0.0.0"
        << "" << fresh << "1.0.0.2" << port;
    QTest::newRow("two steps ahead, no portable: installer")
        << document({entry("1.0.0.0", {}), entry("1.0.0.1", {}),
                     entry("1.0.0.2", {}, true, false, true)})
        << "1.0.0.0"
        << "" << fresh << "1.0.0.2" << inst;
    QTest::newRow("next version without upgrade package: portable")
        << document({entry("1.0.0.0", {}), entry("1.0.0.1", {}, false, true)}) << "1.0.0.0"
        << "" << fresh << "1.0.0.1" << port;
    QTest::newRow("ignored") << document({entry("1.0.0.0", {}), entry("1.0.0.1", {})}) << "1.0.0.0"
                             << "1.0.0.1" << int(UpdateInfoHelper::IgnoredVersion) << "1.0.0.1"
                             << upg;
    QTest::newRow("an older version ignored")
        << document({entry("1.0.0.0", {}), entry("1.0.0.1", {})}) << "1.0.0.0"
        << "1.0.0.0" << fresh << "1.0.0.1" << upg;
    QTest::newRow("segments beyond 64 bits")
        << document({entry("99999999999999999998.9", {}), entry("99999999999999999999.1", {})})
        << "99999999999999999998.9"
        << "" << fresh << "99999999999999999999.1" << upg;
    QTest::newRow("empty map") << QByteArray(R"({"versions":[]})") << "1.0.0.0"
                               << "" << int(UpdateInfoHelper::UnknownError) << "" << none;
}

void TestOstrelRules::evaluate()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, current);
    QFETCH(QString, ignore);
    QFETCH(int, result);
    QFETCH(QString, latest);
    QFETCH(int, packageType);
    UpdateInfoHelper helper;
    QVERIFY(helper.parsetJson(body));
    const UpdateEvaluation e = UpdateEvaluator::evaluate(helper, current, ignore);
    QCOMPARE(e.result, result);
    QCOMPARE(e.latestVersion, latest);
    QCOMPARE(e.packageType, packageType);
    if (packageType != UpdateInfoHelper::NoPackage) {
        const QString kind = packageType == 1   ? "upgrade"
                             : packageType == 2 ? "portable"
                                                : "installer";
        QCOMPARE(e.packageUrl, "https://example.org/" + kind + "/" + latest + ".7z");
        QCOMPARE(e.packageMd5, kind + "md5" + latest);
        QCOMPARE(e.packageSize, kind + " size " + latest);
        QCOMPARE(e.packagePassword, "pw-" + latest);
    }
    QCOMPARE(e.ignored, result == UpdateInfoHelper::IgnoredVersion);
    QCOMPARE(e.historyText.isEmpty(), result != UpdateInfoHelper::LatestVersion);
}

void TestOstrelRules::historyTwoVersions()
{
    UpdateInfoHelper helper;
    QVERIFY(helper.parsetJson(document({entry("1.0.0.0", {"a"}), entry("1.0.0.1", {"b"})})));
    QCOMPARE(UpdateEvaluator::historyText(helper), QString("V1.0.0.1\nb\n\n\nV1.0.0.0\na\n\n"));
    const UpdateEvaluation e = UpdateEvaluator::evaluate(helper, "1.0.0.1", "");
    QCOMPARE(e.result, int(UpdateInfoHelper::LatestVersion));
    QCOMPARE(e.historyText, QString("V1.0.0.1\nb\n\n\nV1.0.0.0\na\n\n"));
}

void TestOstrelRules::newerWithoutPackages()
{
    UpdateInfoHelper helper;
    QVERIFY(helper.parsetJson(document({entry("1.0.0.0", {}), entry("1.0.0.3", {"z"}, false)})));
    const UpdateEvaluation e = UpdateEvaluator::evaluate(helper, "1.0.0.0", "");
    QCOMPARE(e.result, int(UpdateInfoHelper::NewVersion));
    QCOMPARE(e.packageType, int(UpdateInfoHelper::NoPackage));
    QVERIFY(e.packageUrl.isEmpty());
}

void TestOstrelRules::sltListing()
{
    const QByteArray out =
        "7-Zip [64] 26.02\n\nListing archive: p.7z\n\n--\nPath = p.7z\nType = 7z\n"
        "Physical Size = 206\n\n----------\nPath = DeltaInfo.xml\nSize = 10\n\n"
        "Path = bin\nFolder = +\n\r\nPath = bin/a.dll\r\nSize = 3\r\n\n";
    QCOMPARE(Q7Zip::parseSltListing(out), (QStringList{"DeltaInfo.xml", "bin", "bin/a.dll"}));
    QVERIFY(Q7Zip::parseSltListing("Path = x\n").isEmpty());
}

void TestOstrelRules::safeEntryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "bin/a.dll" << true;
    QTest::newRow("dots in name") << "bin/..a..dll" << true;
    QTest::newRow("parent") << "../evil" << false;
    QTest::newRow("inner parent") << "bin/../../evil" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/Windows/x.dll" << false;
    QTest::newRow("backslash parent") << "bin\\..\\..\\x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestOstrelRules::safeEntryPath()
{
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(Q7Zip::isSafeEntryPath(path), safe);
}

void TestOstrelRules::redirectAllowed_data()
{
    QTest::addColumn<QUrl>("from");
    QTest::addColumn<QUrl>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https to https elsewhere")
        << QUrl("https://a.org/x") << QUrl("https://cdn.b.org/y") << true;
    QTest::newRow("http to https") << QUrl("http://a.org/x") << QUrl("https://a.org/x") << true;
    QTest::newRow("same origin http") << QUrl("http://a.org/x") << QUrl("http://a.org/y") << true;
    QTest::newRow("same origin default port")
        << QUrl("http://a.org:80/x") << QUrl("http://a.org/y") << true;
    QTest::newRow("https to http") << QUrl("https://a.org/x") << QUrl("http://a.org/x") << false;
    QTest::newRow("http other host") << QUrl("http://a.org/x") << QUrl("http://b.org/x") << false;
    QTest::newRow("http other port")
        << QUrl("http://a.org/x") << QUrl("http://a.org:8080/x") << false;
    QTest::newRow("to file") << QUrl("https://a.org/x") << QUrl("file:///etc/passwd") << false;
    QTest::newRow("to ftp") << QUrl("http://a.org/x") << QUrl("ftp://a.org/x") << false;
}

void TestOstrelRules::redirectAllowed()
{
    QFETCH(QUrl, from);
    QFETCH(QUrl, to);
    QFETCH(bool, allowed);
    QCOMPARE(NetApi::isRedirectAllowed(from, to), allowed);
}

void TestOstrelRules::xmlAttributes()
{
    Xml::XmlHandle xml;
    QVERIFY(!xml.readFromData("<root><a state='add'"));
    QVERIFY(!xml.errorString().isEmpty());
    QVERIFY(xml.readFromData("<Delta>\n <f state='add' isFile='1' fileName='/bin/a.dll'/>\n"
                             " <!-- note -->\n <g state='del'/>\n"
                             " <h fileName='x' isFile='0' state='rename'/></Delta>"));
    const QList<DeltaUpgrade::Entry> entries = DeltaUpgrade::readEntries(xml);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].state, QString("add"));
    QCOMPARE(entries[0].isFile, QString("1"));
    QCOMPARE(entries[0].fileName, QString("/bin/a.dll"));
    // A missing attribute reads as empty, not as the previous element's value.
    QCOMPARE(entries[1].state, QString("del"));
    QCOMPARE(entries[1].fileName, QString());
    QCOMPARE(entries[2].state, QString("rename"));

    QTemporaryDir dir;
    QVERIFY(!xml.readToDoc(dir.filePath("missing.xml")));
}

void TestOstrelRules::resolveInside_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected"); // relative to the base, "" = refused
    QTest::newRow("leading slash") << "/bin/a.dll"
                                   << "/bin/a.dll";
    QTest::newRow("no slash") << "bin/a.dll"
                              << "/bin/a.dll";
    QTest::newRow("new folder") << "new/deep/f"
                                << "/new/deep/f";
    QTest::newRow("parent") << "../outside.txt"
                            << "";
    QTest::newRow("hidden parent") << "/bin/../../outside.txt"
                                   << "";
    QTest::newRow("double slash absolute") << "//etc/passwd"
                                           << "";
    QTest::newRow("drive") << "C:/x"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("the folder itself") << "/"
                                       << "";
    QTest::newRow("dot") << "./"
                         << "";
}

void TestOstrelRules::resolveInside()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("base/bin"));
    const QString base = dir.filePath("base");
    const QString got = DeltaUpgrade::resolveInside(base, fileName);
    QCOMPARE(got, expected.isEmpty() ? QString() : base + expected);
}

void TestOstrelRules::resolveThroughLink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("base/inner"));
    QVERIFY(QDir(dir.path()).mkpath("outside"));
    const QString base = dir.filePath("base");
    QVERIFY(QFile::link(dir.filePath("outside"), base + "/out"));
    QVERIFY(QFile::link(base + "/inner", base + "/in"));
    QVERIFY(QFile::link(dir.filePath("outside/none"), base + "/dangling"));
    QVERIFY(DeltaUpgrade::resolveInside(base, "/out/x.txt").isEmpty());
    QVERIFY(DeltaUpgrade::resolveInside(base, "out").isEmpty());
    QVERIFY(DeltaUpgrade::resolveInside(base, "dangling").isEmpty());
    QCOMPARE(DeltaUpgrade::resolveInside(base, "in/x.txt"), base + "/in/x.txt");
}

void TestOstrelRules::applyLinkEntries_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("outcome"); // applied, refused, failed
    QTest::newRow("same folder") << "lib/libkeep.so"
                                 << "libkeep.so.5"
                                 << "applied";
    QTest::newRow("to a file the archive lacks") << "/lib/libnew.so"
                                                 << "libnew.so.1"
                                                 << "applied";
    QTest::newRow("up and over, new folder") << "bin/tool"
                                             << "../lib/libkeep.so.5"
                                             << "applied";
    QTest::newRow("replaces a file") << "lib/libkeep.so.5"
                                     << "libkeep.so.6"
                                     << "applied";
    QTest::newRow("leaves") << "bin/evil"
                            << "../../x"
                            << "refused";
    QTest::newRow("absolute") << "evil"
                              << "/etc/passwd"
                              << "refused";
    QTest::newRow("out through a link to the folder") << "evil"
                                                      << "self/../x"
                                                      << "refused";
    QTest::newRow("under a link leading out") << "outdir/x"
                                              << "y"
                                              << "refused";
    QTest::newRow("never over a real folder") << "lib"
                                              << "libkeep.so.5"
                                              << "failed";
}

void TestOstrelRules::applyLinkEntries()
{
    // A link in the archive is placed as a link with the same text, never followed.
    QFETCH(QString, fileName);
    QFETCH(QString, linkText);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString ex = dir.filePath("ex");
    const QString up = dir.filePath("up");
    QVERIFY(QDir().mkpath(up + "/lib"));
    QVERIFY(QDir().mkpath(dir.filePath("outside")));
    QFile keep(up + "/lib/libkeep.so.5");
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    QVERIFY(QFile::link(".", up + "/self"));
    QVERIFY(QFile::link(dir.filePath("outside"), up + "/outdir"));
    QString rel = fileName;
    if (rel.startsWith('/'))
        rel.remove(0, 1);
    QVERIFY(QDir().mkpath(QFileInfo(ex + "/" + rel).absolutePath()));
    QVERIFY(QFile::link(linkText, ex + "/" + rel));

    QVERIFY(DeltaUpgrade::isLinkEntry(ex, fileName));
    const DeltaUpgrade::Report r = DeltaUpgrade::apply({{"add", "1", fileName}}, ex, up);
    QCOMPARE(r.applied, outcome == "applied" ? 1 : 0);
    QCOMPARE(r.refused, outcome == "refused" ? QStringList{fileName} : QStringList());
    QCOMPARE(r.failed, outcome == "failed" ? QStringList{fileName} : QStringList());
    const QFileInfo placed(up + "/" + rel);
    if (outcome == "applied") {
        QVERIFY(placed.isSymLink());
        char text[4096];
        const ssize_t n =
            ::readlink(QFile::encodeName(placed.filePath()).constData(), text, sizeof text);
        QCOMPARE(QString::fromUtf8(text, int(n)), linkText);
    } else if (outcome == "refused") {
        QVERIFY(!placed.isSymLink() || rel == "outdir/x");
        QVERIFY(!QFileInfo::exists(dir.filePath("outside/x")));
        QVERIFY(!QFileInfo(dir.filePath("outside/x")).isSymLink());
    } else {
        QVERIFY(placed.isDir() && !placed.isSymLink());
    }
    // Removing a link takes the link only, wherever it points.
    if (outcome == "applied") {
        QVERIFY(QFile::link(dir.filePath("outside"), up + "/lib/to-outside"));
        QVERIFY(QFile::link("nowhere", up + "/lib/dangling"));
        const DeltaUpgrade::Report del = DeltaUpgrade::apply(
            {{"del", "1", "lib/dangling"}, {"del", "0", "/lib/to-outside"}, {"del", "1", fileName}},
            ex, up);
        QCOMPARE(del.applied, 3);
        QVERIFY(!QFileInfo(up + "/lib/dangling").isSymLink());
        QVERIFY(!QFileInfo(up + "/lib/to-outside").isSymLink());
        QVERIFY(!QFileInfo(up + "/" + rel).isSymLink() && !QFileInfo::exists(up + "/" + rel));
        QVERIFY(QFileInfo(dir.filePath("outside")).isDir());
        QVERIFY(QFileInfo(up + "/lib/libkeep.so.5").exists() || rel == "lib/libkeep.so.5");
    }
    // Nothing is left under a temporary name.
    QCOMPARE(
        QDir(up + "/lib")
            .entryList(QStringList{".*.link-new"}, QDir::AllEntries | QDir::Hidden | QDir::System),
        QStringList());
}

void TestOstrelRules::applyEntries()
{
    QTemporaryDir dir;
    const QString ex = dir.filePath("ex");
    const QString up = dir.filePath("up");
    QVERIFY(QDir().mkpath(ex + "/bin"));
    QVERIFY(QDir().mkpath(up + "/bin"));
    QVERIFY(QDir().mkpath(up + "/old/sub"));
    QVERIFY(QDir().mkpath(dir.filePath("victim")));
    auto write = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    write(ex + "/bin/a.dll", "new a");
    write(up + "/bin/a.dll", "old a");
    write(up + "/gone.txt", "x");
    write(up + "/old/sub/f", "x");
    write(dir.filePath("victim/keep.txt"), "keep");
    QList<DeltaUpgrade::Entry> entries{
        {"mod", "1", "/bin/a.dll"},         {"mod", "0", "emptydir"}, {"del", "1", "gone.txt"},
        {"del", "1", "never-existed.txt"},  {"del", "0", "/old"},     {"rename", "1", "bin/a.dll"},
        {"del", "1", "../victim/keep.txt"}, {"del", "0", "/"}};
    QList<int> steps;
    const DeltaUpgrade::Report r =
        DeltaUpgrade::apply(entries, ex, up, [&steps](int v) { steps << v; });
    QCOMPARE(steps, (QList<int>{0, 12, 25, 37, 50, 62, 75, 87}));
    QCOMPARE(r.total, 8);
    QCOMPARE(r.applied, 5);
    QCOMPARE(r.skippedUnknown, 1);
    QCOMPARE(r.refused, (QStringList{"../victim/keep.txt", "/"}));
    QFile a(up + "/bin/a.dll");
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("new a"));
    QVERIFY(QFileInfo(up + "/emptydir").isDir());
    QVERIFY(!QFileInfo::exists(up + "/emptydir/a.dll"));
    QVERIFY(!QFileInfo::exists(up + "/gone.txt"));
    QVERIFY(!QFileInfo::exists(up + "/old"));
    QVERIFY(QFileInfo::exists(dir.filePath("victim/keep.txt")));
    QVERIFY(QFileInfo(up).isDir());
    QVERIFY(DeltaUpgrade::apply({}, ex, up).total == 0);
}

// A "del" entry whose target is still there afterwards is a failure, never counted as done
// (here the entry names a file where the installation has a folder with content).
void TestOstrelRules::failedRemovalIsNotApplied()
{
    QTemporaryDir dir;
    const QString ex = dir.filePath("ex");
    const QString up = dir.filePath("up");
    QVERIFY(QDir().mkpath(ex));
    QVERIFY(QDir().mkpath(up + "/data"));
    QFile f(up + "/data/user.db");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();
    const DeltaUpgrade::Report r = DeltaUpgrade::apply({{"del", "1", "data"}}, ex, up);
    QCOMPARE(r.applied, 0);
    QCOMPARE(r.failed, QStringList{"data"});
    QVERIFY(QFileInfo::exists(up + "/data/user.db"));
}

QTEST_GUILESS_MAIN(TestOstrelRules)
#include "tst_ostrelrules.moc"
