// Watcher control of the collection tab: starting and stopping the folder watcher, handling
// its batches of changes, and filling the list of files not in the collection.
#include "qrcwatchercontrol.h"
#include "qrcaccessibility.h"
#include "qrcfileadder.h"
#include "qrcfolderwatcher.h"
#include "qrctreemapping.h"
#include "qrcwatchrules.h"
#include "ui_qrcmainwidget.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <utility>

namespace
{
// The texts belong to the editor tab, as they did before they moved here.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(QRCMainWidget)
};
} // namespace

QrcWatcherControl::QrcWatcherControl(QWidget *dialogParent, Ui::QRCMainWidget *ui,
                                     QrcFileAdder *adder, Hooks hooks)
    : QObject(dialogParent), m_parent(dialogParent), ui(ui), m_adder(adder),
      m_hooks(std::move(hooks))
{
}

QString QrcWatcherControl::entryPathOf(const QString &absolute) const
{
    return QrcTreeMapping::entryPath(m_hooks.qrcDir(), absolute);
}

void QrcWatcherControl::createWatcher()
{
    m_watcher = new QrcFolderWatcher(m_parent);
    connect(m_watcher, &QrcFolderWatcher::changedSig, this, &QrcWatcherControl::foldersChanged);
    connect(m_watcher, &QrcFolderWatcher::watchRefusedSig, this, &QrcWatcherControl::watchRefused);
}

void QrcWatcherControl::destroyWatcher()
{
    if (!m_watcher)
        return;
    disconnect(m_watcher, nullptr, this, nullptr);
    m_watcher->removeAllFolders();
    m_watcher->deleteLater();
    m_watcher = nullptr;
}

void QrcWatcherControl::setWatching(bool on)
{
    const QString dir = m_hooks.qrcDir();
    if (dir.isEmpty())
        return;
    destroyWatcher();
    if (!on)
        return;
    createWatcher();
    const QString folder = dir + "/resource";
    m_watcher->addFolders({folder});
    // The tree was just loaded (or is in step with the file), so no reload is needed here;
    // opening a project with a resource folder would otherwise read it twice.
    handleChanges({folder}, false, false);
}

void QrcWatcherControl::skipOwnChange(const QString &folder)
{
    // Only a watched folder reports the rename; otherwise the next real change would be lost.
    if (m_watcher && m_watcher->isWatching(folder))
        m_armed = false;
}

void QrcWatcherControl::foldersChanged(const QStringList &folders)
{
    if (!m_armed) {
        m_armed = true;
        return;
    }
    // A reload under an open dialog or menu would move or remove the entries that the command
    // behind it still holds; the changes wait until it is closed.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        for (const QString &folder : folders) {
            if (!m_deferredFolders.contains(folder))
                m_deferredFolders << folder;
        }
        QTimer::singleShot(200, this, [this] {
            const QStringList deferred = std::exchange(m_deferredFolders, QStringList());
            if (!deferred.isEmpty())
                foldersChanged(deferred);
        });
        return;
    }
    // The files one pass adds are one undo step.
    m_hooks.oneStep([&] { handleChanges(folders, true, true); });
}

void QrcWatcherControl::watchRefused(const QStringList &folders)
{
    m_hooks.log(Tr::tr("系统拒绝监视更多目录（已达 inotify 监视数上限，可调大 "
                       "fs.inotify.max_user_watches），这些目录中的变化不会被发现：\n%1")
                    .arg(folders.join('\n')));
}

void QrcWatcherControl::autoAddFolderFiles(const QString &folder)
{
    if (!ui->checkBox_newFileAdd->isChecked())
        return;
    const QStringList targets = QrcWatchRules::autoAddTargets(
        m_hooks.document().prefixes, m_hooks.qrcDir(), folder,
        ui->checkBox_addToThePrefix->isChecked(), ui->comboBox_addToPrefix->currentText());
    // As addFolderToPrefix(folder, target, false), but files already in the target are left
    // out first: most batches add a few files to a folder that holds thousands.
    QStringList files;
    bool listed = false;
    for (const QString &target : targets) {
        const QrcDocument doc = m_hooks.document();
        const int prefix = QrcTreeMapping::findPrefix(doc, target);
        if (prefix < 0)
            continue;
        if (!listed) {
            files = m_adder->listFolderFiles(folder, true);
            listed = true;
        }
        QSet<QString> present;
        for (const QrcFileEntry &f : doc.prefixes.at(prefix).files)
            present.insert(f.path);
        QStringList fresh;
        for (const QString &file : files) {
            if (!present.contains(entryPathOf(file)))
                fresh << file;
        }
        if (!fresh.isEmpty())
            m_adder->addFilesToPrefix(fresh, target, false);
    }
}

void QrcWatcherControl::handleChanges(const QStringList &folders, bool newFoldersChanged,
                                      bool reload)
{
    if (!ui->groupBox_useWatcher->isChecked() || !m_watcher)
        return;
    // Nothing is added to a collection that cannot be read; it is reloaded when it is back.
    if (!m_hooks.checkFileNow())
        return;
    QElapsedTimer timer;
    timer.start();
    QStringList todo = folders;
    for (int i = 0; i < todo.size(); ++i) {
        const QString folder = todo.at(i);
        autoAddFolderFiles(folder);
        // A failed save shows a message box, under which the watcher may have been switched off.
        if (!m_watcher)
            return;
        QStringList fresh;
        for (const QString &sub : QrcFolderWatcher::listFolderTree(folder)) {
            if (!m_watcher->isWatching(sub))
                fresh << sub;
        }
        m_watcher->addFolders(fresh);
        // Files copied into a new folder before it was watched raised no event of their own:
        // the new folder counts as changed, as if its events had been seen.
        if (newFoldersChanged) {
            for (const QString &sub : fresh) {
                if (m_watcher->isWatching(sub) && !todo.contains(sub))
                    todo << sub;
            }
        }
    }
    ui->treeWidget_noAdd->clear();
    const auto groups = QrcWatchRules::notAddedFiles(
        m_watcher->folders(), existingCollectionFiles(),
        [this](const QString &folder) { return m_adder->listFolderFiles(folder, false); });
    for (const auto &group : groups)
        addNotAddedFiles(group.files);
    ui->treeWidget_noAdd->expandAll();
    ui->treeWidget_noAdd->resizeColumnToContents(0);
    if (reload)
        m_hooks.reload();
    else
        m_hooks.refreshPrefixChoice();
    // The larger the collection, the longer a reload: the batches grow with it, so that a long
    // burst keeps the window responsive (reloads take at most about a third of the time).
    if (m_watcher) {
        const int cost = int(timer.elapsed());
        m_watcher->setDelays(qBound(60, cost / 2, 500), qBound(300, 3 * cost, 5000));
    }
}

QStringList QrcWatcherControl::existingCollectionFiles() const
{
    QStringList files;
    const QString dir = m_hooks.qrcDir();
    const QrcDocument doc = m_hooks.document();
    for (const QrcPrefixEntry &prefix : doc.prefixes) {
        for (const QrcFileEntry &f : prefix.files) {
            const QString &path = f.path;
            if (QFileInfo::exists(QrcTreeMapping::absolutePath(dir, path)))
                files << dir + "/" + path;
        }
    }
    return files;
}

void QrcWatcherControl::addNotAddedFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    QTreeWidget *list = ui->treeWidget_noAdd;
    const QString folder = QFileInfo(files.first()).absolutePath();
    QTreeWidgetItem *folderItem = nullptr;
    for (int i = 0; i < list->topLevelItemCount() && !folderItem; ++i) {
        if (list->topLevelItem(i)->data(0, Qt::UserRole + 1).toString() == folder)
            folderItem = list->topLevelItem(i);
    }
    if (!folderItem) {
        folderItem = new QTreeWidgetItem;
        folderItem->setText(0, QrcWatchRules::folderDisplayText(folder, m_hooks.qrcDir()));
        folderItem->setData(0, Qt::UserRole + 1, folder);
        list->addTopLevelItem(folderItem);
    }
    QList<QTreeWidgetItem *> items;
    for (const QString &file : files) {
        auto *item = new QTreeWidgetItem;
        item->setText(1, QFileInfo(file).fileName());
        item->setData(1, Qt::UserRole + 1, file);
        item->setIcon(1, m_hooks.icon(file));
        items << item;
    }
    folderItem->addChildren(items);
}

QList<QAction *> QrcWatcherControl::notAddedMenuActions(QTreeWidgetItem *item) const
{
    if (!item)
        return {};
    return {ui->action_addToPrefix};
}

void QrcWatcherControl::addSelectedToPrefix()
{
    const QStringList names = QrcTreeMapping::prefixDisplayNames(m_hooks.document());
    if (names.isEmpty()) {
        VeskMessageBox::information(m_parent, Tr::tr("提示"),
                                    Tr::tr("没有前缀可选，请先添加前缀。"));
        return;
    }
    QString name = names.first();
    if (names.size() > 1) {
        bool ok = false;
        name = VeskDialogs::getItem(m_parent, Tr::tr("选择添加至前缀名称"),
                                    Tr::tr("选择添加至前缀名称"), names, 0, false, &ok);
        if (!ok)
            return;
    }
    QTreeWidgetItem *item = ui->treeWidget_noAdd->currentItem();
    if (name.isEmpty() || !item)
        return;
    QrcFileAdder *adder = m_adder;
    QrcDocument doc = m_hooks.document();
    if (!item->parent()) {
        // One save for the whole folder: the file ends the same, without a write per file.
        adder->inBatch([&] {
            while (item->childCount() > 0) {
                adder->addFileToPrefix(&doc, name,
                                       item->child(0)->data(1, Qt::UserRole + 1).toString());
                delete item->takeChild(0);
            }
        });
        delete item;
        m_hooks.save(doc);
        return;
    }
    QTreeWidgetItem *folderItem = item->parent();
    adder->addFileToPrefix(&doc, name, item->data(1, Qt::UserRole + 1).toString());
    m_hooks.save(doc);
    delete item;
    if (folderItem->childCount() == 0)
        delete folderItem;
}

void QrcWatcherControl::showNotAddedMenu(const QPoint &pos)
{
    const QList<QAction *> actions = notAddedMenuActions(ui->treeWidget_noAdd->itemAt(pos));
    // An empty menu would only flash an empty frame.
    if (actions.isEmpty())
        return;
    QMenu menu(m_parent);
    menu.addActions(actions);
    QrcAccessibility::execMenu(&menu, QCursor::pos());
}
