// The collection tab (QRCMainWidget): the editor of one .qrc file, made of the parts below.
#pragma once
#include "qrcdocumentmodel.h"
#include "qrcfile.h"
#include "qrcfilestate.h"
#include "qrctreemapping.h"

#include <QIcon>
#include <QModelIndex>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui
{
class QRCMainWidget;
}
class QAction;
class QLabel;
class QrcDocumentModel;
class QrcEditDocument;
class QrcEntryEditor;
class QrcFileAdder;
class QrcFileCommands;
class QrcFileMonitor;
class QrcResourceView;
class QrcTreeView;
class QrcWatcherControl;
class QTreeWidgetItem;
class QUndoStack;

// Editor tab for a .qrc resource collection. The tree shows a model over the collection as last
// read (QrcDocumentModel); every command edits that document, which is written back to the file
// at once (saveQrc), over the lines it was read from, as a step of the tab's undo stack; the
// model then follows what was written. An edit starts from the file: one changed elsewhere is read
// again first.
class QRCMainWidget : public QWidget
{
    Q_OBJECT
public:
    static const int IconExtent = 48;
    // Whether the open file could be read. Anything but FileOk makes the tab read-only: a
    // collection that cannot be read is never saved over.
    enum FileState {
        FileOk = QrcFileState::Ok,
        FileMissing = QrcFileState::Missing,
        FileUnreadable = QrcFileState::Unreadable,
        FileUnrecognised = QrcFileState::Unrecognised,
        FileConflicted = QrcFileState::Conflicted, // shown as read, never written
        FileDamaged = QrcFileState::Damaged,       // shown as read, never written
    };

    explicit QRCMainWidget(QWidget *parent = nullptr);
    ~QRCMainWidget() override;

    // Tab contract.
    void loadFile(const QString &path);
    QString filePath() const { return m_filePath; }
    FileState fileState() const { return m_fileState; }
    // What the tab says about a file it cannot use; empty for FileOk.
    QString fileStateText() const;

    // The collection and its folder.
    QString qrcDir() const;
    QStringList missingFiles() const { return m_missingFiles; }
    QrcTreeView *tree() const;
    QrcDocumentModel *model() const { return m_model; }
    // The collection as the tree shows it.
    QrcDocument document() const;
    [[nodiscard]] bool writeQrc(const QString &path);
    // Writes doc, an edit of document(), to filePath() over the lines read from it and makes
    // it an undo step; the tree then shows what was written. Shows "写入qrc文件失败。" on
    // failure, and refuses (re-reading the file) when the file changed elsewhere since it was
    // read.
    [[nodiscard]] bool saveQrc(const QrcDocument &doc);
    [[nodiscard]] bool saveQrc();
    // Called before an edit: a file changed elsewhere is read again (and the log says so), the
    // current entry found again by its prefix, language, path and alias. False, with a
    // message, when the edit cannot go on: the current entry is gone (needsCurrent) or the
    // file can no longer be used.
    [[nodiscard]] bool beginEdit(bool needsCurrent = true);

    // Every written edit is a step: undo and redo write the file back through the same save,
    // byte for byte, and refuse (saying why) when a file changed elsewhere since.
    QUndoStack *undoStack() const;
    // Runs a command whose saves (and the files it changes) make one undo step.
    void asOneStep(const std::function<void()> &command);
    [[nodiscard]] bool undo();
    [[nodiscard]] bool redo();
    [[nodiscard]] bool resourceFileExists(const QString &path) const;
    // Absolute path of an entry path (relative paths are resolved against qrcDir).
    QString absolutePath(const QString &path) const;
    // Entry path of an absolute file path inside qrcDir (the path unchanged otherwise).
    QString entryPath(const QString &absolute) const;
    bool isInsideQrcDir(const QString &absolute) const;
    QIcon iconForFile(const QString &path) const;
    static QString quotedValue(const QString &token) { return QrcFile::quotedValue(token); }

    // Entries of the tree by their data roles (QrcDocumentModel), from any column.
    static QString entryFilePath(const QModelIndex &fileIndex)
    {
        return fileIndex.sibling(fileIndex.row(), 1).data(QrcDocumentModel::PathRole).toString();
    }
    static QString entryAlias(const QModelIndex &fileIndex)
    {
        return fileIndex.sibling(fileIndex.row(), 1).data(QrcDocumentModel::AliasRole).toString();
    }
    static QString entryPrefix(const QModelIndex &prefixIndex)
    {
        return prefixIndex.sibling(prefixIndex.row(), 0)
            .data(QrcDocumentModel::PrefixRole)
            .toString();
    }
    // ":prefix/alias-or-path" of a file entry; empty for anything else.
    static QString resourcePathOf(const QModelIndex &fileIndex)
    {
        if (!fileIndex.parent().isValid())
            return QString();
        return QrcFile::resourcePath(entryPrefix(fileIndex.parent()), entryAlias(fileIndex),
                                     entryFilePath(fileIndex));
    }

    // Operations shared by the editor's commands.
    void logMessage(const QString &text);
    void copyTextToClipboard(const QString &text);
    void copyResourceSnippet(const QString &templ);
    QStringList prefixDisplayNames() const;
    QStringList existingFilesOfPrefix(const QString &displayText) const;
    QStringList resourcePathsOfPrefix(const QString &displayText) const;
    void refreshPrefixChoice();
    void showResourceBrowser(const QStringList &files, const QStringList &resourcePaths);
    // Menu entries for the entry under the cursor (null = separator).
    QList<QAction *> contextMenuActions(const QModelIndex &index) const;
    // Menu entries of the not-added list for the item under the cursor.
    QList<QAction *> notAddedMenuActions(QTreeWidgetItem *item) const;

    void setPrefix(const QString &text);
    void setLanguage(const QString &text);
    void setAlias(const QString &text);
    [[nodiscard]] bool renameFile(const QString &name);
    void clearUnExist();

    // Parts that work with one another.
    QrcFileAdder *fileAdder() const { return m_adder.get(); }
    QrcWatcherControl *watcherControl() const { return m_watchControl; }
    // Counts changes of the tree (and readings of the file), for lists built once per state.
    quint64 treeRevision() const { return m_treeRevision; }

    // Adding files (QrcFileAdder).
    // chinesePaths receives the files left out because their paths hold Chinese characters.
    QStringList listFolderFiles(const QString &folder, bool recursive,
                                QStringList *chinesePaths = nullptr);
    // extra: attributes besides the alias that the new entry keeps (a move keeps them).
    void addFileToPrefix(const QString &prefixText, const QString &file,
                         const QrcAttributes &extra = QrcAttributes());
    void addFilesToPrefix(const QStringList &files, const QString &prefixText, bool confirm);
    void addFolderToPrefix(const QString &folder, const QString &prefixText, bool confirm);

    // The folder watcher and the list of files not in the collection.
    void createWatcher();
    void destroyWatcher();
    static QStringList listFolderTree(const QString &folder);
    QStringList existingCollectionFiles() const;
    void addNotAddedFiles(const QStringList &files);
    // Reads the file again, keeping the open prefixes open ("刷新").
    void reload();
    // Files came or went in these folders (not the collection file): the entries there are
    // looked at again, with the health text and the automatic clearing.
    void folderFilesChanged(const QStringList &folders);
    // The health button from the collection's check: missing entries, duplicate resource
    // paths, files of resource/ not in the collection.
    void updateHealth();
    // Looks at the file on disk now rather than at the monitor's next tick; true while the
    // collection can be used.
    [[nodiscard]] bool checkFileNow();

private slots:
    void on_treeWidget_qrc_customContextMenuRequested(const QPoint &pos);
    void on_action_addFile_triggered();
    void on_action_addDirFiles_triggered();
    void on_action_addPrefix_triggered();
    void on_action_delPrefix_triggered();
    void on_action_delUnExist_triggered();
    void on_action_delFile_triggered();
    void on_action_removeFile_triggered();
    void on_action_onlyClearFiles_triggered();
    void on_action_look_triggered();
    void on_action_collapse_triggered();
    void on_action_openInExplorer_triggered();
    void on_action_rename_triggered();
    void on_action_copyToClipboard_triggered();
    void on_action_setAlias_triggered();
    void on_action_setLang_triggered();
    void on_action_oneKeySetAlias_triggered();
    void on_action_oneKeyUnAlias_triggered();
    void on_action_oneKeySetLang_triggered();
    void on_pushButton_clearUnExist_clicked();
    void on_treeWidget_qrc_clicked(const QModelIndex &index);
    void on_treeWidget_qrc_doubleClicked(const QModelIndex &index);
    void on_pushButton_addFrefix_clicked();
    void on_pushButton_oneKeySetLang_clicked();
    void on_pushButton_oneKeyOpenClose_toggled(bool on);
    void on_pushButton_refresh_clicked();
    void on_action_addResource_triggered();
    void on_pushButton_oneKeyLookResource_clicked();
    void lookWidgetClickedSlot(const QString &resourcePath);
    void treeItemsMovedSlot();
    void on_groupBox_useWatcher_toggled(bool on);
    void watcherChangedSlot(const QString &path);
    void watcherFoldersChangedSlot(const QStringList &folders);
    void watcherRefusedSlot(const QStringList &folders);
    void fileChangedOnDiskSlot();
    void on_treeWidget_noAdd_customContextMenuRequested(const QPoint &pos);
    void on_action_addToPrefix_triggered();
    void on_action_moveToPrefix_triggered();
    void on_action_replace_triggered();
    void on_action_copyFile_triggered();
    void on_pushButton_qss_image_clicked() { snippet("qss_image"); }
    void on_pushButton_qss_border_image_clicked() { snippet("qss_border_image"); }
    void on_pushButton_qss_background_image_clicked() { snippet("qss_background_image"); }
    void on_pushButton_qss_qproperty_icon_clicked() { snippet("qss_qproperty_icon"); }
    void on_pushButton_qss_minimunSize_clicked() { snippet("qss_minimunSize"); }
    void on_pushButton_qss_maximumSize_clicked() { snippet("qss_maximumSize"); }
    void on_pushButton_qss_qproperty_iconSize_clicked() { snippet("qss_qproperty_iconSize"); }
    void on_pushButton_qss_QSize_clicked() { snippet("qss_QSize"); }
    void on_pushButton_qss_QRect_clicked() { snippet("qss_QRect"); }
    void on_pushButton_setIcon_clicked() { snippet("setIcon"); }
    void on_pushButton_QIcon_clicked() { snippet("QIcon"); }
    void on_pushButton_setPixmap_clicked() { snippet("setPixmap"); }
    void on_pushButton_QPixmap_clicked() { snippet("QPixmap"); }
    void on_pushButton_setImage_clicked() { snippet("setImage"); }
    void on_pushButton_QImage_clicked() { snippet("QImage"); }
    void on_pushButton_QString_clicked() { snippet("QString"); }
    void on_pushButton_QFile_clicked() { snippet("QFile"); }
    void on_pushButton_QByteArray_clicked() { snippet("QByteArray"); }
    void on_pushButton_QFileInfo_clicked() { snippet("QFileInfo"); }
    void on_pushButton_qss_min_width_clicked() { snippet("qss_min_width"); }
    void on_pushButton_qss_max_width_clicked() { snippet("qss_max_width"); }
    void on_pushButton_qss_min_max_width_clicked() { snippet("qss_min_max_width"); }
    void on_pushButton_qss_width_height_clicked() { snippet("qss_width_height"); }
    void on_pushButton_qss_min_height_clicked() { snippet("qss_min_height"); }
    void on_pushButton_qss_max_height_clicked() { snippet("qss_max_height"); }
    void on_pushButton_qss_min_max_height_clicked() { snippet("qss_min_max_height"); }
    void on_pushButton_qss_FixedSize_clicked() { snippet("qss_FixedSize"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The steps of the constructor.
    void setUpModelAndTrees();
    void connectPropertyFields();
    void connectTreeSignals();
    void createParts();
    void showStartPages();
    void addFileStateBanner();
    void setUpUndoRedo();
    void addTreeKeys();
    void nameFields();
    // The entry menu of index (none: the tree's own menu) at globalPos; of the current entry,
    // beside it, for the keyboard.
    void showContextMenu(const QModelIndex &index, const QPoint &globalPos);
    void showContextMenuOfCurrent();
    void setFileState(FileState state, const QString &detail = QString());
    // Reads the file again, keeping open prefixes open and the current entry current.
    void rereadKeepingView();
    void showEntryKeepingOpen(const QModelIndex &index);
    // A field of the entry panel has the focus and a value not applied yet.
    bool typingInPanel() const;
    // Display text of the current entry when it is a prefix entry, else empty.
    QString currentPrefixText() const;
    // Clears missing entries after the tab has shown the file, when the user asked for it.
    void scheduleAutoClear();
    // Follows a change made elsewhere unless a dialog or a drag holds entries of the tree.
    void followFileChange();
    void afterUndoStep(const QString &what);
    // The move guard of the tree: a file changed elsewhere is read first and the entries
    // found again; false (with a message) when one of them is gone.
    [[nodiscard]] bool prepareMove(QModelIndexList *entries, QModelIndex *target);
    // Replaces an entry's file on disk, an undo step of its own (or of the open one).
    void replaceEntryFile();
    void readSettings();
    void writeSettings();
    void copySnippet(const QString &button);
    // The slot of snippet button pushButton_<name>.
    void snippet(const char *name)
    {
        copySnippet(QStringLiteral("pushButton_") + QLatin1String(name));
    }
    // Layouts that wrap and scroll, so the editor fits a 1024 x 768 screen in any language.
    void fitToSmallScreens();

    Ui::QRCMainWidget *ui;
    QString m_filePath;
    QStringList m_missingFiles;
    FileState m_fileState = FileOk;
    QString m_fileStateDetail;
    // The file was there when it was last read, so its disappearance means it is missing.
    bool m_fileSeen = false;
    QrcFileMonitor *m_fileMonitor = nullptr;
    // The file as read and the steps written to it, and the model the tree shows.
    QrcEditDocument *m_doc = nullptr;
    QrcDocumentModel *m_model = nullptr;
    quint64 m_treeRevision = 0;
    // Counts changes of the collection itself (entries, readings), not of its files' marks.
    quint64 m_documentRevision = 0;
    bool m_recheckingFiles = false;
    // Set while loadFile runs: the health is shown once at its end.
    bool m_loading = false;
    QLabel *m_stateLabel = nullptr;
    QrcWatcherControl *m_watchControl = nullptr;
    std::unique_ptr<QrcFileAdder> m_adder;
    std::unique_ptr<QrcEntryEditor> m_entryEditor;
    std::unique_ptr<QrcResourceView> m_view;
    std::unique_ptr<QrcFileCommands> m_fileCommands;
};
