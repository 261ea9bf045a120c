// Watcher control of the collection tab: the folder watcher over resource/, the files it adds
// by itself, and the list of files on disk that the collection does not hold.
#pragma once
#include "qrcfile.h"

#include <QIcon>
#include <QList>
#include <QObject>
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
        std::function<void()> reload; // reads the collection again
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
};
