// Publishes one version of an application for the updater (see docs/update-metadata.md).
#include "updatepublisher.h"
#include "vesklanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

namespace
{
int failWith(const QString &message)
{
    std::fprintf(stderr, "mkupdate: %s\n", qPrintable(message));
    return 1;
}

// The tool's command-line options.
struct Switches {
    const QCommandLineOption oldOpt{QStringLiteral("old"),
                                    QStringLiteral("Folder of the previous version (omit for a "
                                                   "first version: portable archive only)."),
                                    QStringLiteral("dir")};
    const QCommandLineOption newOpt{QStringLiteral("new"),
                                    QStringLiteral("Folder of the version to publish."),
                                    QStringLiteral("dir")};
    const QCommandLineOption versionOpt{QStringLiteral("version"),
                                        QStringLiteral("The new version, e.g. 1.0.0.2."),
                                        QStringLiteral("V")};
    const QCommandLineOption urlOpt{QStringLiteral("url-base"),
                                    QStringLiteral("Address the archives will be served under."),
                                    QStringLiteral("url")};
    const QCommandLineOption outOpt{QStringLiteral("out"),
                                    QStringLiteral("Folder to write the archives and metadata to."),
                                    QStringLiteral("dir")};
    const QCommandLineOption metaOpt{QStringLiteral("metadata"),
                                     QStringLiteral("Existing metadata document to add the "
                                                    "version to."),
                                     QStringLiteral("json")};
    const QCommandLineOption passwordOpt{QStringLiteral("password-file"),
                                         QStringLiteral("File whose first line is the upgrade "
                                                        "archive's password."),
                                         QStringLiteral("file")};
    const QCommandLineOption keyOpt{QStringLiteral("key"),
                                    QStringLiteral("Secret key file that signs the archives."),
                                    QStringLiteral("file")};
    const QCommandLineOption featuresOpt{QStringLiteral("features-file"),
                                         QStringLiteral("UTF-8 text, one feature line each."),
                                         QStringLiteral("file")};
    const QCommandLineOption dateOpt{QStringLiteral("release-date"),
                                     QStringLiteral("Release date text (default: today)."),
                                     QStringLiteral("text")};
    const QCommandLineOption keygenOpt{QStringLiteral("keygen"),
                                       QStringLiteral("Create a signing key pair: the secret key "
                                                      "goes to the file (mode 0600), the public "
                                                      "key is printed."),
                                       QStringLiteral("secret-key-file")};
    const QCommandLineOption appOpt{QStringLiteral("app-name"),
                                    QStringLiteral("Name of the application the metadata is for "
                                                   "(default: the last part of --new)."),
                                    QStringLiteral("name")};
    const QCommandLineOption expiresOpt{
        QStringLiteral("expires"),
        QStringLiteral("When the metadata stops being valid: an ISO 8601 time with its zone, "
                       "or a number of days from now such as 30d."),
        QStringLiteral("time")};
    const QCommandLineOption publishedOpt{
        QStringLiteral("published"),
        QStringLiteral("Publishing time written into the metadata (ISO 8601; default: now)."),
        QStringLiteral("time")};
    const QCommandLineOption noPatchOpt{
        QStringLiteral("no-patches"),
        QStringLiteral("Carry changed files whole, never as binary patches (for updaters that "
                       "know no patches).")};
    const QCommandLineOption upgradeOnlyOpt{
        QStringLiteral("upgrade-only"),
        QStringLiteral("Write no portable archive (the metadata then offers none for this "
                       "version).")};

    void addTo(QCommandLineParser *parser) const
    {
        parser->addOptions({oldOpt, newOpt, versionOpt, urlOpt, outOpt, metaOpt, passwordOpt,
                            keyOpt, featuresOpt, dateOpt, keygenOpt, appOpt, expiresOpt,
                            publishedOpt, noPatchOpt, upgradeOnlyOpt});
    }
};

// The options of one publishing run as the command line gives them; false with a message
// when a time given cannot be read.
bool publishOptions(const QCommandLineParser &parser, const Switches &sw,
                    UpdatePublisher::Options *options, QString *message)
{
    options->oldDir = parser.value(sw.oldOpt);
    options->newDir = parser.value(sw.newOpt);
    options->version = parser.value(sw.versionOpt);
    options->urlBase = parser.value(sw.urlOpt);
    options->outDir = parser.value(sw.outOpt);
    options->metadataFile = parser.value(sw.metaOpt);
    options->passwordFile = parser.value(sw.passwordOpt);
    options->keyFile = parser.value(sw.keyOpt);
    options->featuresFile = parser.value(sw.featuresOpt);
    options->releaseDate = parser.value(sw.dateOpt);
    options->appName = parser.value(sw.appOpt);
    options->patches = !parser.isSet(sw.noPatchOpt);
    options->portable = !parser.isSet(sw.upgradeOnlyOpt);
    if (parser.isSet(sw.publishedOpt)) {
        options->published = QDateTime::fromString(parser.value(sw.publishedOpt), Qt::ISODate);
        if (!options->published.isValid() || options->published.timeSpec() == Qt::LocalTime) {
            *message = QStringLiteral("--published needs an ISO 8601 time with its zone");
            return false;
        }
    }
    if (parser.isSet(sw.expiresOpt)) {
        const QString text = parser.value(sw.expiresOpt).trimmed();
        bool days = false;
        const int n = text.endsWith(QLatin1Char('d')) ? text.chopped(1).toInt(&days) : 0;
        const QDateTime base =
            options->published.isValid() ? options->published : QDateTime::currentDateTimeUtc();
        if (!options->published.isValid())
            options->published = base;
        options->expires =
            days && n > 0 ? base.addDays(n) : QDateTime::fromString(text, Qt::ISODate);
        if (!options->expires.isValid() || options->expires.timeSpec() == Qt::LocalTime) {
            *message =
                QStringLiteral("--expires needs an ISO 8601 time with its zone, or days as 30d");
            return false;
        }
    }
    return true;
}

void printResult(const UpdatePublisher::Result &result)
{
    if (!result.upgradeArchive.isEmpty())
        std::printf("upgrade:  %s (%d changes)\n", qPrintable(result.upgradeArchive),
                    int(result.delta.size()));
    if (!result.portableArchive.isEmpty())
        std::printf("portable: %s\n", qPrintable(result.portableArchive));
    std::printf("metadata: %s\n", qPrintable(result.metadataFile));
    if (!result.signatureFile.isEmpty())
        std::printf("signature: %s\n", qPrintable(result.signatureFile));
    if (!result.publicKey.isEmpty())
        std::printf("signed with the key whose public half is %s\n", qPrintable(result.publicKey));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mkupdate"));
    // Its own messages are English; the kit's, written in Chinese, come through the English
    // catalogue so one line never mixes the two.
    VeskLanguage::install({QCoreApplication::arguments().value(0), QStringLiteral("--lang=en")});
    // --version names the version to publish; given alone it asks for the tool's own.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 &&
        (args.at(1) == QLatin1String("--version") || args.at(1) == QLatin1String("-v"))) {
        std::printf("mkupdate %s\n", VESK_APP_VERSION);
        return 0;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Publishes a version for the updater: writes the upgrade archive (changes from the old\n"
        "folder, with DeltaInfo.xml), the portable archive and the metadata document into the\n"
        "output folder. With --keygen, creates a signing key instead.\n"
        "发布新版本：在输出文件夹中写入升级包（相对旧版本的改动及 DeltaInfo.xml）、绿色版压缩包和\n"
        "更新元信息；使用 --keygen 时生成签名密钥。\n"
        "Messages are in English only. / 输出信息仅为英文。"));
    parser.addHelpOption();
    const Switches sw;
    sw.addTo(&parser);
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return failWith(QStringLiteral("unexpected argument %1 (see --help)")
                            .arg(parser.positionalArguments().constFirst()));

    QString error;
    if (parser.isSet(sw.keygenOpt)) {
        QByteArray publicKey;
        if (!UpdatePublisher::generateKey(parser.value(sw.keygenOpt), &publicKey, &error))
            return failWith(error);
        std::printf("%s\n", publicKey.constData());
        return 0;
    }
    for (const QCommandLineOption *required :
         {&sw.newOpt, &sw.versionOpt, &sw.urlOpt, &sw.outOpt}) {
        if (!parser.isSet(*required))
            return failWith(QStringLiteral("--%1 is required (see --help)")
                                .arg(required->names().constFirst()));
    }
    UpdatePublisher::Options options;
    if (!publishOptions(parser, sw, &options, &error))
        return failWith(error);
    UpdatePublisher::Result result;
    if (!UpdatePublisher::publish(options, &result, &error))
        return failWith(error);
    printResult(result);
    return 0;
}
