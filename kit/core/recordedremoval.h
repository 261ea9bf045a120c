#pragma once
#include "installerinfodata.h"

#include <QString>
#include <QStringList>

// Removes what an installation recorded creating ("uninstall.dat"), inside one folder only,
// then the folders that this left empty; everything else there stays. Shared by the
// installer's clean install and the uninstaller. The folder is walked through descriptors
// (PosixFiles::Folder): a folder inside it that is, or becomes, a link is never followed.
class RecordedRemoval
{
public:
    struct Outcome {
        QStringList removed;  // files and links, then the folders left empty
        QStringList kept;     // files and links still in the folder afterwards, not changed ones
        QStringList changed;  // listed files that differ from what was installed: not removed
        QStringList setAside; // with SetChangedAside: the names the changed files now have
        QStringList failed;   // listed entries that could not be removed, with the reason
        QString error;        // why nothing was touched at all
    };
    enum ChangedFiles {
        KeepChanged,     // a file the user changed stays where it is
        SetChangedAside, // ... is renamed to "<name>.user-<yyyyMMdd>" beside it
    };

    // Why folder may not be touched at all ("/", the home folder or one holding it, not a
    // folder); empty when it may.
    static QString refusal(const QString &folder);
    // Where a record entry lies below folder, as a relative path ("lib/a.so"); empty when it
    // lies outside. The folder may be spelled as the record has it (installPath, perhaps
    // through a linked parent) or as the folder itself: both name the same entries.
    static QString relativeEntry(const QString &folder,
                                 const InstallerInfoData::UninstallData &record,
                                 const QString &path);
    // The name an entry is written under before it is renamed into place; later runs know
    // such names beside listed entries as part of the installation.
    static QString temporaryName(const QString &name);
    // Files and links under folder (links are not followed) that record does not list;
    // recordFile, the record itself, counts as listed, and so do temporary names of listed
    // entries.
    static QStringList unlistedEntries(const QString &folder,
                                       const InstallerInfoData::UninstallData &record,
                                       const QString &recordFile);
    // Removes every listed file or link that lies inside folder (reached without passing a
    // link; a listed path that is now a folder stays), with the temporary names beside them,
    // then the folders below folder that hold listed entries once they are empty. Only when
    // all of that succeeded do lastFiles and recordFile go, then folder itself if empty:
    // a run that failed part-way keeps what a second run needs. false when something listed
    // could not be removed or the folder is refused (outcome says which). A file whose size
    // or SHA-256 differs from the record's digest is the user's: kept or set aside.
    [[nodiscard]] static bool removeListed(const QString &folder,
                                           const InstallerInfoData::UninstallData &record,
                                           const QString &recordFile, Outcome *outcome = nullptr,
                                           const QStringList &lastFiles = QStringList(),
                                           ChangedFiles changed = KeepChanged);
    // Size and SHA-256 of the open file fd, read from its start; invalid on a read error.
    static InstallerInfoData::FileDigest digestOf(int fd);
};
