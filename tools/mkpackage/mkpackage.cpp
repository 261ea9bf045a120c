// mkpackage: the command line of the package builder (packagebuilder.h), which turns an
// application folder into a package the installer can install.
#include "packagebuilder.h"
#include "platformprograms.h"
#include "vesklanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace
{

int failWith(const QString &message)
{
    std::fprintf(stderr, "mkpackage: %s\n", qPrintable(message));
    return 1;
}

void warn(const QString &message)
{
    std::fprintf(stderr, "mkpackage: warning: %s\n", qPrintable(message));
}

// The tool's command-line options.
struct Switches {
    const QCommandLineOption nameOpt{
        QStringLiteral("app-name"),
        QStringLiteral("File name of the main program, without suffix (default: the app "
                       "folder's name). Also the name of the install folder."),
        QStringLiteral("name")};
    const QCommandLineOption displayOpt{
        QStringLiteral("display-name"),
        QStringLiteral("Name shown to the user (default: app-name)."), QStringLiteral("text")};
    const QCommandLineOption pathOpt{
        QStringLiteral("install-path"),
        QStringLiteral("Default target folder; a leading ~ is the user's home (default: "
                       "~/Applications)."),
        QStringLiteral("path"), QStringLiteral("~/Applications")};
    const QCommandLineOption licenseOpt{QStringLiteral("license"),
                                        QStringLiteral("Plain-text licence file to show."),
                                        QStringLiteral("file")};
    const QCommandLineOption runOpt{
        QStringLiteral("run-argument"),
        QStringLiteral("One argument for the first start after install."), QStringLiteral("arg")};
    const QCommandLineOption reg1Opt{QStringLiteral("reg-text1"),
                                     QStringLiteral("Registration text 1 (e.g. version)."),
                                     QStringLiteral("text")};
    const QCommandLineOption reg2Opt{QStringLiteral("reg-text2"),
                                     QStringLiteral("Registration text 2 (e.g. publisher)."),
                                     QStringLiteral("text")};
    const QCommandLineOption reg3Opt{QStringLiteral("reg-text3"),
                                     QStringLiteral("Registration text 3 (e.g. icon or URL)."),
                                     QStringLiteral("text")};
    const QCommandLineOption pavaneOpt{
        QStringLiteral("installer"),
        QStringLiteral("Installer program to place (default: %1 beside this tool, then on PATH).")
            .arg(PackageBuilder::installerName()),
        QStringLiteral("file")};
    const QCommandLineOption uninstallerOpt{
        QStringLiteral("uninstaller"),
        QStringLiteral("Uninstaller program to place (default: %1 beside this tool, then in the "
                       "installed tool set's libexec folder).")
            .arg(PackageBuilder::uninstallerName()),
        QStringLiteral("file")};
    const QCommandLineOption iconOpt{
        QStringLiteral("icon"),
        QStringLiteral(
            "Icon for the shortcuts (.png, .svg or .ico), placed as <app-name>.<suffix>."),
        QStringLiteral("file")};
    const QCommandLineOption forceOpt{
        QStringLiteral("force"),
        QStringLiteral("Replace an earlier package in the package folder whole.")};

    void addTo(QCommandLineParser *parser) const
    {
        parser->addOptions({nameOpt, displayOpt, pathOpt, licenseOpt, runOpt, reg1Opt, reg2Opt,
                            reg3Opt, pavaneOpt, uninstallerOpt, iconOpt, forceOpt});
    }
};

// The package's description and files as the command line gives them.
bool packageOptions(const QCommandLineParser &parser, const Switches &sw,
                    PackageBuilder::Options *options, QString *message)
{
    const QStringList args = parser.positionalArguments();
    options->appFolder = args.at(0);
    options->packageFolder = args.at(1);
    InstallerInfoData::InstallData &data = options->data;
    data.appName = parser.value(sw.nameOpt);
    if (parser.isSet(sw.nameOpt) && data.appName.isEmpty()) {
        *message = QStringLiteral("app name \"\" must be a plain file name");
        return false;
    }
    data.displayName = parser.value(sw.displayOpt);
    data.installPath = parser.value(sw.pathOpt);
    data.runArgument = parser.value(sw.runOpt);
    data.regText1 = parser.value(sw.reg1Opt);
    data.regText2 = parser.value(sw.reg2Opt);
    data.regText3 = parser.value(sw.reg3Opt);
    options->licenseFile = parser.value(sw.licenseOpt);
    options->iconFile = parser.value(sw.iconOpt);
    options->force = parser.isSet(sw.forceOpt);
    return true;
}

// The installer and uninstaller to place: as given, else found beside this tool, on PATH or
// in the tool set's libexec folder.
bool findPrograms(const QCommandLineParser &parser, const Switches &sw,
                  PackageBuilder::Options *options, QString *message)
{
    const QString installerName = PackageBuilder::installerName();
    const QString uninstallerName = PackageBuilder::uninstallerName();
    options->installer = parser.value(sw.pavaneOpt);
    if (options->installer.isEmpty())
        options->installer =
            Platform::findProgram(installerName, QCoreApplication::applicationDirPath());
    if (options->installer.isEmpty()) {
        *message =
            QStringLiteral("installer %1 not found; give it with --installer").arg(installerName);
        return false;
    }
    options->uninstaller = parser.value(sw.uninstallerOpt);
    if (options->uninstaller.isEmpty()) {
        const QString here = QCoreApplication::applicationDirPath();
        for (const QString &dir :
             {here, QDir::cleanPath(here + QStringLiteral("/" VESK_BIN_TO_LIBEXEC))}) {
            if (QFileInfo(dir + '/' + uninstallerName).isExecutable()) {
                options->uninstaller = dir + '/' + uninstallerName;
                break;
            }
        }
    }
    if (options->uninstaller.isEmpty()) {
        *message = QStringLiteral("uninstaller %1 not found; give it with --uninstaller")
                       .arg(uninstallerName);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mkpackage"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VESK_APP_VERSION));
    // Its own messages are English; the kit's, written in Chinese, come through the English
    // catalogue so one line never mixes the two.
    VeskLanguage::install({QCoreApplication::arguments().value(0), QStringLiteral("--lang=en")});

    const QString installerName = PackageBuilder::installerName();
    const QString uninstallerName = PackageBuilder::uninstallerName();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Builds an installable package from an application folder: copies the folder's files,\n"
            "writes install.dat and places the installer (%1) and the uninstaller (%2) beside "
            "them.\n"
            "由应用程序文件夹生成安装包：复制文件，写入 "
            "install.dat，并放入安装程序(%1)和卸载程序(%2)。\n"
            "Messages are in English only. / 输出信息仅为英文。")
            .arg(installerName, uninstallerName));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("app-folder"),
                                 QStringLiteral("Folder holding the application's files."));
    parser.addPositionalArgument(QStringLiteral("package-folder"),
                                 QStringLiteral("Folder to create (must be new or empty)."));
    const Switches sw;
    sw.addTo(&parser);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    PackageBuilder::Options options;
    QString why;
    if (!packageOptions(parser, sw, &options, &why) || !findPrograms(parser, sw, &options, &why))
        return failWith(why);

    PackageBuilder::Callbacks callbacks;
    callbacks.warning = [](const QString &message) { warn(message); };
    const PackageBuilder::Result result = PackageBuilder::build(options, callbacks);
    if (!result.ok())
        return failWith(result.errorText);
    const QString packageFolder = result.packageFolder;
    std::printf("package %s ready: run %s/%s\n", qPrintable(packageFolder),
                qPrintable(packageFolder), qPrintable(installerName));
    return 0;
}
