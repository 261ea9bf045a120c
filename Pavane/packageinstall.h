#pragma once
#include "installerinfodata.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The install procedure without a window: reading and checking a package, emptying an
// earlier installation, copying the files, shortcuts and records. The installer's window and
// its command line (Pavane --target) both run it, so they cannot drift apart.
class PackageInstall
{
    Q_DECLARE_TR_FUNCTIONS(PackageInstall)
public:
    struct Package {
        QString folder; // the package folder, cleaned and absolute
        InstallerInfoData::InstallData data;
        QStringList sourceFiles;
        QStringList sourceFolders;   // every folder below, empty ones too, parents first
        QVector<qint64> sourceSizes; // of each source file as listed, -1 for a link
        qint64 totalSize = 0;
        QString licence; // text of the licence file; empty: none, counts as accepted
        QString problem; // why it cannot be installed; empty when it can
    };

    // Reads "install.dat" of folder, lists the files to install and checks that no link leads
    // out of the package.
    static Package readPackage(const QString &folder);
    // Files and symbolic links of a package folder to install, in name order, with the total
    // size of the files. Links are entries of their own (never followed); the installer
    // itself, "install.dat", hidden entries and empty folders are left out.
    static QStringList listFiles(const QString &folder, qint64 *totalSize,
                                 QStringList *folders = nullptr, QVector<qint64> *sizes = nullptr);

    // Free bytes for a path, -1 when they cannot be told; replaces the volume query (tests
    // use it for a small disk).
    using FreeSpaceFunction = std::function<qint64(const QString &)>;
    static void setFreeSpaceFunction(const FreeSpaceFunction &function);
    static qint64 freeSpace(const QString &path);

    // What the procedure asks of the desktop. It is handed in by the program (Pavane's own
    // is in pavanedesktop.h), so that this library needs no desktop libraries. Without one,
    // free space is unknown and every shortcut fails with a reason.
    struct Desktop {
        FreeSpaceFunction freeSpace;
        // Makes a launcher called name that starts exe: true with the file it wrote in
        // *file (empty where the shortcut is no file), or false with the reason in *why.
        using MakeShortcut = std::function<bool(const QString &name, const QString &exe,
                                                QString *file, QString *why)>;
        MakeShortcut desktopShortcut;
        MakeShortcut startMenuShortcut;
        MakeShortcut taskBarShortcut;
    };
    static void setDesktop(const Desktop &desktop);
    // Creates the install folder with its missing parents; false with the reason (a file in
    // the way, a read-only disk, no permission) in why.
    [[nodiscard]] static bool makeInstallFolder(const QString &path, QString *why);

    // Why target may not be installed into (a folder inside the package, the home folder,
    // "/" or a folder holding home); empty when it may.
    static QString targetRefusal(const Package &package, const QString &target);

    // Main program of an installation into installPath.
    static QString mainProgramPath(const InstallerInfoData::InstallData &data);

    // Whether folder exists and holds anything (hidden entries count).
    static bool isNonEmptyFolder(const QString &folder);

    struct CleanResult {
        enum Status { Cleaned, Refused, PartlyFailed };
        Status status = Refused;
        QString text;         // why it was refused, which files could not be removed or were kept
        QStringList setAside; // changed files kept as "<name>.user-<date>"
    };
    // "清空安装": removes what an earlier installation of this application recorded in folder
    // and nothing else. Refused (nothing touched) for the home folder, "/" or one holding the
    // home folder, a folder holding the package, a folder without a record of this
    // application, and a folder holding files the record does not list.
    // Files the user changed since they were installed are kept, renamed beside to
    // "<name>.user-<date>". The record and the uninstaller go only when all else went.
    static CleanResult cleanFolder(const Package &package, const QString &folder);
    // The checks of cleanFolder alone, touching nothing: Refused with the reason, or Cleaned
    // when cleanFolder may run.
    static CleanResult checkClean(const Package &package, const QString &folder);

    enum Shortcut { DesktopShortcut = 1, StartMenuShortcut = 2, TaskBarShortcut = 4 };
    struct Callbacks {
        std::function<void(int percent)> progress;
        std::function<void(const QString &line)> log; // one line per file
        // A finishing step failed (shortcut, uninstall data); the procedure goes on.
        std::function<void(const QString &text)> problem;
        // After each file: the window repaints here.
        std::function<void()> pause;
    };

    struct CopyResult {
        enum Status { Copied, PathFailed, CopyFailed, Interrupted };
        Status status = Copied;
        QString error;              // text of the failure
        QString failedTarget;       // CopyFailed: the entry that could not be copied
        QStringList installedFiles; // copied by this run
        // Files of an earlier installation here that this package does not bring; they stay
        // and stay recorded.
        QStringList carriedFiles;
        QHash<QString, InstallerInfoData::FileDigest> digests; // by path
        QStringList installedFolders; // the package's folders in the target, parents first
        QStringList setAside;         // the user's changed files, renamed to "<name>.user-<date>"
        InstallerInfoData::UninstallData earlier; // the earlier record, if any
    };
    // Creates package.data.installPath and copies every source file into it. "uninstall.dat"
    // is written first, marked as not complete, and lists each file before it is written;
    // each file is written under a temporary name beside its place and renamed into place.
    // A run stopped at any point thus leaves a record the uninstaller and a new run can use.
    static CopyResult copyFiles(const Package &package, const Callbacks &callbacks);
    // Test hook: called for entry index after it is written under its temporary name and
    // before it is renamed into place; true stops the copy there, leaving everything as a
    // killed process would. Empty: never stops.
    static void setInterruptHook(const std::function<bool(int index)> &hook);
    // Test hook: called for entry index (a file of more than 1 MB) once its digest was made
    // ahead from the source and before its copy begins, with settleNanoseconds as the time a
    // source must have been left unchanged before its digest was begun for the digest to be
    // taken. Empty: never called, and the usual time holds.
    static void setBeforeCopyHook(const std::function<void(int index)> &hook,
                                  qint64 settleNanoseconds = 0);

    struct FinishResult {
        InstallerInfoData::UninstallData record;
        QStringList problems; // the texts also given to callbacks.problem
        bool recordWritten = false;
        bool registrationWritten = false;
    };
    // Shortcuts (a mask of Shortcut values), the complete "uninstall.dat" and the uninstall
    // registration.
    static FinishResult finish(const Package &package, const CopyResult &copied, int shortcuts,
                               const Callbacks &callbacks);
};
