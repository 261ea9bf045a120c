// Building an installer package from an application folder: the checks, the copy and the
// package's own files, with progress and an error code and text instead of an exit status.
#pragma once
#include "installerinfodata.h"

#include <QString>
#include <functional>

class PackageBuilder
{
public:
    struct Options {
        QString appFolder;
        QString packageFolder;
        // appName empty: the application folder's name; displayName empty: appName.
        InstallerInfoData::InstallData data;
        QString installer;   // installer program placed in the package
        QString uninstaller; // uninstaller program placed in the package
        QString licenseFile; // optional plain-text licence
        QString iconFile;    // optional .png, .svg or .ico for the shortcuts
        // Replace an earlier package in packageFolder (one holding install.dat) whole, once
        // the new one is complete; any other folder that is not empty is refused.
        bool force = false;
    };
    struct Callbacks {
        // Something the package will lack or leave out; the build goes on.
        std::function<void(const QString &)> warning;
        // Share done (0-100) and the step that starts.
        std::function<void(int, const QString &)> progress;
    };
    enum Error {
        NoError,
        BadAppFolder,
        NestedFolders,
        BadAppName,
        ProgramMissing,
        ReservedName,
        PackageNotEmpty,
        OutwardLinks,
        SpecialFile,
        BadLicence,
        BadIcon,
        CopyFailed,
    };
    struct Result {
        Error error = NoError;
        QString errorText;
        QString packageFolder;
        [[nodiscard]] bool ok() const { return error == NoError; }
    };

    static QString installerName();
    static QString uninstallerName();
    // Checks everything before it writes; a new package folder appears only when complete.
    static Result build(Options options, const Callbacks &callbacks = Callbacks());
};
