#pragma once
#include "qrcfile.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// What the folder watcher does with a changed folder, as plain functions over the prefix
// entries: where new files are added automatically, and which files are listed as not added.
class QrcWatchRules
{
public:
    struct FolderFiles {
        QString folder;    // absolute folder path
        QStringList files; // absolute file paths, in listing order
    };

    // Prefix texts that receive the files of changedFolder, one per prefix entry that holds
    // a file directly in that folder (tree order), or the single prefix entry when it is the
    // only one and has no files. The target is the stored prefix, not the display text; with
    // useChosen the chosen combo text replaces each target. Empty targets are dropped.
    static QStringList autoAddTargets(const QList<QrcPrefixEntry> &prefixes, const QString &qrcDir,
                                      const QString &changedFolder, bool useChosen,
                                      const QString &chosenText);

    // The not-added list: for each watched folder in order, its files (from listFiles) that
    // are not in existingFiles (absolute paths, exact comparison). Folders without such files
    // are left out; a folder named twice is merged into its first group.
    static QVector<FolderFiles>
    notAddedFiles(const QStringList &watchedFolders, const QStringList &existingFiles,
                  const std::function<QStringList(const QString &)> &listFiles);

    // Text of a folder item: the folder with every occurrence of qrcDir removed.
    static QString folderDisplayText(const QString &folder, const QString &qrcDir);
    // Folder of an entry's file: the folder of qrcDir + "/" + path.
    static QString entryFolder(const QString &qrcDir, const QString &path);
};
