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
    // What was listed belongs to the watcher; the list itself stays as it was.
    m_listings.clear();
    m_healthValid = false;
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
    handleChanges({folder}, true);
}

void QrcWatcherControl::skipOwnChange(const QString &folder)
{
    // Only a watched folder reports the rename; otherwise the next real change would be lost.
    if (m_watcher && m_watcher->isWatching(folder)) {
        m_armed = false;
        m_ownFolders << folder;
    }
}

void QrcWatcherControl::relistQuietly(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (m_listings.contains(folder))
            m_listings.insert(folder, m_adder->listFolderFiles(folder, false));
    }
    if (m_healthValid)
        m_health.foldersChanged(folders);
    for (const QString &folder : folders)
        m_ownFolders.removeAll(folder);
}

void QrcWatcherControl::foldersChanged(const QStringList &folders)
{
    if (!m_armed) {
        m_armed = true;
        // Nothing is done about the editor's own rename, but what the folders hold is known.
        relistQuietly(folders);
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
    m_hooks.oneStep([&] { handleChanges(folders, false); });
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

void QrcWatcherControl::handleChanges(const QStringList &folders, bool first)
{
    if (!ui->groupBox_useWatcher->isChecked() || !m_watcher)
        return;
    // Nothing is added to a collection that cannot be read; it is reloaded when it is back.
    // The folders stay due, for the next pass.
    if (!m_hooks.checkFileNow()) {
        if (!first)
            m_missedFolders << folders;
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QStringList todo = folders;
    if (first)
        m_missedFolders.clear();
    else
        todo << std::exchange(m_missedFolders, QStringList());
    todo.removeDuplicates();
    QSet<QString> inTodo(todo.cbegin(), todo.cend());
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
        if (!first) {
            for (const QString &sub : qAsConst(fresh)) {
                if (m_watcher->isWatching(sub) && !inTodo.contains(sub)) {
                    inTodo.insert(sub);
                    todo << sub;
                }
            }
        }
    }
    const quint64 revision = m_hooks.revision();
    if (first) {
        clearNotAdded();
        m_listings.clear();
        const QSet<QString> &keys = entryKeys();
        const auto groups = QrcWatchRules::notAddedFiles(
            m_watcher->folders(), QStringList(keys.cbegin(), keys.cend()),
            [this](const QString &folder) {
                const QStringList files = m_adder->listFolderFiles(folder, false);
                m_listings.insert(folder, files);
                return files;
            });
        for (const auto &group : groups)
            addNotAddedFiles(group.files);
        m_health.reset(m_hooks.document(), m_hooks.qrcDir());
        m_healthValid = true;
        m_healthRevision = revision;
        m_healthWalked.clear();
    } else {
        for (const QString &folder : qAsConst(todo)) {
            if (m_watcher->isWatching(folder))
                m_listings.insert(folder, m_adder->listFolderFiles(folder, false));
            else
                m_listings.remove(folder);
        }
        // The collection changed since the list was filled (files added or removed by a
        // command, or read again): every folder's rows are compared again, from the listings.
        if (revision != m_shownRevision) {
            QStringList all = m_listings.keys();
            for (auto it = m_folderItems.cbegin(); it != m_folderItems.cend(); ++it) {
                if (!m_listings.contains(it.key()))
                    all << it.key();
            }
            for (const QString &folder : qAsConst(all))
                refreshGroup(folder);
        } else {
            for (const QString &folder : qAsConst(todo))
                refreshGroup(folder);
        }
        if (m_healthValid)
            m_health.foldersChanged(todo);
    }
    m_shownRevision = revision;
    ui->treeWidget_noAdd->expandAll();
    ui->treeWidget_noAdd->resizeColumnToContents(0);
    if (first)
        m_hooks.refreshPrefixChoice();
    else
        m_hooks.filesChanged(todo);
    // The larger the changed folders, the longer a pass: the batches grow with it, so that a
    // long burst keeps the window responsive (passes take at most about a third of the time).
    if (m_watcher && !first) {
        const int cost = int(timer.elapsed());
        m_watcher->setDelays(qBound(60, cost / 2, 500), qBound(300, 3 * cost, 5000));
    }
    if (!first)
        emit passDoneSig(todo);
}

void QrcWatcherControl::collectionRead()
{
    // The watcher keeps its listing up to date; a walk made without it is made again.
    if (!m_watcher || !ui->groupBox_useWatcher->isChecked())
        m_healthValid = false;
}

QrcCheck::Report QrcWatcherControl::health()
{
    const bool watching = m_watcher && ui->groupBox_useWatcher->isChecked();
    if (!m_healthValid || (!watching && m_healthWalked != m_hooks.qrcDir())) {
        // Without the watcher, resource/ is walked once per reading of the collection.
        m_health.reset(m_hooks.document(), m_hooks.qrcDir());
        m_healthValid = true;
        m_healthRevision = m_hooks.revision();
        m_healthWalked = watching ? QString() : m_hooks.qrcDir();
        return m_health.report();
    }
    // The editor's own rename is on disk before its change event comes.
    if (!m_ownFolders.isEmpty())
        relistQuietly(QStringList(m_ownFolders));
    const quint64 revision = m_hooks.revision();
    if (revision != m_healthRevision) {
        m_health.recheck(m_hooks.document());
        m_healthRevision = revision;
    }
    return m_health.report();
}

const QSet<QString> &QrcWatcherControl::entryKeys()
{
    const quint64 revision = m_hooks.revision();
    if (m_entryKeysValid && revision == m_entryKeysRevision)
        return m_entryKeys;
    // Listed files exist, so an entry's key needs no look at its file to take a file out.
    m_entryKeys.clear();
    const QString dir = m_hooks.qrcDir();
    const QrcDocument doc = m_hooks.document();
    for (const QrcPrefixEntry &prefix : doc.prefixes) {
        for (const QrcFileEntry &f : prefix.files)
            m_entryKeys.insert(dir + "/" + f.path);
    }
    m_entryKeysRevision = revision;
    m_entryKeysValid = true;
    return m_entryKeys;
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

void QrcWatcherControl::clearNotAdded()
{
    ui->treeWidget_noAdd->clear();
    m_folderItems.clear();
    m_shown.clear();
}

void QrcWatcherControl::removeFolderItem(QTreeWidgetItem *item)
{
    const QString folder = item->data(0, Qt::UserRole + 1).toString();
    if (m_folderItems.value(folder) == item) {
        m_folderItems.remove(folder);
        m_shown.remove(folder);
    }
    delete item;
}

void QrcWatcherControl::refreshGroup(const QString &folder)
{
    const QSet<QString> &keys = entryKeys();
    QStringList files;
    for (const QString &file : m_listings.value(folder)) {
        if (!keys.contains(file))
            files << file;
    }
    if (m_shown.value(folder) == files && m_folderItems.contains(folder) == !files.isEmpty())
        return;
    if (QTreeWidgetItem *item = m_folderItems.value(folder)) {
        if (files.isEmpty()) {
            removeFolderItem(item);
            return;
        }
        qDeleteAll(item->takeChildren());
        m_shown.remove(folder);
    }
    addNotAddedFiles(files);
}

void QrcWatcherControl::addNotAddedFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    QTreeWidget *list = ui->treeWidget_noAdd;
    const QString folder = QFileInfo(files.first()).absolutePath();
    QTreeWidgetItem *folderItem = m_folderItems.value(folder);
    if (!folderItem) {
        folderItem = new QTreeWidgetItem;
        folderItem->setText(0, QrcWatchRules::folderDisplayText(folder, m_hooks.qrcDir()));
        folderItem->setData(0, Qt::UserRole + 1, folder);
        // The folders stand in the order they are watched, as a fill of the whole list has
        // them; a folder that is not watched goes last.
        const qint64 rank = m_watcher ? m_watcher->watchRank(folder) : -1;
        int at = list->topLevelItemCount();
        if (rank >= 0) {
            int low = 0;
            while (low < at) {
                const int mid = (low + at) / 2;
                const qint64 other = m_watcher->watchRank(
                    list->topLevelItem(mid)->data(0, Qt::UserRole + 1).toString());
                if (other >= 0 && other < rank)
                    low = mid + 1;
                else
                    at = mid;
            }
        }
        list->insertTopLevelItem(at, folderItem);
        m_folderItems.insert(folder, folderItem);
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
    m_shown[folder] << files;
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
        removeFolderItem(item);
        m_hooks.save(doc);
        return;
    }
    QTreeWidgetItem *folderItem = item->parent();
    const QString file = item->data(1, Qt::UserRole + 1).toString();
    adder->addFileToPrefix(&doc, name, file);
    m_hooks.save(doc);
    delete item;
    m_shown[folderItem->data(0, Qt::UserRole + 1).toString()].removeOne(file);
    if (folderItem->childCount() == 0)
        removeFolderItem(folderItem);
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
