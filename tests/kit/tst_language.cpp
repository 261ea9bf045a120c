#include "qsystemdata.h"
#include "vesklanguage.h"
#include "veskqtcompat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Which language the programs speak, and that the English catalogue is really loaded.
class TstLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
    }

    void choose_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese system") << ""
                                        << "zh_CN"
                                        << "zh";
        QTest::newRow("Taiwanese system") << ""
                                          << "zh_TW"
                                          << "zh";
        QTest::newRow("English system") << ""
                                        << "en_US"
                                        << "en";
        QTest::newRow("German system gets English") << ""
                                                    << "de_DE"
                                                    << "en";
        QTest::newRow("C locale gets English") << ""
                                               << "C"
                                               << "en";
        QTest::newRow("choice over a Chinese system") << "en"
                                                      << "zh_CN"
                                                      << "en";
        QTest::newRow("choice over an English system") << "zh"
                                                       << "en_US"
                                                       << "zh";
        QTest::newRow("full locale names") << "zh_CN"
                                           << "en_GB"
                                           << "zh";
        QTest::newRow("unknown choice falls back") << "fr"
                                                   << "zh_CN"
                                                   << "zh";
    }
    void choose()
    {
        QFETCH(QString, requested);
        QFETCH(QString, system);
        QTEST(VeskLanguage::choose(requested, QLocale(system)), "expected");
    }

    void arguments()
    {
        const QStringList args{"Fendrel", "--lang", "en", "a.pro"};
        QCOMPARE(VeskLanguage::fromArguments(args), QStringLiteral("en"));
        QCOMPARE(VeskLanguage::fromArguments({"Fendrel", "--lang=zh"}), QStringLiteral("zh"));
        QCOMPARE(VeskLanguage::fromArguments({"Fendrel", "a.pro"}), QString());
        QCOMPARE(VeskLanguage::withoutLanguageArguments(args), (QStringList{"Fendrel", "a.pro"}));
        QCOMPARE(VeskLanguage::withoutLanguageArguments({"Fendrel", "--lang=zh", "1"}),
                 (QStringList{"Fendrel", "1"}));
    }

    void englishCatalogueIsLoaded()
    {
        QCOMPARE(VeskLanguage::install({"x", "--lang", "en"}), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("Fendrel::MainWidget", "最近打开"),
                 QStringLiteral("Recent"));
        // Back to Chinese: the English catalogue is gone again.
        QCOMPARE(VeskLanguage::install({"x", "--lang", "zh"}), QStringLiteral("zh"));
        QCOMPARE(QCoreApplication::translate("Fendrel::MainWidget", "最近打开"),
                 QString::fromUtf8("最近打开"));
    }

    void qtStandardButtonsFollowTheLanguage()
    {
        const QString dir = VeskQtCompat::qtTranslationsPath();
        if (!QFile::exists(dir + QStringLiteral("/qtbase_zh_CN.qm")))
            QSKIP("Qt's Chinese texts (qttranslations5-l10n) are not installed");
        QCOMPARE(VeskLanguage::install({"x", "--lang", "zh"}), QStringLiteral("zh"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString::fromUtf8("确定"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QString::fromUtf8("取消"));
        QCOMPARE(VeskLanguage::install({"x", "--lang", "en"}), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
        VeskLanguage::install({"x", "--lang", "zh"});
    }

    // Where the catalogue is looked for: the installed data folder beside the program folder,
    // then the build tree's "translations"; a chosen folder alone.
    void catalogueFolders()
    {
        const QString app = QCoreApplication::applicationDirPath();
        qunsetenv("VESK_TRANSLATIONS_DIR");
        const QStringList dirs = VeskLanguage::catalogueDirs();
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
        QCOMPARE(dirs, (QStringList{QDir::cleanPath(app + "/" VESK_BIN_TO_DATA "/translations"),
                                    QDir::cleanPath(app + "/../translations")}));
        QVERIFY(!dirs.first().startsWith(app + "/"));
        QCOMPARE(VeskLanguage::catalogueDirs(), QStringList{VESK_TRANSLATIONS_DIR});
    }

    void builtInCatalogueWhenNoneLiesBeside()
    {
        // As for the installer inside a package: no catalogue file anywhere near the program.
        QTemporaryDir empty;
        qputenv("VESK_TRANSLATIONS_DIR", empty.path().toUtf8());
        QCOMPARE(VeskLanguage::install({"x", "--lang", "en"}), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("Fendrel::MainWidget", "最近打开"),
                 QStringLiteral("Recent"));
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
        VeskLanguage::install({"x", "--lang", "zh"});
    }

    void settingChoosesWithoutArguments()
    {
        QVERIFY(QSystemData::instance()->setSysParam("uiLanguage", "en"));
        QCOMPARE(VeskLanguage::install({"x"}), QStringLiteral("en"));
        QCOMPARE(VeskLanguage::install({"x", "--lang", "zh"}), QStringLiteral("zh"));
    }
};

QTEST_GUILESS_MAIN(TstLanguage)
#include "tst_language.moc"
