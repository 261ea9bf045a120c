#pragma once
#include "deltaupgrade.h"
#include "updatefolders.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

// Applies a downloaded upgrade package without any window: unpacks it beside itself, copies
// the application into a hidden folder beside its new place, applies the change list
// ("DeltaInfo.xml") there and renames the folder into place. The application folder itself is
// never changed. Failures come back as an error code and a text for the user.
class UpgradeApply
{
    Q_DECLARE_TR_FUNCTIONS(UpgradeApply)
public:
    enum Error {
        NoError = 0,
        NoSevenZip,          // no 7z program to unpack with
        ExtractFailed,       // 7z could not unpack the package (missing, damaged, wrong password)
        NoDeltaInfo,         // the package holds no DeltaInfo.xml
        DeltaInfoUnreadable, // DeltaInfo.xml is no XML document
        CopyFailed,          // the application could not be copied beside its new place
        CommitFailed,        // the finished copy could not be renamed into place
        ApplyFailed,         // an entry of the change list could not be applied
        NoSpace,             // the disk cannot take the new folder
        PatchSourceDiffers,  // an installed file is not the one a patch was made against
    };
    enum Step { Unpacking, Copying, Applying };

    struct Request {
        QString archive;  // the downloaded package
        QString password; // of the package, may be empty
        QString version;  // the new version, part of the new folder's name
        QString appDir;   // the installed application
        QString sevenZip; // the 7z program; empty means none was found
        // The user's data folder: the copy goes there when appDir's folder takes no new files.
        QString dataDir;
        UpdateFolders::WritableCheck writable;
        // A packaged install (program folder shared with the system): only these programs are
        // copied, and the copy is named after packagedName.
        bool packaged = false;
        QString packagedName;
        QStringList programs;
        // Free bytes of the file system holding a path; none given: not checked.
        UpdateFolders::FreeSpace freeSpace;
    };

    struct Result {
        Error error = NoError;
        QString errorText;  // why it failed, for the user; empty on success
        QString upgradeDir; // where the new version is (or would have been)
        bool besideApp = true;
        DeltaUpgrade::Report report;
        [[nodiscard]] bool ok() const { return error == NoError; }
        // Failures of the package itself (7z, its content), as against the copy on this disk.
        bool isUnpackError() const { return error >= NoSevenZip && error <= DeltaInfoUnreadable; }
    };

    // Called at the start of each step with 0, then while applying with entry j's
    // j * 100 / n before it is applied.
    using Progress = std::function<void(Step step, int percent)>;

    // The folder the package is unpacked into: beside the archive, named after it.
    static QString extractFolder(const QString &archive);
    static Result run(const Request &request, const Progress &progress = nullptr);

private:
    // The steps of run; each sets result's error and returns false when it fails.
    // The package unpacked into extractDir, and its change list.
    [[nodiscard]] static bool unpack(const Request &request, const QString &extractDir,
                                     QList<DeltaUpgrade::Entry> *entries, Result *result);
    // Where the new version goes, cleared of an earlier run's leftovers, with room for it.
    [[nodiscard]] static bool chooseUpgradeFolder(const Request &request, const QString &appDir,
                                                  Result *result);
    // The change list applied to the staged copy, all or nothing.
    [[nodiscard]] static bool applyChanges(const QList<DeltaUpgrade::Entry> &entries,
                                           const QString &extractDir, const QString &stagedDir,
                                           const Progress &report, Result *result);
};
