// Watcher control of the collection tab: the folder watcher over resource/, the files it adds
// by itself, and the list of files on disk that the collection does not hold.
#pragma once
#include <QList>
#include <QObject>
#include <QStringList>

namespace Ui
{
class QRCMainWidget;
}
class QAction;
class QPoint;
class QRCMainWidget;
class QrcFolderWatcher;
class QTreeWidgetItem;

// Works on the editor's form (groupBox_useWatcher, the automatic-adding options and
// treeWidget_noAdd) and reaches the collection through the editor.
class QrcWatcherControl : public QObject
{
    Q_OBJECT
public:
    QrcWatcherControl(QRCMainWidget *editor, Ui::QRCMainWidget *ui);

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
    // Menu entries of the not-added list for the item under the cursor.
    QList<QAction *> notAddedMenuActions(QTreeWidgetItem *item) const;
    void showNotAddedMenu(const QPoint &pos);
    // "添加至前缀" on the not-added list: the chosen file, or every file of the chosen folder.
    void addSelectedToPrefix();

private:
    // One pass over the changed folders: automatic adding, new subfolders, the not-added
    // list, then the reload of the collection.
    void handleChanges(const QStringList &folders, bool newFoldersChanged, bool reload);
    void autoAddFolderFiles(const QString &folder);

    QRCMainWidget *m_editor;
    Ui::QRCMainWidget *ui;
    QrcFolderWatcher *m_watcher = nullptr;
    // Cleared while the editor's own rename is under way.
    bool m_armed = true;
    // Changes that came while a dialog was open; handled once it is closed.
    QStringList m_deferredFolders;
};
