// Rules of the folder watcher: where new files go, and which files are not added.
#include "qrcwatchrules.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

QString QrcWatchRules::entryFolder(const QString &qrcDir, const QString &path)
{
    return QFileInfo(qrcDir + "/" + path).absolutePath();
}

QStringList QrcWatchRules::autoAddTargets(const QList<QrcPrefixEntry> &prefixes,
                                          const QString &qrcDir, const QString &changedFolder,
                                          bool useChosen, const QString &chosenText)
{
    QStringList targets;
    auto take = [&](const QString &prefix) {
        const QString target = useChosen ? chosenText : prefix;
        if (!target.isEmpty())
            targets << target;
    };
    for (const QrcPrefixEntry &entry : prefixes) {
        if (entry.files.isEmpty()) {
            if (prefixes.size() == 1)
                take(entry.prefix);
            continue;
        }
        for (const QrcFileEntry &file : entry.files) {
            if (entryFolder(qrcDir, file.path) == changedFolder) {
                take(entry.prefix);
                break;
            }
        }
    }
    return targets;
}

QVector<QrcWatchRules::FolderFiles>
QrcWatchRules::notAddedFiles(const QStringList &watchedFolders, const QStringList &existingFiles,
                             const std::function<QStringList(const QString &)> &listFiles)
{
    const QSet<QString> existing(existingFiles.cbegin(), existingFiles.cend());
    QVector<FolderFiles> groups;
    QHash<QString, int> groupOf;
    QSet<QString> listed;
    for (const QString &folder : watchedFolders) {
        QStringList files;
        for (const QString &file : listFiles(folder)) {
            if (!existing.contains(file) && !listed.contains(file)) {
                listed.insert(file);
                files << file;
            }
        }
        if (files.isEmpty())
            continue;
        // The list groups by the folder of the first file, as the items are keyed by folder.
        const QString key = QFileInfo(files.first()).absolutePath();
        auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            groupOf.insert(key, groups.size());
            groups.append({key, files});
        } else {
            groups[it.value()].files << files;
        }
    }
    return groups;
}

QString QrcWatchRules::folderDisplayText(const QString &folder, const QString &qrcDir)
{
    QString text = folder;
    if (!qrcDir.isEmpty())
        text.remove(qrcDir);
    return text;
}
