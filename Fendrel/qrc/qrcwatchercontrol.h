// Watcher control of the collection tab: the folder watcher over resource/, the files it adds
// by itself, and the list of files on disk that the collection does not hold.
#pragma once
#include "qrccheck.h"
#include "qrcfile.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace Ui
{
class QRCMainWidget;
}
class QAction;
class QPoint;
class QrcFileAdder;
class QrcFolderWatcher;
class QTreeWidgetItem;
class QWidget;

// Works on the editor's form (groupBox_useWatcher, the automatic-adding options and
// treeWidget_noAdd), adds files through the file adder and reaches the rest of the tab
// through Hooks.
class QrcWatcherControl : public QObject
{
    Q_OBJECT
public:
    struct Hooks {
        std::function<QString()> qrcDir;       // folder of the collection
        std::function<QrcDocument()> document; // the collection as shown
        std::function<QIcon(const QString &)> icon;
        std::function<void(const QString &)> log;
        std::function<bool(const QrcDocument &)> save; // writes the edited collection
        // Looks at the collection file now; false while it cannot be used.
        std::function<bool()> checkFileNow;
        // Files in these folders came or went: the tab looks at its entries there again.
        std::function<void(const QStringList &)> filesChanged;
        // Counts the changes of the collection shown (its readings included).
        std::function<quint64()> revision;
        std::function<void()> refreshPrefixChoice;
        // Runs a pass whose saves make one undo step.
        std::function<void(const std::function<void()> &)> oneStep;
    };
    QrcWatcherControl(QWidget *dialogParent, Ui::QRCMainWidget *ui, QrcFileAdder *adder,
                      Hooks hooks);

    // Absent until started. The watcher is a child of the editor.
    QrcFolderWatcher *watcher() const { return m_watcher; }
    void createWatcher();
    void destroyWatcher();
    // The watcher group was switched on or off: a new watcher over <collection>/resource.
    void setWatching(bool on);
    void foldersChanged(const QStringList &folders);
    void watchRefused(const QStringList &folders);
    // The editor is about to rename a file in folder; the change event of its own rename is
    // skipped. rearm() when the rename failed, so that no event is coming.
    void skipOwnChange(const QString &folder);
    void rearm() { m_armed = true; }

    // Absolute paths of the collection's entries whose file is there.
    QStringList existingCollectionFiles() const;
    // Files of one folder into the not-added list, under that folder's item.
    void addNotAddedFiles(const QStringList &files);
    // The collection's check, with the files of resource/ as the watcher knows them when it
    // runs (kept up to date per changed folder), else from a walk of the folder made once per
    // reading of the collection.
    QrcCheck::Report health();
    // The collection was read (again): without the watcher, the next health walks resource/.
    void collectionRead();
    // Menu entries of the not-added list for the item under the cursor.
    QList<QAction *> notAddedMenuActions(QTreeWidgetItem *item) const;
    void showNotAddedMenu(const QPoint &pos);
    // "添加至前缀" on the not-added list: the chosen file, or every file of the chosen folder.
    void addSelectedToPrefix();

signals:
    // A batch of changed folders was handled (those folders and the new ones found in them).
    void passDoneSig(const QStringList &folders);

private:
    // One pass over the changed folders: automatic adding, new subfolders, the not-added
    // rows of those folders (of every folder when the collection changed meanwhile), then the
    // tab looks at its entries in them. The first pass after the start fills everything.
    void handleChanges(const QStringList &folders, bool first);
    void autoAddFolderFiles(const QString &folder);
    // The listings of folders whose change is not handled as a pass (the editor's own rename).
    void relistQuietly(const QStringList &folders);
    // Entry paths as the not-added list compares them, made again when the collection changed.
    const QSet<QString> &entryKeys();
    // Shows the not-added files of folder from its listing, leaving the item as it is when
    // they did not change.
    void refreshGroup(const QString &folder);
    void clearNotAdded();
    void removeFolderItem(QTreeWidgetItem *item);

    QString entryPathOf(const QString &absolute) const;

    QWidget *m_parent;
    Ui::QRCMainWidget *ui;
    QrcFileAdder *m_adder;
    Hooks m_hooks;
    QrcFolderWatcher *m_watcher = nullptr;
    // Cleared while the editor's own rename is under way.
    bool m_armed = true;
    // Changes that came while a dialog was open; handled once it is closed.
    QStringList m_deferredFolders;
    // Changed folders of passes that did not run (the collection could not be read then).
    QStringList m_missedFolders;
    // Folders of the editor's own renames, listed again before the health is next asked for.
    QStringList m_ownFolders;
    // The files of each watched folder, as listed for the not-added list.
    QHash<QString, QStringList> m_listings;
    // The not-added list: each folder's item and the files it shows.
    QHash<QString, QTreeWidgetItem *> m_folderItems;
    QHash<QString, QStringList> m_shown;
    quint64 m_shownRevision = 0;
    QSet<QString> m_entryKeys;
    quint64 m_entryKeysRevision = 0;
    bool m_entryKeysValid = false;
    // The check over the folders watched; valid while the watcher runs.
    QrcCheck::Tracker m_health;
    bool m_healthValid = false;
    quint64 m_healthRevision = 0;
    // The folder whose resource/ the check walked itself, the watcher being off.
    QString m_healthWalked;
};
