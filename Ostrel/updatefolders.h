#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Where the updater puts downloads and the upgraded copy. Nothing is written into an
// application folder that cannot take new files (a system install): downloads then go to the
// user's cache folder and the upgraded copy into the user's data folder.
namespace UpdateFolders
{

// Decides whether new files can be created at a folder path (made on demand).
using WritableCheck = std::function<bool(const QString &folder)>;

// True when the folder exists and is writable, or does not exist yet and its nearest
// existing ancestor is a writable folder. A path under a regular file is never writable.
bool canCreateIn(const QString &folder);

// appDir + "/UpdatePackage" when that can be written, else cacheDir + "/UpdatePackage".
QString downloadFolder(const QString &appDir, const QString &cacheDir,
                       const WritableCheck &writable);

struct Upgrade {
    QString folder;
    bool besideApp = true;
};
// appDir + "_" + version beside the application when the folder holding the application can
// take it (and an earlier one there can be replaced), else
// dataDir + "/" + name + "_" + version, name being the application folder's name unless given
// (a packaged install's program folder is just "bin").
Upgrade upgradeFolder(const QString &appDir, const QString &version, const QString &dataDir,
                      const WritableCheck &writable, const QString &name = QString());

// Copies the application into dst for an upgrade: the whole application folder, or, for a
// packaged install whose program folder is shared (/usr/bin), only the given programs of
// the tool set found there (never the other programs of that folder). dst is a new, empty
// folder that is renamed into place whole (files are written straight under their names).
// The application's own downloads folder ("UpdatePackage") is left out of the copy.
[[nodiscard]] bool copyApplication(const QString &appDir, const QString &dst, bool packaged,
                                   const QStringList &programs, QString *error = nullptr);

// Bytes of the files and links under root (links not followed), leaving out the entries
// whose paths are in exclude.
qint64 treeSize(const QString &root, const QStringList &exclude = {});

// Bytes to be written under a folder (made on demand).
struct SpaceNeed {
    QString path;
    qint64 bytes = 0;
};
using FreeSpace = std::function<qint64(const QString &path)>;
// True when each file system can take what is to be written on it (needs on one file system
// add up); else false with error naming the folder, what it needs and what it has.
[[nodiscard]] bool checkSpace(const QList<SpaceNeed> &needs, const FreeSpace &freeSpace,
                              QString *error);

} // namespace UpdateFolders
