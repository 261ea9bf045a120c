// Forwarders of the collection tab: its slots (connected by name from the form) and its public
// commands, each handing over to the part that does the work. An edit first reads the file
// again when it changed elsewhere (beginEdit).
#include "qrcdocumentmodel.h"
#include "qrcentryeditor.h"
#include "qrcfileadder.h"
#include "qrcfilecommands.h"
#include "qrcfolderwatcher.h"
#include "qrcmainwidget.h"
#include "qrcresourceview.h"
#include "qrctreeview.h"
#include "qrcwatchercontrol.h"
#include "ui_qrcmainwidget.h"

// The entries (QrcEntryEditor).

void QRCMainWidget::on_action_addPrefix_triggered()
{
    if (!beginEdit(false))
        return;
    m_entryEditor->addPrefix();
}

void QRCMainWidget::on_pushButton_addFrefix_clicked()
{
    on_action_addPrefix_triggered();
}

void QRCMainWidget::setPrefix(const QString &text)
{
    if (!beginEdit(true))
        return;
    m_entryEditor->setPrefix(text);
}

void QRCMainWidget::setLanguage(const QString &text)
{
    if (!beginEdit(true))
        return;
    m_entryEditor->setLanguage(text);
}

void QRCMainWidget::setAlias(const QString &text)
{
    if (!beginEdit(true))
        return;
    m_entryEditor->setAlias(text);
}

bool QRCMainWidget::renameFile(const QString &name)
{
    if (!beginEdit())
        return false;
    return m_entryEditor->renameFile(name);
}

void QRCMainWidget::on_action_setLang_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->askLanguage();
}

void QRCMainWidget::on_action_setAlias_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->askAlias();
}

void QRCMainWidget::on_action_oneKeySetLang_triggered()
{
    if (!beginEdit(false))
        return;
    m_entryEditor->setLanguageOfAll();
}

void QRCMainWidget::on_pushButton_oneKeySetLang_clicked()
{
    on_action_oneKeySetLang_triggered();
}

void QRCMainWidget::on_action_oneKeySetAlias_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->setFileNameAliases();
}

void QRCMainWidget::on_action_oneKeyUnAlias_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->clearAliases();
}

void QRCMainWidget::on_action_rename_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->askRename();
}

void QRCMainWidget::on_action_delPrefix_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->deletePrefix();
}

void QRCMainWidget::on_action_removeFile_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->removeFileEntry();
}

void QRCMainWidget::on_action_delFile_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->deleteFile();
}

void QRCMainWidget::on_action_onlyClearFiles_triggered()
{
    if (!beginEdit(true))
        return;
    m_entryEditor->clearFileEntries();
}

void QRCMainWidget::on_action_delUnExist_triggered()
{
    if (!beginEdit(false))
        return;
    clearUnExist();
}

void QRCMainWidget::on_pushButton_clearUnExist_clicked()
{
    if (!beginEdit(false))
        return;
    clearUnExist();
}

// Viewing (QrcResourceView).

void QRCMainWidget::on_treeWidget_qrc_clicked(const QModelIndex &index)
{
    m_view->showEntry(index);
}

void QRCMainWidget::on_treeWidget_qrc_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
    on_action_copyToClipboard_triggered();
}

void QRCMainWidget::on_pushButton_oneKeyOpenClose_toggled(bool on)
{
    m_view->setAllExpanded(on);
}

void QRCMainWidget::on_action_collapse_triggered()
{
    m_view->collapseParent(ui->treeWidget_qrc->currentIndex());
}

void QRCMainWidget::on_action_look_triggered()
{
    m_view->look(ui->treeWidget_qrc->currentIndex());
}

void QRCMainWidget::on_pushButton_oneKeyLookResource_clicked()
{
    m_view->toggleBrowser();
}

void QRCMainWidget::lookWidgetClickedSlot(const QString &resourcePath)
{
    m_view->selectResource(resourcePath);
}

void QRCMainWidget::on_action_openInExplorer_triggered()
{
    m_view->openInFileManager(ui->treeWidget_qrc->currentIndex());
}

QStringList QRCMainWidget::resourcePathsOfPrefix(const QString &displayText) const
{
    return m_view->resourcePathsOfPrefix(displayText);
}

void QRCMainWidget::showResourceBrowser(const QStringList &files, const QStringList &resourcePaths)
{
    m_view->showBrowser(files, resourcePaths);
}

void QRCMainWidget::on_pushButton_refresh_clicked()
{
    reload();
}

// Adding files (QrcFileAdder).

QStringList QRCMainWidget::listFolderFiles(const QString &folder, bool recursive,
                                           QStringList *chinesePaths)
{
    return m_adder->listFolderFiles(folder, recursive, chinesePaths);
}

void QRCMainWidget::addFileToPrefix(const QString &prefixText, const QString &file,
                                    const QrcAttributes &extra)
{
    QrcDocument doc = document();
    m_adder->addFileToPrefix(&doc, prefixText, file, extra);
    // saveQrc shows a failed or refused write itself.
    if (!(doc == document()))
        (void)saveQrc(doc);
}

void QRCMainWidget::addFilesToPrefix(const QStringList &files, const QString &prefixText,
                                     bool confirm)
{
    m_adder->addFilesToPrefix(files, prefixText, confirm);
}

void QRCMainWidget::addFolderToPrefix(const QString &folder, const QString &prefixText,
                                      bool confirm)
{
    m_adder->addFolderToPrefix(folder, prefixText, confirm);
}

QStringList QRCMainWidget::existingFilesOfPrefix(const QString &displayText) const
{
    return m_adder->existingFilesOfPrefix(displayText);
}

void QRCMainWidget::on_action_addFile_triggered()
{
    if (!beginEdit(true))
        return;
    asOneStep([this] { m_adder->chooseFiles(currentPrefixText()); });
}

void QRCMainWidget::on_action_addDirFiles_triggered()
{
    if (!beginEdit(true))
        return;
    asOneStep([this] { m_adder->chooseFolder(currentPrefixText()); });
}

void QRCMainWidget::on_action_addResource_triggered()
{
    if (!beginEdit(true))
        return;
    asOneStep([this] { m_adder->addResourceFolder(currentPrefixText()); });
}

// The folder watcher and the not-added list (QrcWatcherControl).

void QRCMainWidget::createWatcher()
{
    m_watchControl->createWatcher();
}

void QRCMainWidget::destroyWatcher()
{
    m_watchControl->destroyWatcher();
}

QStringList QRCMainWidget::listFolderTree(const QString &folder)
{
    return QrcFolderWatcher::listFolderTree(folder);
}

QStringList QRCMainWidget::existingCollectionFiles() const
{
    return m_watchControl->existingCollectionFiles();
}

void QRCMainWidget::addNotAddedFiles(const QStringList &files)
{
    m_watchControl->addNotAddedFiles(files);
}

QList<QAction *> QRCMainWidget::notAddedMenuActions(QTreeWidgetItem *item) const
{
    return m_watchControl->notAddedMenuActions(item);
}

void QRCMainWidget::on_groupBox_useWatcher_toggled(bool on)
{
    m_watchControl->setWatching(on);
}

void QRCMainWidget::watcherChangedSlot(const QString &path)
{
    watcherFoldersChangedSlot({path});
}

void QRCMainWidget::watcherFoldersChangedSlot(const QStringList &folders)
{
    m_watchControl->foldersChanged(folders);
}

void QRCMainWidget::watcherRefusedSlot(const QStringList &folders)
{
    m_watchControl->watchRefused(folders);
}

void QRCMainWidget::on_treeWidget_noAdd_customContextMenuRequested(const QPoint &pos)
{
    m_watchControl->showNotAddedMenu(pos);
}

void QRCMainWidget::on_action_addToPrefix_triggered()
{
    if (!beginEdit(false))
        return;
    asOneStep([this] { m_watchControl->addSelectedToPrefix(); });
}

// The files behind entries (QrcFileCommands).

void QRCMainWidget::on_action_replace_triggered()
{
    if (!beginEdit(true))
        return;
    replaceEntryFile();
}

void QRCMainWidget::on_action_copyFile_triggered()
{
    if (!beginEdit(true))
        return;
    m_fileCommands->copyFile(ui->treeWidget_qrc->currentIndex());
}

void QRCMainWidget::on_action_moveToPrefix_triggered()
{
    if (!beginEdit(true))
        return;
    asOneStep([this] { m_fileCommands->moveToPrefix(ui->treeWidget_qrc->currentIndex()); });
}

QString QRCMainWidget::currentPrefixText() const
{
    // The commands of a prefix entry act on the entry itself, not on a file's prefix.
    const QModelIndex index = ui->treeWidget_qrc->currentIndex();
    return QrcDocumentModel::isPrefix(index) ? index.sibling(index.row(), 0).data().toString()
                                             : QString();
}
