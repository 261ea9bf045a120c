// Published by the real mkupdate, served by a real HTTP server on 127.0.0.1, found, downloaded,
// verified and applied by the updater.
#include "checkupdatewidget.h"
#include "httpdirserver.h"
#include "netapi.h"
#include "packagesignature.h"
#include "q7zip.h"
#include "qsystemdata.h"
#include "roundedwidget.h"
#include "testfiles.h"
#include "testtools.h"
#include "updatepublisher.h"
#include "updatetrust.h"
#include "veskdialogseam.h"
#include "veskhelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace TestSupport;

namespace
{
const QByteArray kPassword = "S3cret pass-word";

const QVariant kYes = int(QMessageBox::Yes);
} // namespace

class TestMkupdateFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void publishedUpgrade_data();
    void publishedUpgrade();
    void portableSigned();
    void patchFallsBackToPortable();
    void threeVersionsRoundTrip();
    void signedDocumentRefusals_data();
    void signedDocumentRefusals();
    void firstVersionOnly();
    void refusedInputs();

private:
    // Runs the real mkupdate; false with its standard error shown on a non-zero exit.
    bool mkupdate(const QStringList &args, QByteArray *out = nullptr, int *exitCode = nullptr);
    // Publishes 1.0.0.0 (first version) and 1.0.0.1 (upgrade from it) into the case's folder.
    bool publishBoth(const QStringList &signArgs);
    QJsonObject document() const;
    void setDocument(const QJsonObject &doc);
    // Runs the manual check with these keys built in; true when the window was shown.
    bool runUpdate(const QStringList &keys);
    QString caseDir() const { return m_www + "/" + m_case; }

    QTemporaryDir m_root;
    QString m_www, m_old, m_new, m_key, m_otherKey, m_pub, m_otherPub, m_pwFile, m_log, m_path;
    QString m_base, m_case, m_appDir;
    HttpDirServer m_server;
    CheckUpdateWidget *m_widget = nullptr;
};

void TestMkupdateFlow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_root.isValid());
    const QString sevenZip = sevenZipProgram();
    QVERIFY2(!sevenZip.isEmpty(), "7z (p7zip-full) is needed");
    m_www = m_root.filePath("www");
    QVERIFY(QDir().mkpath(m_www));
    QString serverError;
    QVERIFY2(m_server.start(m_www, &serverError), qPrintable(serverError));
    m_base = m_server.base();

    // 7z as mkupdate finds it on the PATH, logging each argument on its own line.
    m_log = m_root.filePath("7z.log");
    const QString wrapDir = m_root.filePath("wrap");
    QVERIFY(writeFile(wrapDir + "/7z",
                      "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + m_log.toUtf8() + "'\nexec '" +
                          sevenZip.toUtf8() + "' \"$@\"\n",
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_path = wrapDir + ":" + qEnvironmentVariable("PATH");

    // Version 1.0.0.0 and 1.0.0.1 of an application with modes, links and folders that
    // appear, vanish and change kind.
    m_old = m_root.filePath("v1/Tool");
    m_new = m_root.filePath("v2/Tool");
    const auto exe = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto priv = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(writeFile(m_old + "/Tool", "#!/bin/sh\necho 1.0.0.0\n", exe));
    QVERIFY(writeFile(m_old + "/lib/libcore.so.1", "core 1", rw));
    QVERIFY(QFile::link("libcore.so.1", m_old + "/lib/libcore.so"));
    QVERIFY(writeFile(m_old + "/lib/libkeep.so.5", "keep", rw));
    QVERIFY(QFile::link("libkeep.so.5", m_old + "/lib/libkeep.so"));
    QVERIFY(writeFile(m_old + "/plugins-5.15/p.so", "plugin", rw));
    QVERIFY(QFile::link("plugins-5.15", m_old + "/plugins-current"));
    QVERIFY(writeFile(m_old + "/share/doc/old/readme.txt", "old docs", rw));
    QVERIFY(writeFile(m_old + "/config.ini", "[a]\nb=1\n", rw));
    QVERIFY(writeFile(m_old + "/secret.dat", "private", priv));
    QVERIFY(writeFile(m_old + "/tools", "was a file", exe));
    QVERIFY(writeFile(m_old + "/mode-only.sh", "same bytes", rw));
    QVERIFY(QFile::link("libkeep.so.5", m_old + "/lib/link-becomes-file"));
    QVERIFY(writeFile(m_old + "/lib/file-becomes-link", "f", rw));
    QVERIFY(QFile::link("libgone.so", m_old + "/lib/stale-link"));

    QVERIFY(writeFile(m_new + "/Tool", "#!/bin/sh\necho 1.0.0.1\n", exe));
    QVERIFY(writeFile(m_new + "/lib/libcore.so.2", "core 2", rw));
    QVERIFY(QFile::link("libcore.so.2", m_new + "/lib/libcore.so"));
    QVERIFY(writeFile(m_new + "/lib/libkeep.so.5", "keep", rw));
    QVERIFY(QFile::link("libkeep.so.5", m_new + "/lib/libkeep.so"));
    // A new link to a file that does not change (so is not in the archive).
    QVERIFY(QFile::link("libkeep.so.5", m_new + "/lib/libkeep.so.5.0"));
    QVERIFY(writeFile(m_new + "/plugins-5.15/p.so", "plugin", rw));
    QVERIFY(QFile::link("plugins-5.15", m_new + "/plugins-current"));
    QVERIFY(QDir().mkpath(m_new + "/share/empty"));
    QVERIFY(QFile::link("../Tool", m_new + "/share/tool-link"));
    QVERIFY(writeFile(m_new + "/config.ini", "[a]\nb=1\n", rw));
    QVERIFY(writeFile(m_new + "/secret.dat", "private 2", priv));
    QVERIFY(writeFile(m_new + "/tools/run.sh", "now a folder", exe));
    QVERIFY(writeFile(m_new + "/mode-only.sh", "same bytes", exe));
    QVERIFY(writeFile(m_new + "/lib/link-becomes-file", "own bytes", rw));
    QVERIFY(QFile::link("libkeep.so.5", m_new + "/lib/file-becomes-link"));
    QVERIFY(writeFile(m_new + "/文档 说明.txt", "名字", rw));
    // A large file with a few bytes changed: carried as a binary patch.
    QByteArray big(600 * 1024, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 2654435761u) >> 13);
    QVERIFY(writeFile(m_old + "/data/big.bin", big, rw));
    big.replace(300000, 8, "CHANGED!");
    QVERIFY(writeFile(m_new + "/data/big.bin", big, exe));
    // Modes that root's access would turn into others through Qt's permission flags.
    QVERIFY(writeFile(m_old + "/data/read-only.dat", "ro 1", rw));
    QVERIFY(writeFile(m_new + "/data/read-only.dat", "ro 2",
                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(writeFile(m_new + "/data/group-only.dat", "group",
                      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup));

    m_pwFile = m_root.filePath("password.txt");
    QVERIFY(writeFile(m_pwFile, kPassword + "\n", priv));
    m_key = m_root.filePath("keys/publisher.key");
    m_otherKey = m_root.filePath("keys/other.key");
    QDir().mkpath(m_root.filePath("keys"));
    QByteArray out;
    QVERIFY(mkupdate({"--keygen", m_key}, &out));
    m_pub = QString::fromLatin1(out.trimmed());
    QVERIFY(mkupdate({"--keygen", m_otherKey}, &out));
    m_otherPub = QString::fromLatin1(out.trimmed());
    QVERIFY(m_pub != m_otherPub);
}

void TestMkupdateFlow::cleanupTestCase()
{
    m_server.stop();
}

void TestMkupdateFlow::init()
{
    VeskDialogSeam::clear();
    m_case = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        m_case += "-" + QString::number(qHash(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(QDir().mkpath(caseDir()));
    // The installed application: a copy of version 1.0.0.0 as cp -a makes it.
    m_appDir = m_root.filePath("apps/" + m_case + "/Tool");
    QVERIFY(QDir().mkpath(QFileInfo(m_appDir).absolutePath()));
    QCOMPARE(QProcess::execute("cp", {"-a", m_old, m_appDir}), 0);
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateUrl",
                                                 m_base + "/" + m_case + "/Tool.json"));
    QVERIFY(QSystemData::instance()->setSysParam("softVersion", "1.0.0.0"));
    QVERIFY(QSystemData::instance()->setSysParam("ignoreVersion", QString()));
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateKey", QString()));
    // Each case starts with no signed document seen yet.
    QVERIFY(QSystemData::instance()->setSysParam(UpdateTrust::publishedKey("Tool"), QString()));
}

void TestMkupdateFlow::cleanup()
{
    RoundedWidget::setExecHook(nullptr);
    if (RoundedWidget *frame = RoundedWidget::GetRWidget("CheckUpdateWidget")) {
        RoundedWidget::appWidgetRelease(frame);
        delete frame;
    } else {
        delete m_widget;
    }
    m_widget = nullptr;
}

bool TestMkupdateFlow::mkupdate(const QStringList &args, QByteArray *out, int *exitCode)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", m_path);
    p.setProcessEnvironment(env);
    p.start(VESK_BIN_DIR "/mkupdate", args);
    if (!p.waitForFinished(120000))
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    const QByteArray err = p.readAllStandardError();
    if (exitCode) {
        *exitCode = p.exitCode();
        if (out)
            *out = err;
        return p.exitCode() == 0;
    }
    if (p.exitCode() != 0)
        qWarning("mkupdate failed: %s", err.constData());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestMkupdateFlow::publishBoth(const QStringList &signArgs)
{
    const QString url = m_base + "/" + m_case;
    QStringList first{"--new", m_old,   "--version", "1.0.0.0",        "--url-base",
                      url,     "--out", caseDir(),   "--release-date", "2026-12-01"};
    if (!mkupdate(first + signArgs))
        return false;
    const QString features = m_root.filePath("features-" + m_case + ".txt");
    writeFile(features, "新增：签名\n\n修复：链接\n");
    QStringList second{"--old",           m_old,     "--new",           m_new,
                       "--version",       "1.0.0.1", "--url-base",      url,
                       "--out",           caseDir(), "--metadata",      caseDir() + "/Tool.json",
                       "--password-file", m_pwFile,  "--features-file", features};
    return mkupdate(second + signArgs);
}

QJsonObject TestMkupdateFlow::document() const
{
    return QJsonDocument::fromJson(readFile(caseDir() + "/Tool.json")).object();
}

void TestMkupdateFlow::setDocument(const QJsonObject &doc)
{
    QVERIFY(writeFile(caseDir() + "/Tool.json", QJsonDocument(doc).toJson()));
}

bool TestMkupdateFlow::runUpdate(const QStringList &keys)
{
    m_widget = new CheckUpdateWidget;
    m_widget->setApplicationDir(m_appDir);
    m_widget->setTrustedKeys(keys);
    bool ran = false;
    RoundedWidget::setExecHook([&](RoundedWidget *) {
        ran = true;
        VeskDialogSeam::pushAnswer(kYes);
        m_widget->findChild<QPushButton *>("pushButton_download")->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            VeskDialogSeam::count("information") + VeskDialogSeam::count("critical") > 0, 60000);
    });
    m_widget->checkUpdate(true);
    return ran;
}

void TestMkupdateFlow::publishedUpgrade_data()
{
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("builtKey"); // the updater's own key: "", "publisher", "other"
    QTest::addColumn<QString>("storeKey"); // what the settings store holds, never used
    // "", "md5", "md5+sha256" (archive swapped, document fixed), "flip" / "grow" (archive
    // altered, signed document kept), "resign" (document fixed and signed with another key)
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<QString>("refusal"); // "" (applied), or the start of the refusal text
    QTest::newRow("good signature") << true << "publisher"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("no key: MD5 only") << false << ""
                                      << ""
                                      << ""
                                      << "";
    QTest::newRow("signed, no key built in") << true << ""
                                             << ""
                                             << ""
                                             << "";
    QTest::newRow("wrong key") << true << "other"
                               << ""
                               << ""
                               << "更新信息的签名无效";
    QTest::newRow("unsigned document with a key built in") << false << "publisher"
                                                           << ""
                                                           << ""
                                                           << "无法下载更新信息的签名";
    QTest::newRow("tampered file, matching MD5") << true << "publisher"
                                                 << ""
                                                 << "md5"
                                                 << "更新信息的签名无效";
    QTest::newRow("tampered file, matching MD5 and SHA-256") << true << "publisher"
                                                             << ""
                                                             << "md5+sha256"
                                                             << "更新信息的签名无效";
    QTest::newRow("archive altered under a signed document, same length") << true << "publisher"
                                                                          << ""
                                                                          << "flip"
                                                                          << "签名校验失败";
    QTest::newRow("archive grown under a signed document")
        << true << "publisher"
        << ""
        << "grow"
        << "下载更新文件失败：服务器给出的文件长度";
    QTest::newRow("document re-signed with a key swapped into the settings")
        << true << "publisher"
        << "other"
        << "resign"
        << "更新信息的签名无效";
    QTest::newRow("empty settings key does not turn checking off") << false << "publisher"
                                                                   << ""
                                                                   << ""
                                                                   << "无法下载更新信息的签名";
    QTest::newRow("settings key does not turn checking on") << false << ""
                                                            << "publisher"
                                                            << ""
                                                            << "";
}

void TestMkupdateFlow::publishedUpgrade()
{
    QFETCH(bool, sign);
    QFETCH(QString, builtKey);
    QFETCH(QString, storeKey);
    QFETCH(QString, tamper);
    QFETCH(QString, refusal);
    QFile::remove(m_log);
    QVERIFY(publishBoth(sign ? QStringList{"--key", m_key} : QStringList{}));

    const QString archive = caseDir() + "/Tool_1.0.0.1_upgrade.7z";
    QVERIFY(QFileInfo(archive).isFile());
    QJsonObject doc = document();
    QJsonArray versions = doc["versions"].toArray();
    QCOMPARE(versions.size(), 2);
    QJsonObject latest = versions.at(1).toObject();
    QJsonObject upgrade = latest["upgrade"].toObject();
    QCOMPARE(latest["version"].toString(), QString("1.0.0.1"));
    QCOMPARE(latest["features"].toArray(), QJsonArray({"新增：签名", "修复：链接"}));
    QCOMPARE(latest["password"].toString(), QString::fromUtf8(kPassword));
    QCOMPARE(upgrade["url"].toString(), m_base + "/" + m_case + "/Tool_1.0.0.1_upgrade.7z");
    QString md5;
    QVERIFY(VeskHelper::GetFileMd5(archive, &md5));
    QCOMPARE(upgrade["md5"].toString(), md5);
    QCOMPARE(upgrade["size"].toString(), VeskHelper::FileSizeToText(QFileInfo(archive).size()));
    QCOMPARE(upgrade["length"].toDouble(), double(QFileInfo(archive).size()));
    QCOMPARE(upgrade["from"].toString(), QString("1.0.0.0"));
    QCOMPARE(upgrade.contains("ed25519"), sign);
    QVERIFY(!upgrade["sha256"].toString().isEmpty());
    QVERIFY(versions.at(0).toObject()["portable"].isObject());
    QCOMPARE(doc["appName"].toString(), QString("Tool"));
    QVERIFY(QDateTime::fromString(doc["published"].toString(), Qt::ISODate).isValid());
    QCOMPARE(QFileInfo::exists(caseDir() + "/Tool.json.sig"), sign);

    // The big file travels as a patch, listed where an updater without patches finds no list.
    {
        Q7Zip zip;
        zip.set7ZipExePath(sevenZipProgram());
        zip.setArchiveFilePath(archive);
        QStringList entries;
        QVERIFY(zip.listEntries(QString::fromUtf8(kPassword), &entries));
        QVERIFY2(entries.contains("DeltaInfo.v2.xml"), qPrintable(entries.join(", ")));
        QVERIFY(!entries.contains("DeltaInfo.xml"));
        QVERIFY(entries.contains(".deltapatches/data/big.bin"));
        QVERIFY(!entries.contains("data/big.bin"));
        QVERIFY2(QFileInfo(archive).size() < 100 * 1024,
                 qPrintable(QString::number(QFileInfo(archive).size())));
    }

    // The password reached 7z on its standard input only.
    const QList<QByteArray> args = readFile(m_log).split('\n');
    QVERIFY(args.contains("-snl"));
    for (const QByteArray &arg : args)
        QVERIFY2(!arg.contains(kPassword) && !arg.contains("S3cret"), arg.constData());

    if (tamper == "flip" || tamper == "grow") {
        // The server's archive is not the signed one; the signed document stays as it is.
        QByteArray bytes = readFile(archive);
        if (tamper == "flip")
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x20);
        else
            bytes += "appended";
        QVERIFY(writeFile(archive, bytes));
    } else if (!tamper.isEmpty()) {
        // Someone who controls the server swaps the archive and fixes the metadata's digests.
        const QString evilNew = m_root.filePath("evil-" + m_case + "/Tool");
        QVERIFY(QDir().mkpath(QFileInfo(evilNew).absolutePath()));
        QCOMPARE(QProcess::execute("cp", {"-a", m_new, evilNew}), 0);
        QVERIFY(writeFile(evilNew + "/Tool", "#!/bin/sh\necho owned\n"));
        const QString evilOut = m_root.filePath("evil-" + m_case + "/out");
        QVERIFY(mkupdate({"--old", m_old, "--new", evilNew, "--version", "1.0.0.1", "--url-base",
                          m_base, "--out", evilOut, "--password-file", m_pwFile}));
        QVERIFY(QFile::remove(archive));
        QVERIFY(QFile::copy(evilOut + "/Tool_1.0.0.1_upgrade.7z", archive));
        {
            QString md5;
            QVERIFY(VeskHelper::GetFileMd5(archive, &md5));
            upgrade["md5"] = md5;
            upgrade["size"] = VeskHelper::FileSizeToText(QFileInfo(archive).size());
            upgrade["length"] = double(QFileInfo(archive).size());
            if (tamper != "md5")
                upgrade["sha256"] = QString::fromLatin1(
                    QCryptographicHash::hash(readFile(archive), QCryptographicHash::Sha256)
                        .toHex());
            latest["upgrade"] = upgrade;
            versions[1] = latest;
            doc["versions"] = versions;
            setDocument(doc);
        }
        if (tamper == "resign") {
            QByteArray otherSecret;
            QVERIFY(UpdatePublisher::readSecretKey(m_otherKey, &otherSecret, nullptr));
            QByteArray sig;
            QVERIFY(
                PackageSignature::signData(readFile(caseDir() + "/Tool.json"), otherSecret, &sig));
            QVERIFY(!sig.isEmpty());
            QVERIFY(writeFile(caseDir() + "/Tool.json.sig", sig + "\n"));
        }
    }

    // The settings store's key is nobody's business but the user's: the updater never reads it.
    QVERIFY(QSystemData::instance()->setSysParam("softUpdateKey", storeKey == "publisher" ? m_pub
                                                                  : storeKey == "other" ? m_otherPub
                                                                                        : ""));
    const QStringList keys = builtKey == "publisher" ? QStringList{m_pub}
                             : builtKey == "other"   ? QStringList{m_otherPub}
                                                     : QStringList();
    const bool frameRan = runUpdate(keys);
    const QString upgradeDir = m_appDir + "_1.0.0.1";
    const QString downloaded = m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z";
    if (!refusal.isEmpty()) {
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QVERIFY2(VeskDialogSeam::last().text.startsWith(refusal),
                 qPrintable(VeskDialogSeam::last().text));
        if (tamper == "flip" || tamper == "grow") {
            // the document held, the package did not match it
            QVERIFY(frameRan);
            QCOMPARE(VeskDialogSeam::last().title,
                     QString(tamper == "flip" ? "升级文件错误" : "下载失败"));
            QCOMPARE(m_widget->exitCode(), 1);
        } else {
            // refused before anything in the document was used: no window, no download
            QVERIFY(!frameRan);
            QCOMPARE(VeskDialogSeam::last().title, QString("更新提示"));
        }
        QCOMPARE(VeskDialogSeam::count("question"), 0);
        QVERIFY(!QFileInfo::exists(downloaded));
        QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade"));
        QVERIFY(!QFileInfo::exists(upgradeDir));
        return;
    }
    QVERIFY(frameRan);
    QVERIFY2(VeskDialogSeam::count("critical") == 0, qPrintable(VeskDialogSeam::last().text));
    QCOMPARE(VeskDialogSeam::last().text,
             QString("升级完成,请重新启动吧！在该路径下: %1").arg(upgradeDir));
    const CheckUpdateWidget::ApplyOutcome outcome = m_widget->lastApply();
    QVERIFY2(outcome.refused.isEmpty(), qPrintable(outcome.refused.join(", ")));
    QVERIFY2(outcome.failed.isEmpty(), qPrintable(outcome.failed.join(", ")));

    // The upgraded copy is the new version, links and modes included; the installed one is
    // the old version still.
    QProcess diff;
    diff.setProcessChannelMode(QProcess::MergedChannels);
    diff.start("diff", {"-r", "--no-dereference", m_new, upgradeDir});
    QVERIFY(diff.waitForFinished(30000));
    QVERIFY2(diff.exitCode() == 0, diff.readAll().constData());
    QCOMPARE(describeTree(upgradeDir, TreeModes), describeTree(m_new, TreeModes));
    QCOMPARE(QFileInfo(upgradeDir + "/lib/libcore.so").symLinkTarget(),
             upgradeDir + "/lib/libcore.so.2");
    QMap<QString, QString> installed = describeTree(m_appDir, TreeModes);
    for (auto it = installed.begin(); it != installed.end();)
        it = it.key().startsWith("UpdatePackage") ? installed.erase(it) : std::next(it);
    QCOMPARE(installed, describeTree(m_old, TreeModes));
}

void TestMkupdateFlow::portableSigned()
{
    // An installed version the metadata does not list right before the newest gets the
    // portable archive, verified the same way.
    QVERIFY(publishBoth({"--key", m_key}));
    QVERIFY(QSystemData::instance()->setSysParam("softVersion", "0.9"));
    QVERIFY(runUpdate({m_pub}));
    const QString file = m_appDir + "/UpdatePackage/Tool_1.0.0.1_portable.7z";
    QCOMPARE(VeskDialogSeam::count("critical"), 0);
    QCOMPARE(VeskDialogSeam::last().text,
             QString("新版本已下载完成，\n该版本是绿色免安装包，\n请自行解压替换运行"
                     "（请用 7z x -snld 解压，以保留其中的符号链接）。\n"
                     "文件所在位置：%1")
                 .arg(file));
    // It unpacks, without a password, into one folder equal to the new version (7z keeps
    // links with ".." in them only when told to).
    const QString unpacked = m_root.filePath("unpacked-" + m_case);
    // (With no umask in the way, so the modes come out as stored.)
    QCOMPARE(QProcess::execute("sh", {"-c", "umask 0 && exec 7z x -y -snld \"-o$1\" \"$2\"", "sh",
                                      unpacked, file}),
             0);
    QCOMPARE(QProcess::execute("diff", {"-r", "--no-dereference", m_new, unpacked + "/Tool"}), 0);
    QCOMPARE(describeTree(unpacked + "/Tool", TreeModes), describeTree(m_new, TreeModes));

    // A portable archive that is not the signed one: refused and removed.
    cleanup();
    VeskDialogSeam::clear();
    // Same length, one byte changed: only the signed SHA-256 tells.
    QByteArray altered = readFile(file);
    altered[altered.size() - 1] = char(altered.at(altered.size() - 1) ^ 1);
    QVERIFY(writeFile(caseDir() + "/Tool_1.0.0.1_portable.7z", altered));
    QVERIFY(QFile::remove(file));
    QVERIFY(runUpdate({m_pub}));
    QCOMPARE(VeskDialogSeam::last().text, QString("签名校验失败"));
    QVERIFY(!QFileInfo::exists(file));
}

void TestMkupdateFlow::threeVersionsRoundTrip()
{
    // 1.0.0.0 -> 1.0.0.1 -> 1.0.0.2, each step published by mkupdate (signed, patches) and
    // applied by the updater to the folder the step before made.
    const QString v3 = m_root.filePath("v3-" + m_case + "/Tool");
    QVERIFY(QDir().mkpath(QFileInfo(v3).absolutePath()));
    QCOMPARE(QProcess::execute("cp", {"-a", m_new, v3}), 0);
    QByteArray big = readFile(m_new + "/data/big.bin");
    big.replace(100, 5, "third");
    QVERIFY(writeFile(v3 + "/data/big.bin", big, QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(
        QFile::setPermissions(v3 + "/data/group-only.dat", QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::remove(v3 + "/config.ini"));
    QVERIFY(writeFile(v3 + "/新的 文件.txt", "三", QFile::ReadOwner | QFile::ReadOther));
    const auto same = [](const QString &a, const QString &b) {
        QProcess diff;
        diff.setProcessChannelMode(QProcess::MergedChannels);
        diff.start("diff", {"-r", "--no-dereference", a, b});
        diff.waitForFinished(30000);
        if (diff.exitCode() != 0)
            qWarning("%s", diff.readAll().constData());
        return diff.exitCode() == 0 && describeTree(a, TreeModes) == describeTree(b, TreeModes);
    };

    QVERIFY(publishBoth({"--key", m_key}));
    QVERIFY(runUpdate({m_pub}));
    const QString second = m_appDir + "_1.0.0.1";
    QVERIFY2(VeskDialogSeam::count("critical") == 0, qPrintable(VeskDialogSeam::last().text));
    QVERIFY(same(m_new, second));

    QVERIFY(mkupdate({"--old", m_new, "--new", v3, "--version", "1.0.0.2", "--url-base",
                      m_base + "/" + m_case, "--out", caseDir(), "--metadata",
                      caseDir() + "/Tool.json", "--password-file", m_pwFile, "--key", m_key}));
    cleanup();
    VeskDialogSeam::clear();
    m_appDir = second;
    QVERIFY(QSystemData::instance()->setSysParam("softVersion", "1.0.0.1"));
    QVERIFY(runUpdate({m_pub}));
    QVERIFY2(VeskDialogSeam::count("critical") == 0, qPrintable(VeskDialogSeam::last().text));
    QCOMPARE(VeskDialogSeam::last().text,
             QString("升级完成,请重新启动吧！在该路径下: %1").arg(second + "_1.0.0.2"));
    QVERIFY(same(v3, second + "_1.0.0.2"));
    // Each step left the folder it started from as it was.
    QVERIFY(same(m_new, second));
}

void TestMkupdateFlow::patchFallsBackToPortable()
{
    // The user changed the installed big file: the patch does not fit it, so the whole new
    // version comes as the portable package instead, and nothing half-built is left.
    QVERIFY(publishBoth({"--key", m_key}));
    QVERIFY(writeFile(m_appDir + "/data/big.bin", "edited by the user"));
    QVERIFY(runUpdate({m_pub}));
    const QString file = m_appDir + "/UpdatePackage/Tool_1.0.0.1_portable.7z";
    QVERIFY2(VeskDialogSeam::count("critical") == 0, qPrintable(VeskDialogSeam::last().text));
    QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
    QVERIFY(VeskDialogSeam::last().text.endsWith("文件所在位置：" + file));
    QCOMPARE(readFile(file), readFile(caseDir() + "/Tool_1.0.0.1_portable.7z"));
    QVERIFY(!QFileInfo::exists(m_appDir + "_1.0.0.1"));
    QVERIFY(!QFileInfo::exists(m_appDir + "/UpdatePackage/Tool_1.0.0.1_upgrade.7z"));
    QCOMPARE(QDir(QFileInfo(m_appDir).absolutePath())
                 .entryList({"*.partial-*"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void TestMkupdateFlow::signedDocumentRefusals_data()
{
    QTest::addColumn<QStringList>("firstArgs");  // publishing 1.0.0.0
    QTest::addColumn<QStringList>("secondArgs"); // publishing 1.0.0.1
    QTest::addColumn<bool>("replay");            // serve the 1.0.0.0 document after the newer
    QTest::addColumn<QString>("refusal");        // start of the reason; empty: accepted
    QTest::newRow("newest document") << QStringList{} << QStringList{} << false << "";
    QTest::newRow("replayed older document")
        << QStringList{} << QStringList{} << true << "更新信息早于已验证过的版本";
    QTest::newRow("for another application")
        << QStringList{"--app-name", "Other"} << QStringList{"--app-name", "Other"} << false
        << "更新信息属于其他应用程序：Other";
    QTest::newRow("expired") << QStringList{"--published", "2020-01-01T00:00:00Z"}
                             << QStringList{"--published", "2020-02-01T00:00:00Z", "--expires",
                                            "2020-03-01T00:00:00Z"}
                             << false << "更新信息已于 2020-03-01T00:00:00Z 过期";
    QTest::newRow("not expired yet")
        << QStringList{} << QStringList{"--expires", "30d"} << false << "";
}

void TestMkupdateFlow::signedDocumentRefusals()
{
    QFETCH(QStringList, firstArgs);
    QFETCH(QStringList, secondArgs);
    QFETCH(bool, replay);
    QFETCH(QString, refusal);
    const QString url = m_base + "/" + m_case;
    const QStringList sign{"--key", m_key};
    QVERIFY(mkupdate(
        QStringList{"--new", m_old, "--version", "1.0.0.0", "--url-base", url, "--out", caseDir()} +
        firstArgs + sign));
    const QByteArray olderDoc = readFile(caseDir() + "/Tool.json");
    const QByteArray olderSig = readFile(caseDir() + "/Tool.json.sig");
    QVERIFY(
        mkupdate(QStringList{"--old", m_old, "--new", m_new, "--version", "1.0.0.1", "--url-base",
                             url, "--out", caseDir(), "--metadata", caseDir() + "/Tool.json"} +
                 secondArgs + sign));

    auto check = [&]() {
        delete m_widget;
        m_widget = new CheckUpdateWidget;
        m_widget->setApplicationDir(m_appDir);
        m_widget->setTrustedKeys({m_pub});
        return m_widget->checkNewVersion();
    };
    int result = check();
    if (replay) {
        // The newer signed document was seen; the server then hands out the older one, whose
        // signature is genuine.
        QCOMPARE(result, int(UpdateInfoHelper::NewVersion));
        QVERIFY(writeFile(caseDir() + "/Tool.json", olderDoc));
        QVERIFY(writeFile(caseDir() + "/Tool.json.sig", olderSig));
        result = check();
    }
    if (refusal.isEmpty()) {
        QVERIFY2(m_widget->failReason().isEmpty(), qPrintable(m_widget->failReason()));
        QCOMPARE(result, int(UpdateInfoHelper::NewVersion));
        QCOMPARE(m_widget->findChild<QPushButton *>("pushButton_download")
                     ->property("length")
                     .toLongLong(),
                 QFileInfo(caseDir() + "/Tool_1.0.0.1_upgrade.7z").size());
        return;
    }
    QCOMPARE(result, int(UpdateInfoHelper::UnknownError));
    QVERIFY2(m_widget->failReason().startsWith(refusal), qPrintable(m_widget->failReason()));
    QVERIFY(m_widget->findChild<QPushButton *>("pushButton_download")->property("url").isNull());
}

void TestMkupdateFlow::firstVersionOnly()
{
    // Without --old only the portable archive is written, into a new document.
    QByteArray out;
    QVERIFY(mkupdate(
        {"--new", m_new, "--version", "2.0", "--url-base", m_base + "/x/", "--out", caseDir()},
        &out));
    QVERIFY(out.contains("portable: " + caseDir().toUtf8() + "/Tool_2.0_portable.7z"));
    QVERIFY(!QFileInfo::exists(caseDir() + "/Tool_2.0_upgrade.7z"));
    const QJsonArray versions = document()["versions"].toArray();
    QCOMPARE(versions.size(), 1);
    const QJsonObject v = versions.at(0).toObject();
    QVERIFY(!v.contains("upgrade"));
    QVERIFY(!v.contains("password"));
    QVERIFY(!v["portable"].toObject().contains("ed25519"));
    QCOMPARE(v["portable"].toObject()["url"].toString(), m_base + "/x/Tool_2.0_portable.7z");
    // Nothing of the working folder is left.
    QCOMPARE(QDir(caseDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"Tool.json", "Tool_2.0_portable.7z"}));
}

void TestMkupdateFlow::refusedInputs()
{
    QByteArray err;
    int code = 0;
    const QString url = m_base;
    // A version already published, an unreadable key, a link leading out, a missing option.
    QVERIFY(publishBoth({}));
    const QByteArray before = readFile(caseDir() + "/Tool.json");
    QVERIFY(!mkupdate({"--old", m_old, "--new", m_new, "--version", "1.0.0.1", "--url-base", url,
                       "--out", caseDir(), "--metadata", caseDir() + "/Tool.json"},
                      &err, &code));
    QCOMPARE(code, 1);
    QCOMPARE(err, QByteArray("mkupdate: version 1.0.0.1 is already listed\n"));
    QCOMPARE(readFile(caseDir() + "/Tool.json"), before);

    QVERIFY(writeFile(m_root.filePath("bad.key"), "not a key\n"));
    QVERIFY(!mkupdate({"--new", m_new, "--version", "3", "--url-base", url, "--out",
                       caseDir() + "/k", "--key", m_root.filePath("bad.key")},
                      &err, &code));
    QCOMPARE(err, QString("mkupdate: %1 holds no secret key made by mkupdate --keygen\n")
                      .arg(m_root.filePath("bad.key"))
                      .toUtf8());

    const QString leaky = m_root.filePath("leaky/Tool");
    QVERIFY(writeFile(leaky + "/Tool", "x"));
    QVERIFY(QFile::link("/etc/passwd", leaky + "/passwd"));
    QVERIFY(
        !mkupdate({"--new", leaky, "--version", "3", "--url-base", url, "--out", caseDir() + "/l"},
                  &err, &code));
    QCOMPARE(err, QByteArray("mkupdate: link passwd -> /etc/passwd leads outside the folder\n"));
    QVERIFY(!QFileInfo::exists(caseDir() + "/l/Tool_3_portable.7z"));

    QVERIFY(!mkupdate({"--new", m_new, "--version", "3", "--out", caseDir()}, &err, &code));
    QCOMPARE(err, QByteArray("mkupdate: --url-base is required (see --help)\n"));
    QVERIFY(
        !mkupdate({"--new", m_new, "--version", "3", "--url-base", url, "--out", m_new + "/out"},
                  &err, &code));
    QCOMPARE(err, QString("mkupdate: the output folder lies inside %1\n").arg(m_new).toUtf8());

    // A version text is matched whole: a final line break would name the archives.
    for (const QString &version : {QString("4\n"), QString("4\r\n"), QString("4\n5")}) {
        QVERIFY(!mkupdate(
            {"--new", m_new, "--version", version, "--url-base", url, "--out", caseDir() + "/v"},
            &err, &code));
        QCOMPARE(code, 1);
        QCOMPARE(
            err,
            QString("mkupdate: invalid version \"%1\" (digits and dots)\n").arg(version).toUtf8());
        QVERIFY(!QFileInfo::exists(caseDir() + "/v"));
    }
    QVERIFY(mkupdate({"--help"}, &err, nullptr));
    QVERIFY(err.contains("Messages are in English only."));
}

QTEST_MAIN(TestMkupdateFlow)
#include "tst_mkupdateflow.moc"
