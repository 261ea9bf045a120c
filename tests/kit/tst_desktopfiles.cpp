#include "desktopfiles.h"
#include "filehelper.h"
#include "platform.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// desktop-file-validate's verdict; empty when valid.
QString validate(const QString &file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {file});
    p.waitForFinished(10000);
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitCode() == 0 && !out.contains("error:") ? QString() : out;
}
} // namespace

class TstDesktopFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void addAssociation_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty file") << QString()
                                    << "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n";
        QTest::newRow("default kept, group appended")
            << "[Default Applications]\ntext/x-qrc=other.desktop\n"
            << "[Default Applications]\ntext/x-qrc=other.desktop\n\n[Added Associations]\n"
               "text/x-qrc=fendrel.desktop;\n";
        QTest::newRow("other handler for the type")
            << "[Added Associations]\ntext/x-qrc=kate.desktop;\n[Removed Associations]\n"
            << "[Added Associations]\ntext/x-qrc=kate.desktop;fendrel.desktop;\n"
               "[Removed Associations]\n";
        QTest::newRow("already there") << "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n"
                                       << "[Added Associations]\ntext/x-qrc=fendrel.desktop;\n";
        QTest::newRow("other type in group")
            << "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
            << "[Added Associations]\ntext/plain=gedit.desktop;\ntext/x-qrc=fendrel.desktop;\n\n"
               "[Default Applications]\n";
    }
    void addAssociation()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString once = DesktopFiles::addAssociation(before, "text/x-qrc", "fendrel.desktop");
        QCOMPARE(once, after);
        QCOMPARE(DesktopFiles::addAssociation(once, "text/x-qrc", "fendrel.desktop"), once);
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/opt/app/Fendrel" << "/opt/app/Fendrel";
        QTest::newRow("space") << "/opt/my app/x" << "\"/opt/my app/x\"";
        QTest::newRow("dollar") << "/a$b" << "\"/a\\\\$b\"";
        QTest::newRow("percent") << "/100%/x" << "\"/100%%/x\"";
    }
    void execQuoting()
    {
        QFETCH(QString, arg);
        QFETCH(QString, quoted);
        QCOMPARE(DesktopFiles::quoteExecArg(arg), quoted);
    }

    void entriesValidate()
    {
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QTemporaryDir dir;
        DesktopFiles::Entry entry;
        entry.name = QStringLiteral("凡德尔 Tool");
        entry.comment = QStringLiteral("使用Fendrel打开");
        entry.exec = QStringLiteral("/opt/my apps/Fendrel");
        entry.fieldCode = QStringLiteral("%f");
        entry.mimeTypes = QStringList{"text/x-qrc", "text/x-pro"};
        entry.categories = QStringList{"Development"};
        entry.icon = QStringLiteral("fendrel");
        const QString file = dir.filePath("fendrel.desktop");
        QVERIFY(FileHelper::writeFileData(file, DesktopFiles::desktopEntry(entry).toUtf8()));
        QCOMPARE(validate(file), QString());
    }

    void registrationIsIdempotent()
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QDir().mkpath(config);
        const QByteArray userDefaults = "[Default Applications]\ntext/x-qrc=kate.desktop\n";
        QVERIFY(FileHelper::writeFileData(config + "/mimeapps.list", userDefaults));
        const QString exe = QStringLiteral("/opt/Fendrel dir/Fendrel");
        auto registerAll = [&] {
            for (const char *suffix : {".qrc", ".pro", ".qss", ".exe"})
                QVERIFY(Platform::registerOpenWith(
                    {suffix, "Fendrel", QStringLiteral("使用Fendrel打开"), exe}));
        };
        registerAll();
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                                + "/fendrel.desktop";
        const QByteArray entry = readFile(desktop);
        const QByteArray list = readFile(config + "/mimeapps.list");
        const QByteArray qrcPackage = readFile(data + "/mime/packages/vesk-x-qrc.xml");
        QVERIFY(entry.contains("MimeType=text/x-qrc;text/x-pro;"));
        QVERIFY(entry.contains("Exec=\"/opt/Fendrel dir/Fendrel\" %f"));
        QVERIFY(qrcPackage.contains("<glob pattern=\"*.qrc\"/>"));
        QVERIFY(readFile(data + "/mime/packages/vesk-x-pro.xml").contains("*.pro"));
        QVERIFY2(list.startsWith(userDefaults), list.constData());
        QVERIFY(list.contains("text/x-qrc=fendrel.desktop;"));
        QCOMPARE(list.count("fendrel.desktop"), 4);

        registerAll();
        QCOMPARE(readFile(desktop), entry);
        QCOMPARE(readFile(config + "/mimeapps.list"), list);
        QCOMPARE(readFile(data + "/mime/packages/vesk-x-qrc.xml"), qrcPackage);
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QCOMPARE(validate(desktop), QString());
    }

    void showInFileManagerNeedsPath()
    {
        QVERIFY(!Platform::showInFileManager(QString()));
    }

    void freeSpaceOfMissingFolder()
    {
        QTemporaryDir dir;
        QVERIFY(Platform::freeSpace(dir.filePath("not/yet/there")) > 0);
        QCOMPARE(Platform::freeSpace(QString()), qint64(0));
    }
};

QTEST_MAIN(TstDesktopFiles)
#include "tst_desktopfiles.moc"
