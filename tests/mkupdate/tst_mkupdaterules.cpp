// The publisher's rules: the change list between two folders, link confinement, the metadata
// document, keys and signatures.
#include "packagesignature.h"
#include "q7zip.h"
#include "testfiles.h"
#include "updateinfohelper.h"
#include "updatepublisher.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using TestSupport::writeFile;
using Node = UpdatePublisher::Node;
using Item = UpdatePublisher::DeltaItem;
Q_DECLARE_METATYPE(UpdatePublisher::Tree)
Q_DECLARE_METATYPE(QList<UpdatePublisher::DeltaItem>)

namespace
{
// "path=content" a file, "path/" a folder, "path->target" a link, "path=content@0700" a mode.
UpdatePublisher::Tree tree(const QStringList &spec)
{
    UpdatePublisher::Tree t;
    for (const QString &s : spec) {
        Node n;
        QString path = s;
        if (s.endsWith('/')) {
            n.kind = Node::Folder;
            path.chop(1);
        } else if (s.contains("->")) {
            n.kind = Node::Link;
            path = s.section("->", 0, 0);
            n.linkTarget = s.section("->", 1);
        } else {
            path = s.section('=', 0, 0);
            QString content = s.section('=', 1);
            n.mode = 0644;
            if (content.contains('@')) {
                n.mode = content.section('@', 1).toUInt(nullptr, 8);
                content = content.section('@', 0, 0);
            }
            n.digest = content.toUtf8();
        }
        t.insert(path, n);
    }
    return t;
}

// "add 1 /a" per item.
QList<Item> items(const QStringList &spec)
{
    QList<Item> out;
    for (const QString &s : spec) {
        out << Item{s.section(' ', 0, 0), s.section(' ', 1, 1) == "1", s.section(' ', 2)};
    }
    return out;
}

QStringList text(const QList<Item> &list)
{
    QStringList out;
    for (const Item &i : list)
        out << QStringLiteral("%1 %2 %3").arg(i.state, i.isFile ? "1" : "0", i.fileName);
    return out;
}
} // namespace

class TestMkupdateRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void computeDelta_data();
    void computeDelta();
    void deltaXmlFormat();
    void deltaXmlPatchAndMode();
    void linkLandsAt_data();
    void linkLandsAt();
    void scanTree();
    void addVersion_data();
    void addVersion();
    void packageUrl();
    void readPassword();
    void keygenProgram();
    void signatures();
    void checkPackage_data();
    void checkPackage();
    void metadataFields();
    void archiveLinks();
};

void TestMkupdateRules::computeDelta_data()
{
    QTest::addColumn<QStringList>("oldSpec");
    QTest::addColumn<QStringList>("newSpec");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("same") << QStringList{"a=1", "d/", "d/b=2", "l->a"}
                          << QStringList{"a=1", "d/", "d/b=2", "l->a"} << QStringList{};
    QTest::newRow("changed content")
        << QStringList{"a=1"} << QStringList{"a=2"} << QStringList{"mod 1 /a"};
    QTest::newRow("changed mode only")
        << QStringList{"a=1"} << QStringList{"a=1@0755"} << QStringList{"mod 1 /a"};
    QTest::newRow("added file in new folder")
        << QStringList{} << QStringList{"p/", "p/q/", "p/q/x=1"}
        << QStringList{"add 0 /p", "add 0 /p/q", "add 1 /p/q/x"};
    QTest::newRow("removed folder tree listed once")
        << QStringList{"old/", "old/sub/", "old/sub/z=1", "old/y=2", "keep=1"}
        << QStringList{"keep=1"} << QStringList{"del 0 /old"};
    QTest::newRow("removed file") << QStringList{"a=1", "b=2"} << QStringList{"a=1"}
                                  << QStringList{"del 1 /b"};
    QTest::newRow("link retargeted")
        << QStringList{"l->a", "a=1", "b=1"} << QStringList{"l->b", "a=1", "b=1"}
        << QStringList{"mod 1 /l"};
    QTest::newRow("file becomes link")
        << QStringList{"l=1", "a=1"} << QStringList{"l->a", "a=1"} << QStringList{"mod 1 /l"};
    QTest::newRow("folder becomes file")
        << QStringList{"x/", "x/in=1"} << QStringList{"x=2"} << QStringList{"del 0 /x", "add 1 /x"};
    QTest::newRow("file becomes folder") << QStringList{"x=2"} << QStringList{"x/", "x/in=1"}
                                         << QStringList{"del 1 /x", "add 0 /x", "add 1 /x/in"};
    QTest::newRow("link to folder removed is a file entry")
        << QStringList{"cur->v1", "v1/", "v1/f=1"} << QStringList{"v1/", "v1/f=1"}
        << QStringList{"del 1 /cur"};
    QTest::newRow("sibling with common prefix survives")
        << QStringList{"a/", "a/x=1", "ab=1"} << QStringList{"ab=1"} << QStringList{"del 0 /a"};
}

void TestMkupdateRules::computeDelta()
{
    QFETCH(QStringList, oldSpec);
    QFETCH(QStringList, newSpec);
    QFETCH(QStringList, expected);
    QCOMPARE(text(UpdatePublisher::computeDelta(tree(oldSpec), tree(newSpec))), expected);
}

void TestMkupdateRules::deltaXmlFormat()
{
    const QByteArray xml = UpdatePublisher::deltaXml(
        items({"del 0 /old", "add 0 /p", "add 1 /p/a&b \"x\"", "mod 1 /Tool"}));
    QCOMPARE(
        QString::fromUtf8(xml),
        QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<DeltaInfo>\n"
                "    <item state=\"del\" isFile=\"0\" fileName=\"/old\"/>\n"
                "    <item state=\"add\" isFile=\"0\" fileName=\"/p\"/>\n"
                "    <item state=\"add\" isFile=\"1\" fileName=\"/p/a&amp;b &quot;x&quot;\"/>\n"
                "    <item state=\"mod\" isFile=\"1\" fileName=\"/Tool\"/>\n"
                "</DeltaInfo>\n"));
}

void TestMkupdateRules::deltaXmlPatchAndMode()
{
    UpdatePublisher::DeltaItem file{"mod", true, "/bin/tool", 0755};
    UpdatePublisher::DeltaItem patch{"patch", true, "/data/big.bin", 0444};
    patch.patch = "/.deltapatches/data/big.bin";
    patch.fromSha256 = QString(64, 'a');
    patch.toSha256 = QString(64, 'b');
    QCOMPARE(UpdatePublisher::deltaFileName({file}), QString("DeltaInfo.xml"));
    QCOMPARE(UpdatePublisher::deltaFileName({file, patch}), QString("DeltaInfo.v2.xml"));
    QCOMPARE(QString::fromUtf8(UpdatePublisher::deltaXml({file, patch})),
             QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<DeltaInfo>\n"
                     "    <item state=\"mod\" isFile=\"1\" fileName=\"/bin/tool\" mode=\"0755\"/>\n"
                     "    <item state=\"patch\" isFile=\"1\" fileName=\"/data/big.bin\" "
                     "patch=\"/.deltapatches/data/big.bin\" from=\"%1\" to=\"%2\" "
                     "mode=\"0444\"/>\n"
                     "</DeltaInfo>\n")
                 .arg(QString(64, 'a'), QString(64, 'b')));
}

void TestMkupdateRules::linkLandsAt_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same folder") << "lib/libx.so"
                                 << "libx.so.1"
                                 << "lib/libx.so.1";
    QTest::newRow("up and down") << "bin/tool"
                                 << "../lib/tool"
                                 << "lib/tool";
    QTest::newRow("top") << "cur"
                         << "v1"
                         << "v1";
    QTest::newRow("leaves") << "bin/tool"
                            << "../../etc"
                            << "";
    QTest::newRow("leaves from top") << "up"
                                     << ".."
                                     << "";
    QTest::newRow("absolute") << "x"
                              << "/etc/passwd"
                              << "";
    QTest::newRow("empty") << "x"
                           << ""
                           << "";
}

void TestMkupdateRules::linkLandsAt()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QCOMPARE(UpdatePublisher::linkLandsAt(link, target), expected);
}

void TestMkupdateRules::scanTree()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("App");
    QVERIFY(QDir().mkpath(root + "/lib/empty"));
    QVERIFY(writeFile(root + "/lib/libx.so.1", "x"));
    QVERIFY(writeFile(root + "/.hidden", "h"));
    QVERIFY(QFile::setPermissions(root + "/.hidden", QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::link("libx.so.1", root + "/lib/libx.so"));
    QVERIFY(QFile::link("lib/missing", root + "/dangling"));
    UpdatePublisher::Tree t;
    QString error;
    QVERIFY2(UpdatePublisher::scanTree(root, &t, &error), qPrintable(error));
    QCOMPARE(t.keys(), QStringList({".hidden", "dangling", "lib", "lib/empty", "lib/libx.so",
                                    "lib/libx.so.1"}));
    QCOMPARE(int(t.value("lib/libx.so").kind), int(Node::Link));
    QCOMPARE(t.value("lib/libx.so").linkTarget, QString("libx.so.1"));
    QCOMPARE(t.value(".hidden").mode, 0500u);
    QCOMPARE(t.value("lib/libx.so.1").digest,
             QCryptographicHash::hash("x", QCryptographicHash::Sha256));
    QCOMPARE(int(t.value("lib/empty").kind), int(Node::Folder));

    // A link that a copy of the folder could not follow stops the scan with its name.
    QVERIFY(QFile::link("/etc", root + "/lib/etc"));
    QVERIFY(!UpdatePublisher::scanTree(root, &t, &error));
    QCOMPARE(error, QString("link lib/etc -> /etc leads outside the folder"));
    QFile::remove(root + "/lib/etc");
    QVERIFY(QFile::link("../..", root + "/lib/up"));
    QVERIFY(!UpdatePublisher::scanTree(root, &t, &error));
    QCOMPARE(error, QString("link lib/up -> ../.. leads outside the folder"));
    QFile::remove(root + "/lib/up");
    QVERIFY(!UpdatePublisher::scanTree(dir.filePath("none"), &t, &error));
    QCOMPARE(error, QString("not a folder: %1").arg(dir.filePath("none")));
}

void TestMkupdateRules::addVersion_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("expectedVersions");
    QTest::addColumn<QString>("expectedError");
    const QByteArray two = R"({"versions":[{"version":"1.0.0.0"},{"version":"1.0.0.9"}],"x":1})";
    QTest::newRow("new document") << QByteArray() << "1.0.0.0" << QStringList{"1.0.0.0"} << "";
    QTest::newRow("appended") << two << "1.0.0.10" << QStringList{"1.0.0.0", "1.0.0.9", "1.0.0.10"}
                              << "";
    QTest::newRow("already listed")
        << two << "1.0.0.9.0" << QStringList{} << "version 1.0.0.9.0 is already listed";
    QTest::newRow("older") << two << "1.0.0.5" << QStringList{}
                           << "version 1.0.0.5 is not newer than the listed 1.0.0.9";
    QTest::newRow("unreadable") << QByteArray("{\"versions\":3}") << "1.0.0.1" << QStringList{}
                                << "the metadata cannot be read: \"versions\" is not an array";
}

void TestMkupdateRules::addVersion()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, version);
    QFETCH(QStringList, expectedVersions);
    QFETCH(QString, expectedError);
    QByteArray out;
    QString error;
    const bool ok =
        UpdatePublisher::addVersion(document, QJsonObject{{"version", version}}, &out, &error);
    QCOMPARE(error, expectedError);
    QCOMPARE(ok, expectedError.isEmpty());
    if (!ok)
        return;
    UpdateInfoHelper info;
    QVERIFY(info.parsetJson(out));
    QCOMPARE(info.versions(), expectedVersions);
    // Members the tool does not know are kept.
    if (!document.isEmpty())
        QCOMPARE(QJsonDocument::fromJson(out).object().value("x").toInt(), 1);
}

void TestMkupdateRules::packageUrl()
{
    QCOMPARE(UpdatePublisher::packageUrl("https://u.example/qapp/Tool/", "Tool_1.0_upgrade.7z"),
             QString("https://u.example/qapp/Tool/Tool_1.0_upgrade.7z"));
    QCOMPARE(UpdatePublisher::packageUrl("https://u.example/a", "名 1.7z"),
             QString("https://u.example/a/%E5%90%8D%201.7z"));
}

void TestMkupdateRules::readPassword()
{
    QTemporaryDir dir;
    QString pw, error;
    QVERIFY(writeFile(dir.filePath("pw"), "p@ss word\r\nsecond line\n"));
    QVERIFY(UpdatePublisher::readPassword(dir.filePath("pw"), &pw, &error));
    QCOMPARE(pw, QString("p@ss word"));
    QVERIFY(writeFile(dir.filePath("empty"), "\n"));
    QVERIFY(!UpdatePublisher::readPassword(dir.filePath("empty"), &pw, &error));
    QCOMPARE(error, QString("the password file %1 is empty").arg(dir.filePath("empty")));
}

void TestMkupdateRules::keygenProgram()
{
    QTemporaryDir dir;
    const QString key = dir.filePath("update.key");
    QProcess p;
    p.start(VESK_BIN_DIR "/mkupdate", {"--keygen", key});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray pub = p.readAllStandardOutput().trimmed();
    QCOMPARE(QByteArray::fromBase64(pub).size(), 32);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(key).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QByteArray secret;
    QString error;
    QVERIFY(UpdatePublisher::readSecretKey(key, &secret, &error));
    QByteArray publicKey;
    QVERIFY(PackageSignature::publicKeyOf(secret, &publicKey));
    QCOMPARE(publicKey, pub);
    // The secret never reaches the output.
    QVERIFY(!p.readAllStandardError().contains(secret));

    // An existing key is never replaced.
    const QByteArray before = [&] {
        QFile f(key);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    p.start(VESK_BIN_DIR "/mkupdate", {"--keygen", key});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QString("mkupdate: %1 exists; a key is never overwritten\n").arg(key));
    QFile f(key);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestMkupdateRules::signatures()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("pkg.7z");
    QVERIFY(writeFile(file, QByteArray(300000, 'a') + QByteArray(1, '\0') + "tail"));
    QByteArray pub, sec, pub2, sec2;
    QVERIFY(PackageSignature::generateKeyPair(&pub, &sec));
    QVERIFY(PackageSignature::generateKeyPair(&pub2, &sec2));
    QByteArray sig;
    QVERIFY(PackageSignature::signFile(file, sec, &sig));
    QCOMPARE(QByteArray::fromBase64(sig).size(), 64);
    QString error;
    QVERIFY2(PackageSignature::verifyFile(file, sig, pub, &error), qPrintable(error));
    QVERIFY(!PackageSignature::verifyFile(file, sig, pub2, &error));
    QCOMPARE(error, QString("签名与文件不符"));
    // An empty file signs and verifies too.
    QVERIFY(writeFile(dir.filePath("empty"), QByteArray()));
    QByteArray emptySig;
    QVERIFY(PackageSignature::signFile(dir.filePath("empty"), sec, &emptySig));
    QVERIFY(PackageSignature::verifyFile(dir.filePath("empty"), emptySig, pub));
    QVERIFY(!PackageSignature::signFile(file, "not a key", &sig, &error));
    QVERIFY(sig.isEmpty());
    QCOMPARE(error, QString("私钥格式不正确"));
    QString emptyHex;
    QVERIFY(PackageSignature::sha256File(dir.filePath("empty"), &emptyHex));
    QCOMPARE(emptyHex, QString("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

void TestMkupdateRules::checkPackage_data()
{
    QTest::addColumn<QString>("keyKind");       // none, right, other, garbage
    QTest::addColumn<QString>("sigKind");       // good, none, garbage, otherFile
    QTest::addColumn<QString>("shaKind");       // good, none, wrong
    QTest::addColumn<QString>("expectedError"); // empty: accepted
    QTest::newRow("no key, nothing checked") << "none"
                                             << "none"
                                             << "wrong"
                                             << "";
    QTest::newRow("good signature") << "right"
                                    << "good"
                                    << "good"
                                    << "";
    QTest::newRow("good signature, no digest") << "right"
                                               << "good"
                                               << "none"
                                               << "";
    QTest::newRow("wrong key") << "other"
                               << "good"
                               << "good"
                               << "签名与文件不符";
    QTest::newRow("missing signature") << "right"
                                       << "none"
                                       << "good"
                                       << "更新信息缺少签名";
    QTest::newRow("signature of another file") << "right"
                                               << "otherFile"
                                               << "none"
                                               << "签名与文件不符";
    QTest::newRow("digest mismatch") << "right"
                                     << "good"
                                     << "wrong"
                                     << "SHA-256 校验值不一致";
    QTest::newRow("garbage signature") << "right"
                                       << "garbage"
                                       << "none"
                                       << "签名格式不正确";
    QTest::newRow("garbage key") << "garbage"
                                 << "good"
                                 << "none"
                                 << "公钥格式不正确";
}

void TestMkupdateRules::checkPackage()
{
    QFETCH(QString, keyKind);
    QFETCH(QString, sigKind);
    QFETCH(QString, shaKind);
    QFETCH(QString, expectedError);
    QTemporaryDir dir;
    const QString file = dir.filePath("pkg");
    const QString other = dir.filePath("other");
    QVERIFY(writeFile(file, "package"));
    QVERIFY(writeFile(other, "packagf"));
    QByteArray pub, sec, pub2, sec2;
    QVERIFY(PackageSignature::generateKeyPair(&pub, &sec));
    QVERIFY(PackageSignature::generateKeyPair(&pub2, &sec2));
    const QString key = keyKind == "right"     ? QString(pub)
                        : keyKind == "other"   ? QString(pub2)
                        : keyKind == "garbage" ? QString("abc")
                                               : QString();
    QByteArray goodSig, otherSig;
    QVERIFY(PackageSignature::signFile(file, sec, &goodSig));
    QVERIFY(PackageSignature::signFile(other, sec, &otherSig));
    const QString sig = sigKind == "good"        ? QString(goodSig)
                        : sigKind == "otherFile" ? QString(otherSig)
                        : sigKind == "garbage"   ? QString("%%%")
                                                 : QString();
    QString goodSha, otherSha;
    QVERIFY(PackageSignature::sha256File(file, &goodSha));
    QVERIFY(PackageSignature::sha256File(other, &otherSha));
    const QString sha = shaKind == "good"    ? goodSha.toUpper()
                        : shaKind == "wrong" ? otherSha
                                             : QString();
    QString error;
    QCOMPARE(PackageSignature::checkPackage(file, key, sha, sig, &error), expectedError.isEmpty());
    QCOMPARE(error, expectedError);
}

void TestMkupdateRules::metadataFields()
{
    // The digest and signature of each package reach the record; a wrong type fails the
    // document like any other member.
    const QByteArray doc = R"({"versions":[{"version":"1.0.0.1",
        "upgrade":{"size":"1 B","url":"http://h/u.7z","md5":"m1","sha256":"s1","ed25519":"e1"},
        "portable":{"size":"1 B","url":"http://h/p.7z","md5":"m2","sha256":"s2","ed25519":"e2"},
        "installer":{"size":"1 B","url":"http://h/i.run","md5":"m3","sha256":"s3","ed25519":"e3"}}]})";
    UpdateInfoHelper info;
    QVERIFY(info.parsetJson(doc));
    const UpdateInfoHelper::STUpdateInfo r = info.getInfoMap().value("1.0.0.1");
    QCOMPARE(QStringList({r.upgradeSha256, r.upgradeSignature, r.portableSha256,
                          r.portableSignature, r.installerSha256, r.installerSignature}),
             QStringList({"s1", "e1", "s2", "e2", "s3", "e3"}));
    QVERIFY(!info.parsetJson(R"({"versions":[{"version":"1","upgrade":{"ed25519":5}}]})"));
    QCOMPARE(info.errorString(), QString("\"ed25519\" is not a string"));
}

void TestMkupdateRules::archiveLinks()
{
    // Written with links as links and modes kept, read back by the updater's extraction: a link
    // to a file the archive does not carry and one with ".." are kept, one leading out is not.
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    QVERIFY(QDir().mkpath(src + "/lib"));
    QVERIFY(QDir().mkpath(src + "/bin"));
    QVERIFY(writeFile(src + "/bin/run", "#!/bin/sh\n"));
    QVERIFY(QFile::setPermissions(src + "/bin/run", QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::link("libkeep.so.5", src + "/lib/libkeep.so"));
    QVERIFY(QFile::link("../bin/run", src + "/lib/run"));
    Q7Zip zip;
    zip.set7ZipExePath(Q7Zip::find7Zip(QString()));
    QVERIFY2(!zip.exePath().isEmpty(), "7z (p7zip-full) is needed");
    zip.setArchiveFilePath(dir.filePath("out/a.7z"));
    QVERIFY2(zip.create(src, {"bin", "lib"}, "pw word"), qPrintable(zip.errorString()));
    QVERIFY(!zip.lastArguments().join(' ').contains("pw"));
    QStringList entries;
    QVERIFY(!zip.listEntries("wrong", &entries));
    QVERIFY(zip.listEntries("pw word", &entries));
    QCOMPARE(entries.size(), 5);
    QVERIFY2(zip.extract(dir.filePath("x"), "pw word"), qPrintable(zip.errorString()));
    QCOMPARE(QFileInfo(dir.filePath("x/lib/libkeep.so")).symLinkTarget(),
             dir.filePath("x/lib/libkeep.so.5"));
    QCOMPARE(QFileInfo(dir.filePath("x/lib/run")).canonicalFilePath(),
             QFileInfo(dir.filePath("x/bin/run")).canonicalFilePath());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(dir.filePath("x/bin/run")).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0500));
    // A 7z that does not know -snld unpacks all the same.
    const QString old7z = dir.filePath("old7z");
    QVERIFY(writeFile(old7z, "#!/bin/sh\nfor a in \"$@\"; do [ \"$a\" = -snld ] && "
                             "{ echo 'Unsupported switch: -snld'; exit 7; }; done\nexec '" +
                                 zip.exePath().toUtf8() + "' \"$@\"\n"));
    QVERIFY(QFile::setPermissions(old7z, QFile::ReadOwner | QFile::ExeOwner));
    Q7Zip older;
    older.set7ZipExePath(old7z);
    older.setArchiveFilePath(dir.filePath("out/plain.7z"));
    QVERIFY(older.create(src, {"bin"}, "pw word"));
    QVERIFY2(older.extract(dir.filePath("x2"), "pw word"), qPrintable(older.errorString()));
    QVERIFY(QFileInfo(dir.filePath("x2/bin/run")).isFile());
    QVERIFY(!older.lastArguments().contains("-snld"));

    // A new archive replaces the old one whole.
    QVERIFY(zip.create(src, {"bin"}, QString()));
    QVERIFY(zip.listEntries(QString(), &entries));
    QCOMPARE(entries, QStringList({"bin", "bin/run"}));
    // 7z adds to an archive that exists: a partial one left behind that cannot be removed
    // stops the run before 7z sees it, and the archive stays as it was.
    const QString partial = dir.filePath("out/.a.7z.partial.7z");
    QVERIFY(QDir().mkpath(partial + "/stuck"));
    QString why;
    QVERIFY(!zip.create(src, {"lib"}, QString(), &why));
    QCOMPARE(why, QString("无法删除上次留下的临时文件：%1").arg(partial));
    QCOMPARE(zip.errorString(), why);
    QVERIFY(zip.listEntries(QString(), &entries));
    QCOMPARE(entries, QStringList({"bin", "bin/run"}));
    QVERIFY(QDir(partial).removeRecursively());
    QVERIFY(!zip.create(src, {"../src"}, QString()));
    QVERIFY(!zip.create(src, {"bin"}, "two\nlines"));

    QVERIFY(QFile::link("../../nowhere/x", src + "/lib/out"));
    QVERIFY(zip.create(src, {"lib"}, QString()));
    // 7z itself refuses this one even with -snld; either way nothing points out afterwards.
    QVERIFY(!zip.extract(dir.filePath("y"), QString()));
    QVERIFY(!QFileInfo(dir.filePath("y/lib/out")).isSymLink());
}

QTEST_GUILESS_MAIN(TestMkupdateRules)
#include "tst_mkupdaterules.moc"
