#pragma once
#include "installerinfodata.h"

#include <QString>
#include <QStringList>

// Removes what an installation recorded creating ("uninstall.dat"), inside one folder only,
// then the folders that this left empty; everything else there stays. Shared by the
// installer's clean install and the uninstaller.
class RecordedRemoval
{
public:
    struct Outcome {
        QStringList removed; // files and links, then the folders left empty
        QStringList kept;    // files and links still in the folder afterwards
        QStringList failed;  // listed entries that could not be removed, with the reason
        QString error;       // why nothing was touched at all
    };

    // Why folder may not be touched at all ("/", the home folder or one holding it, not a
    // folder); empty when it may.
    static QString refusal(const QString &folder);
    // Files and links under folder (links are not followed) that record does not list;
    // recordFile, the record itself, counts as listed.
    static QStringList unlistedEntries(const QString &folder,
                                       const InstallerInfoData::UninstallData &record,
                                       const QString &recordFile);
    // Removes every listed file or link that lies inside folder (reached without passing a
    // link that leads out of it; a listed path that is now a folder stays), then recordFile,
    // then each folder left empty, up to and including folder. false when something listed
    // could not be removed or the folder is refused (outcome says which).
    static bool removeListed(const QString &folder, const InstallerInfoData::UninstallData &record,
                             const QString &recordFile, Outcome *outcome = nullptr);
};
