// Turns an application folder into a package the installer can install: the application's
// files, "install.dat" describing them, the installer program itself and the uninstaller,
// which is installed with the application's files.
#include "foldertree.h"
#include "installerinfodata.h"
#include "platform.h"
#include "qglobalpath.h"
#include "stagedfolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopedPointer>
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

bool isInside(const QString &path, const QString &folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + '/';
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + '/';
    return p.startsWith(f);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mkpackage"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VESK_APP_VERSION));

    const QString installerName = QStringLiteral("Pavane") + Platform::exeSuffix();
    const QString uninstallerName = QStringLiteral("uninstall") + Platform::exeSuffix();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Builds an installable package from an application folder: copies the folder's files,\n"
            "writes install.dat and places the installer (%1) and the uninstaller (%2) beside "
            "them.\n"
            "由应用程序文件夹生成安装包：复制文件，写入 "
            "install.dat，并放入安装程序(%1)和卸载程序(%2)。")
            .arg(installerName, uninstallerName));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("app-folder"),
                                 QStringLiteral("Folder holding the application's files."));
    parser.addPositionalArgument(QStringLiteral("package-folder"),
                                 QStringLiteral("Folder to create (must be new or empty)."));
    const QCommandLineOption nameOpt(
        QStringLiteral("app-name"),
        QStringLiteral("File name of the main program, without suffix (default: the app "
                       "folder's name). Also the name of the install folder."),
        QStringLiteral("name"));
    const QCommandLineOption displayOpt(
        QStringLiteral("display-name"),
        QStringLiteral("Name shown to the user (default: app-name)."), QStringLiteral("text"));
    const QCommandLineOption pathOpt(
        QStringLiteral("install-path"),
        QStringLiteral("Default target folder; a leading ~ is the user's home (default: "
                       "~/Applications)."),
        QStringLiteral("path"), QStringLiteral("~/Applications"));
    const QCommandLineOption licenseOpt(QStringLiteral("license"),
                                        QStringLiteral("Plain-text licence file to show."),
                                        QStringLiteral("file"));
    const QCommandLineOption runOpt(
        QStringLiteral("run-argument"),
        QStringLiteral("One argument for the first start after install."), QStringLiteral("arg"));
    const QCommandLineOption reg1Opt(QStringLiteral("reg-text1"),
                                     QStringLiteral("Registration text 1 (e.g. version)."),
                                     QStringLiteral("text"));
    const QCommandLineOption reg2Opt(QStringLiteral("reg-text2"),
                                     QStringLiteral("Registration text 2 (e.g. publisher)."),
                                     QStringLiteral("text"));
    const QCommandLineOption reg3Opt(QStringLiteral("reg-text3"),
                                     QStringLiteral("Registration text 3 (e.g. icon or URL)."),
                                     QStringLiteral("text"));
    const QCommandLineOption pavaneOpt(
        QStringLiteral("installer"),
        QStringLiteral("Installer program to place (default: %1 beside this tool, then on PATH).")
            .arg(installerName),
        QStringLiteral("file"));
    const QCommandLineOption uninstallerOpt(
        QStringLiteral("uninstaller"),
        QStringLiteral("Uninstaller program to place (default: %1 beside this tool, then in the "
                       "installed tool set's libexec folder).")
            .arg(uninstallerName),
        QStringLiteral("file"));
    const QCommandLineOption iconOpt(
        QStringLiteral("icon"),
        QStringLiteral(
            "Icon for the shortcuts (.png, .svg or .ico), placed as <app-name>.<suffix>."),
        QStringLiteral("file"));
    const QCommandLineOption forceOpt(QStringLiteral("force"),
                                      QStringLiteral("Allow a package folder that is not empty."));
    parser.addOptions({nameOpt, displayOpt, pathOpt, licenseOpt, runOpt, reg1Opt, reg2Opt, reg3Opt,
                       pavaneOpt, uninstallerOpt, iconOpt, forceOpt});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    const QString appFolder = QDir::cleanPath(QFileInfo(args.at(0)).absoluteFilePath());
    const QString packageFolder = QDir::cleanPath(QFileInfo(args.at(1)).absoluteFilePath());
    if (!QFileInfo(appFolder).isDir())
        return failWith(QStringLiteral("%1 is not a folder").arg(appFolder));
    if (isInside(packageFolder, appFolder) || isInside(appFolder, packageFolder))
        return failWith(QStringLiteral("the package folder and the app folder must not contain "
                                       "each other"));

    InstallerInfoData::InstallData data;
    data.appName = parser.isSet(nameOpt) ? parser.value(nameOpt) : QFileInfo(appFolder).fileName();
    if (!InstallerInfoData::isPlainName(data.appName))
        return failWith(
            QStringLiteral("app name \"%1\" must be a plain file name").arg(data.appName));
    data.displayName = parser.isSet(displayOpt) ? parser.value(displayOpt) : data.appName;
    data.installPath = parser.value(pathOpt);
    data.runArgument = parser.value(runOpt);
    data.regText1 = parser.value(reg1Opt);
    data.regText2 = parser.value(reg2Opt);
    data.regText3 = parser.value(reg3Opt);

    QString installer = parser.value(pavaneOpt);
    if (installer.isEmpty())
        installer = Platform::findProgram(installerName, QCoreApplication::applicationDirPath());
    if (installer.isEmpty() || !QFileInfo(installer).isFile())
        return failWith(
            QStringLiteral("installer %1 not found; give it with --installer").arg(installerName));

    QString uninstaller = parser.value(uninstallerOpt);
    if (uninstaller.isEmpty()) {
        const QString here = QCoreApplication::applicationDirPath();
        for (const QString &dir :
             {here, QDir::cleanPath(here + QStringLiteral("/" VESK_BIN_TO_LIBEXEC))}) {
            if (QFileInfo(dir + '/' + uninstallerName).isExecutable()) {
                uninstaller = dir + '/' + uninstallerName;
                break;
            }
        }
    }
    if (uninstaller.isEmpty() || !QFileInfo(uninstaller).isFile())
        return failWith(QStringLiteral("uninstaller %1 not found; give it with --uninstaller")
                            .arg(uninstallerName));
    // The installation's own names: the uninstaller and its record lie at the top.
    if (data.appName + Platform::exeSuffix() == uninstallerName)
        return failWith(
            QStringLiteral("app name \"%1\" is the uninstaller's name").arg(data.appName));
    for (const QString &reserved : {uninstallerName, QStringLiteral("uninstall.dat")}) {
        const QFileInfo taken(appFolder + '/' + reserved);
        if (taken.exists() || taken.isSymLink())
            return failWith(QStringLiteral("%1 uses the name of the installation's own %2; "
                                           "rename it")
                                .arg(taken.filePath(), reserved));
    }

    const QString mainProgram = appFolder + '/' + data.appName + Platform::exeSuffix();
    if (!QFileInfo(mainProgram).isFile())
        warn(QStringLiteral("%1 does not exist: the installed program cannot be started")
                 .arg(mainProgram));
    else if (!QFileInfo(mainProgram).isExecutable())
        warn(QStringLiteral("%1 is not executable").arg(mainProgram));
    for (const QString &reserved : {installerName, QStringLiteral("install.dat")}) {
        QDirIterator it(appFolder, {reserved}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            warn(QStringLiteral("%1 is never installed (the name is the package's own)")
                     .arg(it.next()));
    }
    QDirIterator hidden(appFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (hidden.hasNext()) {
        const QString path = hidden.next();
        if (hidden.fileName().startsWith('.'))
            warn(QStringLiteral("hidden entry %1 is not installed").arg(path));
    }

    const QDir package(packageFolder);
    if (package.exists() &&
        !package.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) &&
        !parser.isSet(forceOpt))
        return failWith(QStringLiteral("%1 is not empty (use --force)").arg(packageFolder));
    // Links are packaged as links; one that leaves the app folder would point at this
    // machine's files after the install, so it stops the tool before anything is written.
    const QStringList outward = FolderTree::outwardLinks(appFolder);
    if (!outward.isEmpty())
        return failWith(QStringLiteral("these links point outside %1 (make them relative links "
                                       "inside the folder or copy what they name):\n  %2")
                            .arg(appFolder, outward.join(QStringLiteral("\n  "))));
    // A new package folder is built under a temporary name and appears only when complete.
    QScopedPointer<StagedFolder> staged;
    QString work = packageFolder;
    if (!QFileInfo::exists(packageFolder) && !QFileInfo(packageFolder).isSymLink()) {
        staged.reset(new StagedFolder(packageFolder));
        if (!staged->isValid())
            return failWith(staged->errorString());
        work = staged->path();
    }
    QString error;
    if (!FolderTree::copyTree(appFolder, work, FolderTree::RefuseOutwardLinks, &error))
        return failWith(QStringLiteral("copying the app folder failed: %1").arg(error));
    if (parser.isSet(licenseOpt)) {
        const QFileInfo license(parser.value(licenseOpt));
        if (!license.isFile())
            return failWith(QStringLiteral("licence %1 not found").arg(license.filePath()));
        QString name;
        if (isInside(license.absoluteFilePath(), appFolder)) {
            name = QDir(appFolder).relativeFilePath(license.absoluteFilePath());
        } else {
            name = license.fileName();
            if (QFileInfo::exists(work + '/' + name))
                name = QStringLiteral("license-") + data.appName + QStringLiteral(".txt");
            if (!QGlobalPath::CopyOneFile(license.absoluteFilePath(), work + '/' + name, true,
                                          &error))
                return failWith(QStringLiteral("copying the licence failed: %1").arg(error));
        }
        data.licenseFile = name;
    }
    if (parser.isSet(iconOpt)) {
        // The shortcuts take the icon that lies beside the main program under its name.
        const QFileInfo icon(parser.value(iconOpt));
        const QString suffix = icon.suffix().toLower();
        if (!icon.isFile() || !QStringList{"png", "svg", "ico"}.contains(suffix))
            return failWith(QStringLiteral("icon %1 must be an existing .png, .svg or .ico file")
                                .arg(icon.filePath()));
        if (!QGlobalPath::CopyOneFile(icon.absoluteFilePath(),
                                      work + '/' + data.appName + '.' + suffix, true, &error))
            return failWith(QStringLiteral("copying the icon failed: %1").arg(error));
    }
    if (!QGlobalPath::CopyOneFile(installer, work + '/' + installerName, true, &error))
        return failWith(QStringLiteral("placing the installer failed: %1").arg(error));
    if (!QGlobalPath::CopyOneFile(uninstaller, work + '/' + uninstallerName, true, &error))
        return failWith(QStringLiteral("placing the uninstaller failed: %1").arg(error));
    if (!InstallerInfoData::SaveInstallData(work + QStringLiteral("/install.dat"), data, &error))
        return failWith(QStringLiteral("writing install.dat failed: %1").arg(error));

    if (staged && !staged->commit(&error))
        return failWith(error);

    std::printf("package %s ready: run %s/%s\n", qPrintable(packageFolder),
                qPrintable(packageFolder), qPrintable(installerName));
    return 0;
}
