// The collection tab: its form and the parts it is made of, reading, showing and saving the
// collection file, and the operations the parts share (log, paths, prefix choice, menus).
#include "qrcmainwidget.h"
#include "checklineedit.h"
#include "fileeditcommand.h"
#include "filehelper.h"
#include "fitscrollarea.h"
#include "lookresourcewidget.h"
#include "qglobalpath.h"
#include "qrcaccessibility.h"
#include "qrccheck.h"
#include "qrcclipboardlines.h"
#include "qrcdocumentmodel.h"
#include "qrceditdocument.h"
#include "qrcentryeditor.h"
#include "qrcfileadder.h"
#include "qrcfilecommands.h"
#include "qrcfilemonitor.h"
#include "qrcicons.h"
#include "qrcmessagetitle.h"
#include "qrcmissingentries.h"
#include "qrcresourceview.h"
#include "qrctreeview.h"
#include "qrcwatchercontrol.h"
#include "ui_qrcmainwidget.h"
#include "vesklayouts.h"
#include "veskmessagebox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QTextCursor>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <functional>

QRCMainWidget::QRCMainWidget(QWidget *parent) : QWidget(parent), ui(new Ui::QRCMainWidget)
{
    ui->setupUi(this);
    setUpModelAndTrees();
    connectPropertyFields();
    connectTreeSignals();
    createParts();
    showStartPages();
    readSettings();
    QrcClipboardLines::setSnippetToolTips(this);
    QrcAccessibility::nameEditorControls(this);
    fitToSmallScreens();

    addFileStateBanner();
    // A drop starts from the file like any edit: the entries dragged are found again in a
    // tree read anew.
    ui->treeWidget_qrc->setMoveGuard([this](QModelIndexList *entries, QModelIndex *target) {
        return prepareMove(entries, target);
    });

    setUpUndoRedo();
    addTreeKeys();
    nameFields();
}

// The document model and the two trees that show entries.
void QRCMainWidget::setUpModelAndTrees()
{
    m_model = new QrcDocumentModel(this);
    m_model->setFileHooks([this](const QString &p) { return resourceFileExists(p); },
                          [this](const QString &p) { return iconForFile(p); });
    // A drop is an edit of the document like any other.
    m_model->setEditHook([this](const QrcDocument &moved) { return saveQrc(moved); });
    ui->treeWidget_qrc->setDocumentModel(m_model);
    for (QTreeView *tree : {static_cast<QTreeView *>(ui->treeWidget_qrc),
                            static_cast<QTreeView *>(ui->treeWidget_noAdd)}) {
        tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
        tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        tree->header()->setStretchLastSection(false);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    ui->treeWidget_qrc->setColumnWidth(0, 220);
    // The editor's 36 px label rule would otherwise shrink the preview below its form height.
    ui->label_preview->setStyleSheet(QStringLiteral("min-height:120px;"));
    ui->treeWidget_qrc->setIconSize(QSize(IconExtent, IconExtent));
}

// Each property field applies its text once its check passes.
void QRCMainWidget::connectPropertyFields()
{
    const struct {
        CheckLineEdit *edit;
        bool allowEmpty;
        void (QRCMainWidget::*apply)(const QString &);
    } fields[] = {
        {ui->lineEdit_lang, true, &QRCMainWidget::setLanguage},
        {ui->lineEdit_prefix, false, &QRCMainWidget::setPrefix},
        {ui->lineEdit_alias, true, &QRCMainWidget::setAlias},
        {ui->lineEdit_file, false, nullptr},
    };
    for (const auto &f : fields) {
        CheckLineEdit *edit = f.edit;
        edit->addCheckData(CheckLineEdit::NoChineseCheck, QString(), QString(), 0);
        edit->setEditFinishCheck(true);
        edit->setIsAllowEmpty(f.allowEmpty);
        auto apply = f.apply;
        connect(edit, &CheckLineEdit::checkFinishSig, this, [this, edit, apply](bool ok) {
            if (!ok)
                return;
            if (apply)
                (this->*apply)(edit->text());
            else
                (void)renameFile(edit->text()); // a failure is told there
        });
    }
}

// The tree's clicks and moves, and the revision that counts every change of its model.
void QRCMainWidget::connectTreeSignals()
{
    connect(ui->page_look, &LookResourceWidget::clickedSig, this,
            &QRCMainWidget::lookWidgetClickedSlot);
    connect(ui->treeWidget_qrc, &QrcTreeView::itemsMovedSig, this,
            &QRCMainWidget::treeItemsMovedSlot);
    QAbstractItemModel *model = m_model;
    auto changed = [this] {
        ++m_treeRevision;
        if (!m_recheckingFiles)
            ++m_documentRevision;
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

// The edit document and the parts of the tab, each with the hooks it calls back through.
void QRCMainWidget::createParts()
{
    m_doc = new QrcEditDocument(this);
    connect(m_doc, &QrcEditDocument::steppedSig, this, [this] { afterUndoStep(QString()); });
    const auto prefixesChanged = [this] {
        if (ui->groupBox_useWatcher->isChecked())
            refreshPrefixChoice();
    };
    QrcEntryEditor::Hooks entryHooks;
    entryHooks.qrcDir = [this] { return qrcDir(); };
    entryHooks.log = [this](const QString &text) { logMessage(text); };
    entryHooks.save = [this](const QrcDocument &doc) { return saveQrc(doc); };
    entryHooks.prefixesChanged = prefixesChanged;
    entryHooks.skipOwnChange = [this](const QString &folder) {
        m_watchControl->skipOwnChange(folder);
    };
    entryHooks.rearm = [this] { m_watchControl->rearm(); };
    m_entryEditor =
        std::make_unique<QrcEntryEditor>(this, ui, m_model, m_doc, std::move(entryHooks));

    QrcFileAdder::Hooks hooks;
    hooks.qrcDir = [this] { return qrcDir(); };
    hooks.onlyImages = [this] { return ui->radioButton_onlyImages->isChecked(); };
    hooks.log = [this](const QString &text) { logMessage(text); };
    hooks.document = [this] { return document(); };
    hooks.save = [this](const QrcDocument &doc) { return saveQrc(doc); };
    hooks.copied = [this](const QString &path) { m_doc->noteCreated(path); };
    m_adder = std::make_unique<QrcFileAdder>(this, std::move(hooks));
    QrcResourceView::Hooks viewHooks;
    viewHooks.qrcDir = [this] { return qrcDir(); };
    viewHooks.editable = [this] { return m_fileState == FileOk; };
    viewHooks.treeRevision = [this] { return m_treeRevision; };
    m_view =
        std::make_unique<QrcResourceView>(this, ui, m_model, m_adder.get(), std::move(viewHooks));
    QrcWatcherControl::Hooks watchHooks;
    watchHooks.qrcDir = [this] { return qrcDir(); };
    watchHooks.document = [this] { return document(); };
    watchHooks.icon = [this](const QString &path) { return iconForFile(path); };
    watchHooks.log = [this](const QString &text) { logMessage(text); };
    watchHooks.save = [this](const QrcDocument &doc) { return saveQrc(doc); };
    watchHooks.checkFileNow = [this] { return checkFileNow(); };
    watchHooks.filesChanged = [this](const QStringList &folders) { folderFilesChanged(folders); };
    watchHooks.revision = [this] { return m_documentRevision; };
    watchHooks.refreshPrefixChoice = [this] { refreshPrefixChoice(); };
    watchHooks.oneStep = [this](const std::function<void()> &pass) { asOneStep(pass); };
    m_watchControl = new QrcWatcherControl(this, ui, m_adder.get(), std::move(watchHooks));
    QrcFileCommands::Hooks commandHooks;
    commandHooks.qrcDir = [this] { return qrcDir(); };
    commandHooks.log = [this](const QString &text) { logMessage(text); };
    commandHooks.save = [this](const QrcDocument &doc) { return saveQrc(doc); };
    commandHooks.prefixesChanged = prefixesChanged;
    m_fileCommands =
        std::make_unique<QrcFileCommands>(this, m_model, m_adder.get(), std::move(commandHooks));
}

// The pages shown first; the property and command groups wait for a file.
void QRCMainWidget::showStartPages()
{
    ui->stackedWidget->setCurrentWidget(ui->page_prefix);
    ui->stackedWidget_qrc->setCurrentWidget(ui->page_qrc);
    ui->tabWidget_used->setCurrentIndex(0);
    ui->groupBox_property->setEnabled(false);
    ui->groupBox_function->setEnabled(false);
    ui->groupBox_qss->setEnabled(false);
    ui->groupBox_images->setEnabled(false);
    ui->groupBox_paths->setEnabled(false);
}

// The line above the tree that says what is wrong with the file, and the watch on the file.
void QRCMainWidget::addFileStateBanner()
{
    m_stateLabel = new QLabel(ui->widget_main);
    m_stateLabel->setObjectName(QStringLiteral("label_fileState"));
    m_stateLabel->setWordWrap(true);
    m_stateLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stateLabel->setStyleSheet(QrcMissingEntries::bannerStyle(m_stateLabel));
    m_stateLabel->hide();
    if (auto *box = qobject_cast<QVBoxLayout *>(ui->widget_main->layout()))
        box->insertWidget(0, m_stateLabel);
    QrcMissingEntries::prepareButton(ui->pushButton_clearUnExist);
    m_fileMonitor = new QrcFileMonitor(this);
    connect(m_fileMonitor, &QrcFileMonitor::changedSig, this,
            &QRCMainWidget::fileChangedOnDiskSlot);
}

// Undo and redo: their actions with the platform's keys, and the buttons beside the commands.
void QRCMainWidget::setUpUndoRedo()
{
    const struct {
        QAction *action;
        QKeySequence::StandardKey key;
        bool (QRCMainWidget::*run)();
        void (QUndoStack::*can)(bool);
    } steps[] = {
        {ui->action_undo, QKeySequence::Undo, &QRCMainWidget::undo, &QUndoStack::canUndoChanged},
        {ui->action_redo, QKeySequence::Redo, &QRCMainWidget::redo, &QUndoStack::canRedoChanged},
    };
    for (const auto &step : steps) {
        // Every binding of the platform, and Ctrl+Z / Ctrl+Shift+Z wherever they are not ones.
        QList<QKeySequence> keys = QKeySequence::keyBindings(step.key);
        const QKeySequence usual(step.key == QKeySequence::Undo ? Qt::CTRL | Qt::Key_Z
                                                                : Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        if (!keys.contains(usual))
            keys.prepend(usual);
        step.action->setShortcuts(keys);
        // The whole window while this tab is on top (a hidden tab's keys never fire), so the
        // keys work with the focus on the tab bar or the path field too.
        step.action->setShortcutContext(Qt::WindowShortcut);
        step.action->setEnabled(false);
        addAction(step.action);
        auto run = step.run;
        connect(step.action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        connect(m_doc->undoStack(), step.can, step.action, &QAction::setEnabled);
    }
    // The pair of buttons beside the commands does what the actions do, when they can.
    for (const auto &pair : {qMakePair(ui->pushButton_undo, ui->action_undo),
                             qMakePair(ui->pushButton_redo, ui->action_redo)}) {
        connect(pair.first, &QPushButton::clicked, pair.second, &QAction::trigger);
        const QString keys = pair.second->shortcut().toString(QKeySequence::NativeText);
        pair.first->setToolTip(
            (pair.second == ui->action_undo ? tr("撤销（%1）") : tr("重做（%1）")).arg(keys));
        connect(pair.second, &QAction::changed, pair.first,
                [button = pair.first, action = pair.second] {
                    button->setEnabled(action->isEnabled());
                });
    }
}

// Fields are named by their labels (screen readers say "Alias", not "text"), and the clear
// buttons say what they do. Find and Build have no function yet: hidden until they do.
void QRCMainWidget::nameFields()
{
    ui->label_lang->setBuddy(ui->lineEdit_lang);
    ui->label_prefix->setBuddy(ui->lineEdit_prefix);
    ui->label_file->setBuddy(ui->lineEdit_file);
    ui->label_alias->setBuddy(ui->lineEdit_alias);
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->lineEdit_lang),
                            static_cast<QLineEdit *>(ui->lineEdit_prefix),
                            static_cast<QLineEdit *>(ui->lineEdit_alias)}) {
        if (auto *clear = edit->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"))) {
            clear->setText(tr("清除"));
            clear->setToolTip(tr("清除"));
        }
    }
    ui->pushButton->hide();
    ui->pushButton_2->hide();
    // The buttons close up over the two hidden ones' cells.
    if (auto *grid =
            qobject_cast<QGridLayout *>(ui->pushButton_clearUnExist->parentWidget()->layout())) {
        const QList<QPair<QWidget *, QPoint>> places = {{ui->pushButton_clearUnExist, {1, 2}},
                                                        {ui->pushButton_undo, {2, 0}},
                                                        {ui->pushButton_redo, {2, 1}}};
        for (const auto &p : places) {
            grid->removeWidget(p.first);
            grid->addWidget(p.first, p.second.x(), p.second.y());
        }
    }
}

// The tree's keys: Delete takes out the selected entry as its menu entry does (a prefix after
// the same question), F2 renames, Shift+F10 and the Menu key open the entry's menu beside it.
// The menu entries show the keys.
void QRCMainWidget::addTreeKeys()
{
    ui->action_removeFile->setShortcut(QKeySequence::Delete);
    ui->action_delPrefix->setShortcut(QKeySequence::Delete);
    ui->action_rename->setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction *a : {ui->action_removeFile, ui->action_delPrefix, ui->action_rename})
        a->setShortcutContext(Qt::WidgetShortcut); // shown in the menus, run by the tree's keys
    const auto add = [this](const char *name, const QKeySequence &key,
                            const std::function<void()> &run) {
        auto *action = new QAction(ui->treeWidget_qrc);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, run);
        ui->treeWidget_qrc->addAction(action);
    };
    add("action_deleteKey", QKeySequence::Delete, [this] {
        const QModelIndex index = ui->treeWidget_qrc->currentIndex();
        if (!index.isValid() || m_fileState != FileOk)
            return;
        if (QrcDocumentModel::isPrefix(index))
            on_action_delPrefix_triggered();
        else
            on_action_removeFile_triggered();
    });
    add("action_renameKey", QKeySequence(Qt::Key_F2), [this] {
        if (ui->treeWidget_qrc->currentIndex().isValid() && m_fileState == FileOk)
            on_action_rename_triggered();
    });
    add("action_menuKey", QKeySequence(Qt::SHIFT | Qt::Key_F10),
        [this] { showContextMenuOfCurrent(); });
    // The Menu key arrives as a context-menu event from the keyboard, placed at the mouse:
    // it is opened at the entry instead.
    ui->treeWidget_qrc->installEventFilter(this);
    ui->treeWidget_qrc->viewport()->installEventFilter(this);
}

bool QRCMainWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu &&
        (watched == ui->treeWidget_qrc || watched == ui->treeWidget_qrc->viewport()) &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        showContextMenuOfCurrent();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QRCMainWidget::showContextMenuOfCurrent()
{
    QTreeView *view = ui->treeWidget_qrc;
    const QModelIndex index = view->currentIndex();
    const QRect rect = index.isValid() ? view->visualRect(index) : QRect();
    const QPoint at =
        rect.isValid() ? QPoint(rect.left() + 8, rect.bottom()) : view->viewport()->rect().center();
    showContextMenu(index, view->viewport()->mapToGlobal(at));
}

QRCMainWidget::~QRCMainWidget()
{
    writeSettings();
    // The model, a child, is deleted after this object has stopped being a QRCMainWidget;
    // its signals must not reach the counter lambda any more.
    m_model->disconnect(this);
    delete ui;
}

void QRCMainWidget::readSettings()
{
    QSettings s(QGlobalPath::ConfigFile(QStringLiteral("qrc.ini")), QSettings::IniFormat);
    ui->checkBox_autoDelUnExist->setChecked(
        s.value(QStringLiteral("autoDelUnExist"), false).toBool());
    ui->checkBox_noShowSuffix->setChecked(s.value(QStringLiteral("noShowSuffix"), true).toBool());
    ui->radioButton_allFiles->setChecked(s.value(QStringLiteral("allFiles"), true).toBool());
    ui->radioButton_onlyImages->setChecked(s.value(QStringLiteral("onlyImages"), false).toBool());
}

void QRCMainWidget::writeSettings()
{
    QSettings s(QGlobalPath::ConfigFile(QStringLiteral("qrc.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("autoDelUnExist"), ui->checkBox_autoDelUnExist->isChecked());
    s.setValue(QStringLiteral("noShowSuffix"), ui->checkBox_noShowSuffix->isChecked());
    s.setValue(QStringLiteral("allFiles"), ui->radioButton_allFiles->isChecked());
    s.setValue(QStringLiteral("onlyImages"), ui->radioButton_onlyImages->isChecked());
}

// ---- model <-> tree

QrcTreeView *QRCMainWidget::tree() const
{
    return ui->treeWidget_qrc;
}

QString QRCMainWidget::qrcDir() const
{
    if (m_filePath.isEmpty())
        return QString();
    return QFileInfo(m_filePath).absolutePath();
}

QString QRCMainWidget::absolutePath(const QString &path) const
{
    return QrcTreeMapping::absolutePath(qrcDir(), path);
}

bool QRCMainWidget::isInsideQrcDir(const QString &absolute) const
{
    return QrcTreeMapping::isInsideDir(qrcDir(), absolute);
}

QString QRCMainWidget::entryPath(const QString &absolute) const
{
    return QrcTreeMapping::entryPath(qrcDir(), absolute);
}

bool QRCMainWidget::resourceFileExists(const QString &path) const
{
    return QFileInfo::exists(absolutePath(path));
}

QIcon QRCMainWidget::iconForFile(const QString &path) const
{
    const QString full = absolutePath(path);
    const QString lower = full.toLower();
    if (lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".jpg")) ||
        lower.endsWith(QLatin1String(".bmp")) || lower.endsWith(QLatin1String(".ico"))) {
        return QrcIcons::thumbnailIcon(full, IconExtent);
    }
    return QrcIcons::systemIcon(full);
}

QrcDocument QRCMainWidget::document() const
{
    return m_model->document();
}

void QRCMainWidget::loadFile(const QString &path)
{
    ++m_treeRevision; // files on disk may have come or gone since the last reading
    ++m_documentRevision;
    m_watchControl->collectionRead();
    m_loading = true;
    const auto loaded = qScopeGuard([this] {
        m_loading = false;
        if (m_fileState == FileOk)
            updateHealth();
    });
    // A reload of the open collection that fails keeps what the tab shows, read-only.
    const bool reload = path == m_filePath && m_fileSeen;
    const bool opening = path != m_filePath;
    m_doc->read(path);
    const QrcDocumentFile &reading = m_doc->file();
    FileState state = FileState(reading.state());
    if (reload && !QrcFileState::showsEntries(reading.state())) {
        m_fileMonitor->remember();
        setFileState(state, reading.detail());
        return;
    }
    // A path that was never there is a new collection, written by the first edit.
    if (state == FileMissing && !reload) {
        m_doc->startNew();
        state = FileOk;
    }
    m_filePath = path;
    m_fileSeen = reading.stamp().exists;
    m_fileMonitor->setPath(path);
    ui->pushButton_clearUnExist->setEnabled(false);
    ui->pushButton_clearUnExist->setChecked(false);
    ui->pushButton_clearUnExist->setToolTip(QString());
    ui->groupBox_function->setEnabled(false);
    ui->tabWidget_used->setEnabled(false);
    m_missingFiles.clear();

    // A collection read in part is shown as far as it was read, read-only.
    const QrcDocument read = QrcFileState::showsEntries(QrcFileState::State(state))
                                 ? m_doc->file().document()
                                 : QrcDocument();
    // Open prefixes and the current entry stay where the same file is read again.
    if (opening)
        m_model->resetDocument(read);
    else
        m_model->setDocument(read, QrcDocumentModel::FollowReading);
    m_missingFiles = m_model->missingFiles();
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->prefixHasMissing(i))
            ui->treeWidget_qrc->setExpanded(m_model->prefixIndex(i), true);
    }

    const bool wasReadOnly = m_fileState != FileOk;
    setFileState(state, reading.detail());
    if (state == FileUnreadable || state == FileUnrecognised) {
        VeskMessageBox::warning(this, tr("错误提示"), fileStateText());
        return;
    }
    if (state != FileOk)
        return; // the banner says why
    // Also for an empty collection, whose first prefix is added with "添加前缀项".
    ui->groupBox_function->setEnabled(true);
    if (QFileInfo(qrcDir() + QStringLiteral("/resource")).isDir()) {
        if (!ui->groupBox_useWatcher->isChecked())
            ui->groupBox_useWatcher->setChecked(true);
        else if (wasReadOnly)
            on_groupBox_useWatcher_toggled(true); // the old watches went with the folder
    }
    if (opening)
        scheduleAutoClear();
}

void QRCMainWidget::scheduleAutoClear()
{
    if (!ui->checkBox_autoDelUnExist->isChecked())
        return;
    // Reading never writes: the removal is an edit of its own, after the tab shows the file,
    // listed in the log and undone like any other.
    const QString path = m_filePath;
    QTimer::singleShot(0, this, [this, path] {
        if (path != m_filePath || m_fileState != FileOk || m_missingFiles.isEmpty() ||
            !ui->checkBox_autoDelUnExist->isChecked())
            return;
        logMessage(tr("自动清除无效项（可撤销）："));
        clearUnExist();
    });
}

QString QRCMainWidget::fileStateText() const
{
    return QrcFileState::text(QrcFileState::State(m_fileState), m_filePath, m_fileStateDetail);
}

void QRCMainWidget::setFileState(FileState state, const QString &detail)
{
    m_fileState = state;
    m_fileStateDetail = detail;
    const bool ok = state == FileOk;
    m_stateLabel->setText(fileStateText());
    m_stateLabel->setVisible(!ok);
    ui->treeWidget_qrc->setDragDropMode(ok ? QAbstractItemView::InternalMove
                                           : QAbstractItemView::NoDragDrop);
    QrcMissingEntries::setFileProblem(ui->pushButton_clearUnExist, !ok);
    if (ok) {
        if (!m_loading)
            updateHealth();
        return;
    }
    ui->groupBox_function->setEnabled(false);
    ui->groupBox_property->setEnabled(false);
    const QString problem = state == FileMissing      ? tr("qrc文件不存在")
                            : state == FileConflicted ? tr("qrc文件有合并冲突（只读）")
                            : state == FileDamaged    ? tr("qrc文件已损坏（只读）")
                                                      : tr("qrc文件无法读取");
    QrcMissingEntries::showFileProblem(ui->pushButton_clearUnExist, problem, fileStateText());
}

void QRCMainWidget::fileChangedOnDiskSlot()
{
    const QrcFileMonitor::Stamp now = QrcFileMonitor::stampOf(m_filePath);
    if (m_fileState == FileOk) {
        if (m_fileSeen && (!now.exists || !now.readable)) {
            setFileState(now.exists ? FileUnreadable : FileMissing,
                         now.exists ? tr("无法读取") : QString());
            return;
        }
        // What another program wrote is what the tab shows and edits from now on.
        if (now.exists && m_doc->changedOnDisk())
            followFileChange();
        return;
    }
    if (now.exists && now.readable) {
        rereadKeepingView();
        if (m_fileState == FileOk)
            logMessage(tr("qrc文件已恢复，已重新载入：%1").arg(m_filePath));
    }
}

void QRCMainWidget::followFileChange()
{
    // A dialog, menu or drag may hold entries of the tree (rows of the document shown) that a
    // reading would move or remove; the change is followed once it is closed (an edit made
    // meanwhile reads the file first).
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        ui->treeWidget_qrc->isDragging()) {
        QTimer::singleShot(200, this, [this] {
            if (m_fileState == FileOk && m_doc->changedOnDisk() && QFileInfo::exists(m_filePath))
                followFileChange();
        });
        return;
    }
    rereadKeepingView();
    logMessage(tr("qrc文件已在别处修改，已重新载入：%1").arg(m_filePath));
}

bool QRCMainWidget::checkFileNow()
{
    m_fileMonitor->check();
    if (m_fileState == FileOk && m_doc->changedOnDisk() && QFileInfo::exists(m_filePath))
        followFileChange();
    return m_fileState == FileOk;
}

bool QRCMainWidget::beginEdit(bool needsCurrent)
{
    // A file that is gone or cannot be used is refused by saveQrc, which says why.
    if (m_fileState != FileOk || !m_doc->changedOnDisk() || !QFileInfo::exists(m_filePath))
        return true;
    const bool hadCurrent = ui->treeWidget_qrc->currentIndex().isValid();
    rereadKeepingView();
    logMessage(tr("qrc文件已在别处修改，已重新载入：%1").arg(m_filePath));
    if (m_fileState != FileOk) {
        VeskMessageBox::information(this, qrcMessageTitle(), fileStateText());
        return false;
    }
    if (needsCurrent && hadCurrent && !ui->treeWidget_qrc->currentIndex().isValid()) {
        VeskMessageBox::information(this, qrcMessageTitle(),
                                    tr("qrc文件已在别处修改，所选条目已不存在，未做修改。"));
        return false;
    }
    return true;
}

bool QRCMainWidget::prepareMove(QModelIndexList *entries, QModelIndex *target)
{
    if (m_fileState != FileOk || !m_doc->changedOnDisk() || !QFileInfo::exists(m_filePath))
        return true;
    QList<QrcDocumentModel::EntryKey> keys;
    for (const QModelIndex &entry : qAsConst(*entries))
        keys << m_model->keyOf(entry);
    const QrcDocumentModel::EntryKey targetKey = m_model->keyOf(*target);
    rereadKeepingView();
    logMessage(tr("qrc文件已在别处修改，已重新载入：%1").arg(m_filePath));
    QModelIndexList again;
    bool gone = false;
    for (const QrcDocumentModel::EntryKey &key : qAsConst(keys)) {
        const QModelIndex index = m_model->indexOf(key);
        gone = gone || !index.isValid();
        again << index.sibling(index.row(), 0);
    }
    const QModelIndex targetAgain = m_model->indexOf(targetKey);
    if (m_fileState != FileOk || gone || (targetKey.valid && !targetAgain.isValid())) {
        VeskMessageBox::information(this, qrcMessageTitle(),
                                    tr("qrc文件已在别处修改，所选条目已不存在，未做修改。"));
        return false;
    }
    *entries = again;
    *target = targetAgain;
    return true;
}

QUndoStack *QRCMainWidget::undoStack() const
{
    return m_doc->undoStack();
}

bool QRCMainWidget::saveQrc()
{
    return saveQrc(document());
}

bool QRCMainWidget::writeQrc(const QString &path)
{
    return FileHelper::writeFileData(path, QrcFile::write(document()));
}

bool QRCMainWidget::saveQrc(const QrcDocument &doc)
{
    // The file may have gone since the monitor last looked.
    if (m_fileState == FileOk && m_fileSeen && !QFileInfo::exists(m_filePath))
        setFileState(FileMissing);
    if (m_fileState != FileOk) {
        m_doc->keepRenames();
        VeskMessageBox::information(this, qrcMessageTitle(),
                                    tr("写入qrc文件失败。\n%1").arg(fileStateText()));
        // A file read in part shows what it holds, not the edit refused (later: the caller
        // may still hold indexes of the tree).
        if (m_fileState == FileConflicted || m_fileState == FileDamaged)
            QTimer::singleShot(0, this, [this] { rereadKeepingView(); });
        return false;
    }
    // Root may write anything; a file its owner may not write stays as it is all the same.
    const QFileInfo info(m_filePath);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
        m_doc->keepRenames();
        VeskMessageBox::information(this, qrcMessageTitle(),
                                    tr("写入qrc文件失败。\n%1 是只读文件，未写入。")
                                        .arg(QDir::toNativeSeparators(m_filePath)));
        return false;
    }
    switch (m_doc->save(doc)) {
    case QrcEditDocument::Unchanged:
        m_model->setDocument(doc);
        return true;
    case QrcEditDocument::ChangedElsewhere:
        // What was written elsewhere is read now; this edit, made on the older reading, is
        // not written over it.
        VeskMessageBox::information(
            this, qrcMessageTitle(),
            tr("qrc文件已在别处修改，此次修改未写入；已重新载入该文件：%1").arg(m_filePath));
        // Later: the caller may still hold indexes of the tree.
        QTimer::singleShot(0, this, [this] {
            if (m_fileState == FileOk && m_doc->changedOnDisk())
                followFileChange();
        });
        return false;
    case QrcEditDocument::WriteFailed:
        // The tab shows the edit that could not be written; the file is as it was.
        m_model->setDocument(doc);
        VeskMessageBox::information(this, qrcMessageTitle(), tr("写入qrc文件失败。"));
        return false;
    case QrcEditDocument::Saved:
        break;
    }
    m_fileSeen = true;
    m_fileMonitor->remember();
    // The tree shows what was written, the entries on the lines they now sit on.
    m_model->setDocument(m_doc->file().document());
    updateHealth();
    return true;
}

void QRCMainWidget::asOneStep(const std::function<void()> &command)
{
    m_doc->asOneStep(command);
}

void QRCMainWidget::replaceEntryFile()
{
    const QModelIndex index = ui->treeWidget_qrc->currentIndex();
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry)
        return;
    const QString path = absolutePath(entry->path);
    const FileEditCommand::Content before = FileEditCommand::read(path);
    m_fileCommands->replaceFile(index);
    m_doc->pushFileStep(tr("替换文件"), path, before, FileEditCommand::read(path));
}

bool QRCMainWidget::undo()
{
    QString why;
    if (m_doc->undo(&why)) {
        logMessage(tr("已撤销上一步修改"));
        return true;
    }
    if (!why.isEmpty())
        VeskMessageBox::information(this, qrcMessageTitle(), tr("无法撤销：%1").arg(why));
    return false;
}

bool QRCMainWidget::redo()
{
    QString why;
    if (m_doc->redo(&why)) {
        logMessage(tr("已重做修改"));
        return true;
    }
    if (!why.isEmpty())
        VeskMessageBox::information(this, qrcMessageTitle(), tr("无法重做：%1").arg(why));
    return false;
}

void QRCMainWidget::afterUndoStep(const QString &what)
{
    Q_UNUSED(what)
    // The step wrote the file (or found it changed elsewhere): show what it holds now.
    rereadKeepingView();
}

// ---- shared operations

void QRCMainWidget::logMessage(const QString &text)
{
    // Always at the end, wherever the user left the cursor in the view.
    QTextCursor cursor(ui->textBrowser_info->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text + QLatin1Char('\n'));
    QScrollBar *bar = ui->textBrowser_info->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void QRCMainWidget::copyTextToClipboard(const QString &text)
{
    QrcClipboardLines::copyText(text);
}

void QRCMainWidget::copyResourceSnippet(const QString &templ)
{
    const QString line = QrcClipboardLines::resourceLine(
        templ, m_model->resourcePathOf(ui->treeWidget_qrc->currentIndex()));
    if (!line.isEmpty())
        QrcClipboardLines::copyText(line);
}

QStringList QRCMainWidget::prefixDisplayNames() const
{
    return m_model->prefixDisplayNames();
}

void QRCMainWidget::refreshPrefixChoice()
{
    const QString current = ui->comboBox_addToPrefix->currentText();
    ui->comboBox_addToPrefix->clear();
    ui->comboBox_addToPrefix->addItems(prefixDisplayNames());
    ui->comboBox_addToPrefix->setCurrentText(current);
}

// ---- context menu

QList<QAction *> QRCMainWidget::contextMenuActions(const QModelIndex &index) const
{
    const QList<QAction *> steps{nullptr, ui->action_undo, ui->action_redo};
    if (!index.isValid())
        return QList<QAction *>{ui->action_addPrefix, ui->action_delUnExist,
                                ui->action_oneKeySetLang} +
               steps;
    if (QrcDocumentModel::isFile(index))
        return QList<QAction *>{ui->action_look,
                                ui->action_collapse,
                                nullptr,
                                ui->action_replace,
                                ui->action_copyFile,
                                ui->action_rename,
                                ui->action_removeFile,
                                ui->action_delFile,
                                ui->action_moveToPrefix,
                                ui->action_setAlias,
                                nullptr,
                                ui->action_openInExplorer,
                                ui->action_copyToClipboard} +
               steps;
    return QList<QAction *>{ui->action_addResource,
                            ui->action_addDirFiles,
                            ui->action_addFile,
                            nullptr,
                            ui->action_look,
                            ui->action_rename,
                            ui->action_moveToPrefix,
                            ui->action_setLang,
                            nullptr,
                            ui->action_onlyClearFiles,
                            ui->action_delPrefix,
                            nullptr,
                            ui->action_oneKeySetAlias,
                            ui->action_oneKeyUnAlias} +
           steps;
}

void QRCMainWidget::on_treeWidget_qrc_customContextMenuRequested(const QPoint &pos)
{
    if (m_filePath.isEmpty()) {
        VeskMessageBox::information(this, qrcMessageTitle(), tr("请先选择qrc文件。"));
        return;
    }
    if (m_fileState != FileOk) {
        VeskMessageBox::information(this, qrcMessageTitle(), fileStateText());
        return;
    }
    showContextMenu(ui->treeWidget_qrc->indexAt(pos), QCursor::pos());
}

void QRCMainWidget::showContextMenu(const QModelIndex &index, const QPoint &globalPos)
{
    QMenu menu(this);
    for (QAction *action : contextMenuActions(index)) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    QrcAccessibility::execMenu(&menu, globalPos);
}

// ---- missing entries (QrcMissingEntries)

void QRCMainWidget::clearUnExist()
{
    QrcDocument doc = document();
    const QStringList removed = QrcMissingEntries::removeMissing(
        &doc, [this](const QString &path) { return resourceFileExists(path); });
    for (const QString &path : removed)
        logMessage(tr("清除无效项：%1").arg(path));
    m_missingFiles.clear();
    updateHealth();
    // saveQrc shows a failed or refused write and what the tab then holds.
    (void)saveQrc(doc);
}

// ---- reading again

void QRCMainWidget::rereadKeepingView()
{
    // The model keeps the indexes of the entries it finds again (open prefixes, the current
    // entry); one that is gone is no longer current.
    QrcTreeView *tree = ui->treeWidget_qrc;
    loadFile(m_filePath);
    const QModelIndex again = tree->currentIndex();
    if (again.isValid() && m_fileState == FileOk) {
        // A value the user is typing stays; it applies to the entry found again.
        if (!typingInPanel())
            showEntryKeepingOpen(again);
    } else {
        ui->stackedWidget->setCurrentWidget(ui->page_prefix);
        ui->groupBox_property->setEnabled(false);
        ui->groupBox_qss->setEnabled(false);
        ui->groupBox_images->setEnabled(false);
        ui->groupBox_paths->setEnabled(false);
    }
    if (ui->groupBox_useWatcher->isChecked())
        refreshPrefixChoice();
}

bool QRCMainWidget::typingInPanel() const
{
    bool typing = false;
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->lineEdit_lang),
                            static_cast<QLineEdit *>(ui->lineEdit_prefix),
                            static_cast<QLineEdit *>(ui->lineEdit_alias),
                            static_cast<QLineEdit *>(ui->lineEdit_file)})
        typing = typing || (edit->hasFocus() && edit->isModified());
    return typing;
}

void QRCMainWidget::showEntryKeepingOpen(const QModelIndex &index)
{
    // The panel of a prefix entry also opens or closes it, which a reading must not do.
    const QModelIndex prefix = QrcDocumentModel::prefixOf(index);
    const bool open = ui->treeWidget_qrc->isExpanded(prefix);
    m_view->showEntry(index);
    ui->treeWidget_qrc->setExpanded(prefix, open);
}

void QRCMainWidget::reload()
{
    rereadKeepingView();
    scheduleAutoClear();
}

void QRCMainWidget::folderFilesChanged(const QStringList &folders)
{
    const QSet<QString> changed(folders.cbegin(), folders.cend());
    const QString dir = qrcDir();
    // The marks of entries elsewhere do not depend on these folders; each entry is named by
    // the folder its file is in, as the watcher names folders.
    m_recheckingFiles = true;
    m_model->recheckFiles([&](const QString &path) {
        const QString file = QDir::cleanPath(QrcTreeMapping::absolutePath(dir, path));
        return changed.contains(file.left(file.lastIndexOf(QLatin1Char('/'))));
    });
    m_recheckingFiles = false;
    m_missingFiles = m_model->missingFiles();
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->prefixHasMissing(i))
            ui->treeWidget_qrc->setExpanded(m_model->prefixIndex(i), true);
    }
    if (m_fileState == FileOk)
        updateHealth();
    // The panel of the current entry shows its file, which may have come or gone.
    const QModelIndex current = ui->treeWidget_qrc->currentIndex();
    if (current.isValid() && QrcDocumentModel::isFile(current)) {
        const QString file =
            QDir::cleanPath(QrcTreeMapping::absolutePath(dir, entryFilePath(current)));
        if (changed.contains(file.left(file.lastIndexOf(QLatin1Char('/')))) && !typingInPanel())
            showEntryKeepingOpen(current);
    }
    if (ui->groupBox_useWatcher->isChecked())
        refreshPrefixChoice();
    scheduleAutoClear();
}

void QRCMainWidget::updateHealth()
{
    const QrcCheck::Report report = m_watchControl->health();
    QrcMissingEntries::showHealth(ui->pushButton_clearUnExist, report);
}

void QRCMainWidget::on_action_copyToClipboard_triggered()
{
    const QString path = m_model->resourcePathOf(ui->treeWidget_qrc->currentIndex());
    if (!path.isEmpty())
        copyTextToClipboard(path);
}

void QRCMainWidget::treeItemsMovedSlot()
{
    // The drop has edited and saved the document already.
    if (ui->groupBox_useWatcher->isChecked())
        refreshPrefixChoice();
}

// ---- snippets: every button fills its row of QrcSnippets (QrcClipboardLines)

void QRCMainWidget::copySnippet(const QString &button)
{
    const QString line = QrcClipboardLines::snippetLine(
        button, m_model->resourcePathOf(ui->treeWidget_qrc->currentIndex()),
        ui->lineEdit_custom_width->text(), ui->lineEdit_custom_height->text());
    if (!line.isEmpty())
        QrcClipboardLines::copyText(line);
}

void QRCMainWidget::fitToSmallScreens()
{
    // The side panel takes the width its widest text needs, not a fixed 600 to 640 px; room
    // left over goes to the collection.
    ui->widget_side->setMinimumWidth(0);
    ui->widget_side->setMaximumWidth(QWIDGETSIZE_MAX);
    // The tab around the editor has margins of its own.
    if (auto *row = qobject_cast<QBoxLayout *>(layout())) {
        row->setStretchFactor(ui->widget_main, 1);
        row->setContentsMargins(0, row->contentsMargins().top(), 0, 0);
    }
    // The snippet buttons wrap into as many rows as the width allows, and scroll where the
    // window is too low for them all.
    // They ask for no more height than their grid did, which leaves the rest to the tree.
    for (QGroupBox *box : {ui->groupBox_qss, ui->groupBox_images, ui->groupBox_paths}) {
        const int gridHeight = box->sizeHint().height();
        VeskLayouts::replaceGridByFlow(qobject_cast<QGridLayout *>(box->layout()));
        FitScrollArea::wrap(box)->setHintHeightLimit(gridHeight);
        box->parentWidget()->parentWidget()->parentWidget()->layout()->setContentsMargins(4, 4, 4,
                                                                                          4);
    }
    // The side panel's pages scroll rather than make the window taller than a small screen.
    // Narrow margins: the longest line of the watcher's check box sets the panel's width.
    for (QWidget *page : {ui->tab_general, ui->tab_settings})
        FitScrollArea::wrapPage(page)->widget()->layout()->setContentsMargins(4, 4, 4, 4);
    QLayout *watcher = ui->groupBox_useWatcher->layout();
    const QMargins m = watcher->contentsMargins();
    watcher->setContentsMargins(4, m.top(), 4, m.bottom());
    VeskLayouts::keepButtonCaptions(this);
}
