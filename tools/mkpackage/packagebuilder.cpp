// Building an installer package: checks first, then the application's files, the licence,
// the icon, the installer, the uninstaller and install.dat into a folder that appears whole.
#include "packagebuilder.h"

#include "foldertree.h"
#include "platformprograms.h"
#include "qglobalpath.h"
#include "stagedfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopedPointer>

namespace
{

bool isInside(const QString &path, const QString &folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + '/';
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + '/';
    return p.startsWith(f);
}

PackageBuilder::Result failure(PackageBuilder::Error error, const QString &text)
{
    PackageBuilder::Result r;
    r.error = error;
    r.errorText = text;
    return r;
}

// What the application folder holds that the package will not install or cannot start.
void warnAboutContents(const PackageBuilder::Options &o, const PackageBuilder::Callbacks &cb)
{
    if (!cb.warning)
        return;
    const QString mainProgram = o.appFolder + '/' + o.data.appName + Platform::exeSuffix();
    if (!QFileInfo(mainProgram).isFile())
        cb.warning(QStringLiteral("%1 does not exist: the installed program cannot be started")
                       .arg(mainProgram));
    else if (!QFileInfo(mainProgram).isExecutable())
        cb.warning(QStringLiteral("%1 is not executable").arg(mainProgram));
    // Only at the top: deeper down these names are the application's own files.
    for (const QString &reserved :
         {PackageBuilder::installerName(), QStringLiteral("install.dat")}) {
        const QFileInfo top(o.appFolder + '/' + reserved);
        if (top.exists() || top.isSymLink())
            cb.warning(QStringLiteral("%1 is never installed (the name is the package's own)")
                           .arg(top.filePath()));
    }
    QDirIterator hidden(o.appFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (hidden.hasNext()) {
        const QString path = hidden.next();
        if (hidden.fileName().startsWith('.'))
            cb.warning(QStringLiteral("hidden entry %1 is not installed").arg(path));
    }
}

// The licence and icon the options name, once checked.
struct ExtraFiles {
    QFileInfo license;
    QFileInfo icon;
};

// The folders, the application's name and the two programs; fills in the names left empty.
PackageBuilder::Result checkNames(PackageBuilder::Options &o)
{
    o.appFolder = QDir::cleanPath(QFileInfo(o.appFolder).absoluteFilePath());
    o.packageFolder = QDir::cleanPath(QFileInfo(o.packageFolder).absoluteFilePath());
    if (!QFileInfo(o.appFolder).isDir())
        return failure(PackageBuilder::BadAppFolder,
                       QStringLiteral("%1 is not a folder").arg(o.appFolder));
    if (isInside(o.packageFolder, o.appFolder) || isInside(o.appFolder, o.packageFolder))
        return failure(PackageBuilder::NestedFolders,
                       QStringLiteral("the package folder and the app folder "
                                      "must not contain each other"));
    InstallerInfoData::InstallData &data = o.data;
    if (data.appName.isEmpty())
        data.appName = QFileInfo(o.appFolder).fileName();
    if (!InstallerInfoData::isPlainName(data.appName))
        return failure(
            PackageBuilder::BadAppName,
            QStringLiteral("app name \"%1\" must be a plain file name").arg(data.appName));
    if (data.displayName.isEmpty())
        data.displayName = data.appName;
    if (o.installer.isEmpty() || !QFileInfo(o.installer).isFile())
        return failure(PackageBuilder::ProgramMissing,
                       QStringLiteral("installer %1 not found").arg(o.installer));
    if (o.uninstaller.isEmpty() || !QFileInfo(o.uninstaller).isFile())
        return failure(PackageBuilder::ProgramMissing,
                       QStringLiteral("uninstaller %1 not found").arg(o.uninstaller));
    // The installation's own names: the uninstaller and its record lie at the top.
    if (data.appName + Platform::exeSuffix() == PackageBuilder::uninstallerName())
        return failure(
            PackageBuilder::BadAppName,
            QStringLiteral("app name \"%1\" is the uninstaller's name").arg(data.appName));
    for (const QString &reserved :
         {PackageBuilder::uninstallerName(), QStringLiteral("uninstall.dat")}) {
        const QFileInfo taken(o.appFolder + '/' + reserved);
        if (taken.exists() || taken.isSymLink())
            return failure(PackageBuilder::ReservedName,
                           QStringLiteral("%1 uses the name of the installation's own %2; "
                                          "rename it")
                               .arg(taken.filePath(), reserved));
    }
    return PackageBuilder::Result();
}

PackageBuilder::Result checkExtraFiles(const PackageBuilder::Options &o, ExtraFiles *extra)
{
    if (!o.licenseFile.isEmpty()) {
        extra->license = QFileInfo(o.licenseFile);
        if (!extra->license.isFile())
            return failure(PackageBuilder::BadLicence,
                           QStringLiteral("licence %1 not found").arg(extra->license.filePath()));
    }
    if (!o.iconFile.isEmpty()) {
        const QFileInfo &icon = extra->icon = QFileInfo(o.iconFile);
        if (!icon.isFile() || !QStringList{"png", "svg", "ico"}.contains(icon.suffix().toLower()))
            return failure(PackageBuilder::BadIcon,
                           QStringLiteral("icon %1 must be an existing .png, .svg or .ico file")
                               .arg(icon.filePath()));
    }
    return PackageBuilder::Result();
}

// An existing package folder is replaced only when forced, and only when it holds a package.
PackageBuilder::Result checkPackageFolder(const PackageBuilder::Options &o)
{
    const QDir package(o.packageFolder);
    if (package.exists() &&
        !package.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (!o.force)
            return failure(PackageBuilder::PackageNotEmpty,
                           QStringLiteral("%1 is not empty (use --force)").arg(o.packageFolder));
        // Replaced whole, so only an earlier package: never a folder of other files.
        if (!QFileInfo(o.packageFolder + QStringLiteral("/install.dat")).isFile())
            return failure(PackageBuilder::PackageNotEmpty,
                           QStringLiteral("%1 is not empty and holds no package (install.dat); "
                                          "it is not replaced")
                               .arg(o.packageFolder));
    }
    return PackageBuilder::Result();
}

// What in the app folder a package cannot hold.
PackageBuilder::Result checkEntries(const PackageBuilder::Options &o)
{
    // A package holds files, folders and links; a pipe, socket or device cannot be installed.
    QDirIterator special(o.appFolder, QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    QStringList specials;
    while (special.hasNext()) {
        const QString entry = special.next();
        const QFileInfo info(entry);
        if (!info.isSymLink() && !info.isFile() && !info.isDir())
            specials << entry;
    }
    if (!specials.isEmpty())
        return failure(PackageBuilder::SpecialFile,
                       QStringLiteral("these are pipes, sockets or device files, which a package "
                                      "cannot hold:\n  %1")
                           .arg(specials.join(QStringLiteral("\n  "))));
    // Links are packaged as links; one that leaves the app folder would point at this
    // machine's files after the install, so it stops the build before anything is written.
    const QStringList outward = FolderTree::outwardLinks(o.appFolder);
    if (!outward.isEmpty())
        return failure(PackageBuilder::OutwardLinks,
                       QStringLiteral("these links point outside %1 (make them relative links "
                                      "inside the folder or copy what they name):\n  %2")
                           .arg(o.appFolder, outward.join(QStringLiteral("\n  "))));
    return PackageBuilder::Result();
}

// The licence, icon, installer, uninstaller and install.dat beside the copied app folder.
PackageBuilder::Result placeOwnFiles(PackageBuilder::Options &o, const ExtraFiles &extra,
                                     const QString &work)
{
    InstallerInfoData::InstallData &data = o.data;
    QString error;
    if (!o.licenseFile.isEmpty()) {
        const QFileInfo &license = extra.license;
        QString name;
        if (isInside(license.absoluteFilePath(), o.appFolder)) {
            name = QDir(o.appFolder).relativeFilePath(license.absoluteFilePath());
        } else {
            name = license.fileName();
            if (QFileInfo::exists(work + '/' + name))
                name = QStringLiteral("license-") + data.appName + QStringLiteral(".txt");
            if (!QGlobalPath::CopyOneFile(license.absoluteFilePath(), work + '/' + name, true,
                                          &error))
                return failure(PackageBuilder::CopyFailed,
                               QStringLiteral("copying the licence failed: %1").arg(error));
        }
        data.licenseFile = name;
    }
    // The shortcuts take the icon that lies beside the main program under its name.
    if (!o.iconFile.isEmpty() &&
        !QGlobalPath::CopyOneFile(extra.icon.absoluteFilePath(),
                                  work + '/' + data.appName + '.' + extra.icon.suffix().toLower(),
                                  true, &error))
        return failure(PackageBuilder::CopyFailed,
                       QStringLiteral("copying the icon failed: %1").arg(error));
    if (!QGlobalPath::CopyOneFile(o.installer, work + '/' + PackageBuilder::installerName(), true,
                                  &error))
        return failure(PackageBuilder::CopyFailed,
                       QStringLiteral("placing the installer failed: %1").arg(error));
    if (!QGlobalPath::CopyOneFile(o.uninstaller, work + '/' + PackageBuilder::uninstallerName(),
                                  true, &error))
        return failure(PackageBuilder::CopyFailed,
                       QStringLiteral("placing the uninstaller failed: %1").arg(error));
    if (!InstallerInfoData::SaveInstallData(work + QStringLiteral("/install.dat"), data, &error))
        return failure(PackageBuilder::CopyFailed,
                       QStringLiteral("writing install.dat failed: %1").arg(error));
    return PackageBuilder::Result();
}

} // namespace

QString PackageBuilder::installerName()
{
    return QStringLiteral("Pavane") + Platform::exeSuffix();
}

QString PackageBuilder::uninstallerName()
{
    return QStringLiteral("uninstall") + Platform::exeSuffix();
}

PackageBuilder::Result PackageBuilder::build(Options o, const Callbacks &cb)
{
    const auto progress = [&cb](int percent, const QString &step) {
        if (cb.progress)
            cb.progress(percent, step);
    };
    progress(0, QStringLiteral("checking"));
    Result checked = checkNames(o);
    if (!checked.ok())
        return checked;
    ExtraFiles extra;
    checked = checkExtraFiles(o, &extra);
    if (!checked.ok())
        return checked;
    warnAboutContents(o, cb);
    checked = checkPackageFolder(o);
    if (!checked.ok())
        return checked;
    checked = checkEntries(o);
    if (!checked.ok())
        return checked;

    // The package is built under a temporary name and appears only when complete; an earlier
    // one stays as it was until then, and is replaced whole (no file of it is left over).
    QScopedPointer<StagedFolder> staged(new StagedFolder(o.packageFolder));
    if (!staged->isValid())
        return failure(CopyFailed, staged->errorString());
    const QString work = staged->path();
    QString error;
    progress(5, QStringLiteral("copying the app folder"));
    if (!FolderTree::copyTree(o.appFolder, work, FolderTree::RefuseOutwardLinks, &error))
        return failure(CopyFailed, QStringLiteral("copying the app folder failed: %1").arg(error));
    progress(90, QStringLiteral("placing the package's own files"));
    const Result placed = placeOwnFiles(o, extra, work);
    if (!placed.ok())
        return placed;
    if (!staged->commit(&error))
        return failure(CopyFailed, error);
    progress(100, QStringLiteral("done"));
    Result r;
    r.packageFolder = o.packageFolder;
    return r;
}
