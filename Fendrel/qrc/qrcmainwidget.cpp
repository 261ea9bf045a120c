// The collection tab: its form and the parts it is made of, reading, showing and saving the
// collection file, and the operations the parts share (log, paths, prefix choice, menus).
#include "qrcmainwidget.h"
#include "checklineedit.h"
#include "filehelper.h"
#include "fitscrollarea.h"
#include "lookresourcewidget.h"
#include "qglobalpath.h"
#include "qrcaccessibility.h"
#include "qrcclipboardlines.h"
#include "qrcentryeditor.h"
#include "qrcfileadder.h"
#include "qrcfilecommands.h"
#include "qrcfilemonitor.h"
#include "qrcicons.h"
#include "qrcmessagetitle.h"
#include "qrcmissingentries.h"
#include "qrcresourceview.h"
#include "qrctreewidget.h"
#include "qrcwatchercontrol.h"
#include "ui_qrcmainwidget.h"
#include "vesklayouts.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QTextCursor>
#include <QVBoxLayout>

QRCMainWidget::QRCMainWidget(QWidget *parent) : QWidget(parent), ui(new Ui::QRCMainWidget)
{
    ui->setupUi(this);
    for (QTreeWidget *tree :
         {static_cast<QTreeWidget *>(ui->treeWidget_qrc), ui->treeWidget_noAdd}) {
        tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
        tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        tree->header()->setStretchLastSection(false);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    ui->treeWidget_qrc->setColumnWidth(0, 220);
    // The editor's 36 px label rule would otherwise shrink the preview below its form height.
    ui->label_preview->setStyleSheet(QStringLiteral("min-height:120px;"));
    ui->treeWidget_qrc->setIconSize(QSize(IconExtent, IconExtent));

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
                renameFile(edit->text());
        });
    }

    connect(ui->page_look, &LookResourceWidget::clickedSig, this,
            &QRCMainWidget::lookWidgetClickedSlot);
    connect(ui->treeWidget_qrc, &QrcTreeWidget::itemsMovedSig, this,
            &QRCMainWidget::treeItemsMovedSlot);
    QAbstractItemModel *model = ui->treeWidget_qrc->model();
    auto changed = [this] { ++m_treeRevision; };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);

    m_watchControl = new QrcWatcherControl(this, ui);
    m_entryEditor = std::make_unique<QrcEntryEditor>(this, ui);
    m_view = std::make_unique<QrcResourceView>(this, ui);
    QrcFileAdder::Hooks hooks;
    hooks.qrcDir = [this] { return qrcDir(); };
    hooks.onlyImages = [this] { return ui->radioButton_onlyImages->isChecked(); };
    hooks.icon = [this](const QString &path) { return iconForFile(path); };
    hooks.log = [this](const QString &text) { logMessage(text); };
    hooks.save = [this] { return saveQrc(); };
    m_adder = std::make_unique<QrcFileAdder>(this, ui->treeWidget_qrc, std::move(hooks));
    QrcFileCommands::Hooks commandHooks;
    commandHooks.qrcDir = [this] { return qrcDir(); };
    commandHooks.icon = [this](const QString &path) { return iconForFile(path); };
    commandHooks.log = [this](const QString &text) { logMessage(text); };
    commandHooks.save = [this] { return saveQrc(); };
    commandHooks.prefixesChanged = [this] {
        if (ui->groupBox_useWatcher->isChecked())
            refreshPrefixChoice();
    };
    m_fileCommands = std::make_unique<QrcFileCommands>(this, ui->treeWidget_qrc, m_adder.get(),
                                                       std::move(commandHooks));
    ui->stackedWidget->setCurrentWidget(ui->page_prefix);
    ui->stackedWidget_qrc->setCurrentWidget(ui->page_qrc);
    ui->tabWidget_used->setCurrentIndex(0);
    ui->groupBox_property->setEnabled(false);
    ui->groupBox_function->setEnabled(false);
    ui->groupBox_qss->setEnabled(false);
    ui->groupBox_images->setEnabled(false);
    ui->groupBox_paths->setEnabled(false);
    readSettings();
    QrcClipboardLines::setSnippetToolTips(this);
    QrcAccessibility::nameEditorControls(this);
    fitToSmallScreens();

    m_stateLabel = new QLabel(ui->widget_main);
    m_stateLabel->setObjectName(QStringLiteral("label_fileState"));
    m_stateLabel->setWordWrap(true);
    m_stateLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stateLabel->setStyleSheet(
        QStringLiteral("QLabel{background:#fdecea;color:#b00020;padding:6px;}"));
    m_stateLabel->hide();
    if (auto *box = qobject_cast<QVBoxLayout *>(ui->widget_main->layout()))
        box->insertWidget(0, m_stateLabel);
    QrcMissingEntries::prepareButton(ui->pushButton_clearUnExist);
    m_fileMonitor = new QrcFileMonitor(this);
    connect(m_fileMonitor, &QrcFileMonitor::changedSig, this,
            &QRCMainWidget::fileChangedOnDiskSlot);
}

QRCMainWidget::~QRCMainWidget()
{
    writeSettings();
    // The tree, a child, is deleted after this object has stopped being a QRCMainWidget;
    // its model's removal signals must not reach the counter lambda any more.
    ui->treeWidget_qrc->model()->disconnect(this);
    delete ui;
}

void QRCMainWidget::readSettings()
{
    QSettings s(QGlobalPath::ConfigFile(QStringLiteral("qrc.ini")), QSettings::IniFormat);
    ui->checkBox_autoDelUnExist->setChecked(
        s.value(QStringLiteral("autoDelUnExist"), true).toBool());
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

QTreeWidget *QRCMainWidget::tree() const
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
    return QrcTreeMapping::document(ui->treeWidget_qrc);
}

void QRCMainWidget::loadFile(const QString &path)
{
    ++m_treeRevision; // files on disk may have come or gone since the last reading
    // A reload of the open collection that fails keeps what the tab shows, read-only.
    const bool reload = path == m_filePath && m_fileSeen;
    const QrcFileState::Reading reading = QrcFileState::read(path);
    FileState state = FileState(reading.state);
    const QString &detail = reading.detail;
    const QrcDocument &doc = reading.document;
    if (reload && state != FileOk) {
        m_fileMonitor->remember();
        setFileState(state, detail);
        return;
    }
    // A path that was never there is a new collection, written by the first edit.
    if (state == FileMissing && !reload)
        state = FileOk;

    m_filePath = path;
    m_fileSeen = QFileInfo::exists(path);
    m_fileMonitor->setPath(path);
    QTreeWidget *tree = ui->treeWidget_qrc;
    tree->clear();
    ui->pushButton_clearUnExist->setEnabled(false);
    ui->pushButton_clearUnExist->setChecked(false);
    ui->pushButton_clearUnExist->setToolTip(QString());
    ui->groupBox_function->setEnabled(false);
    ui->tabWidget_used->setEnabled(false);
    m_missingFiles.clear();

    if (state == FileOk) {
        const QrcTreeMapping::BuiltTree built = QrcTreeMapping::buildItems(
            doc, [this](const QString &p) { return resourceFileExists(p); },
            [this](const QString &p) { return iconForFile(p); });
        m_missingFiles = built.missing;
        tree->addTopLevelItems(built.prefixes);
        for (QTreeWidgetItem *p : built.expand)
            p->setExpanded(true);
    }

    const bool wasReadOnly = m_fileState != FileOk;
    setFileState(state, detail);
    if (state != FileOk) {
        VeskMessageBox::warning(this, tr("错误提示"), fileStateText());
        return;
    }
    // Called directly: the health button sits in groupBox_function, which is still disabled
    // here, so a click on it would be ignored.
    if (ui->checkBox_autoDelUnExist->isChecked() && !m_missingFiles.isEmpty())
        clearUnExist();
    // Also for an empty collection, whose first prefix is added with "添加前缀项".
    ui->groupBox_function->setEnabled(true);
    if (QFileInfo(qrcDir() + QStringLiteral("/resource")).isDir()) {
        if (!ui->groupBox_useWatcher->isChecked())
            ui->groupBox_useWatcher->setChecked(true);
        else if (wasReadOnly)
            on_groupBox_useWatcher_toggled(true); // the old watches went with the folder
    }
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
        QrcMissingEntries::showMissing(ui->pushButton_clearUnExist, m_missingFiles);
        return;
    }
    ui->groupBox_function->setEnabled(false);
    ui->groupBox_property->setEnabled(false);
    QrcMissingEntries::showFileProblem(
        ui->pushButton_clearUnExist,
        state == FileMissing ? tr("qrc文件不存在") : tr("qrc文件无法读取"), fileStateText());
}

void QRCMainWidget::fileChangedOnDiskSlot()
{
    const QrcFileMonitor::Stamp now = QrcFileMonitor::stampOf(m_filePath);
    if (m_fileState == FileOk) {
        // Edits of other programs are not followed; a file that went away is.
        if (m_fileSeen && (!now.exists || !now.readable))
            setFileState(now.exists ? FileUnreadable : FileMissing,
                         now.exists ? tr("无法读取") : QString());
        return;
    }
    if (now.exists && now.readable) {
        on_pushButton_refresh_clicked(); // a reload that keeps the open prefixes open
        if (m_fileState == FileOk)
            logMessage(tr("qrc文件已恢复，已重新载入：%1").arg(m_filePath));
    }
}

bool QRCMainWidget::checkFileNow()
{
    m_fileMonitor->check();
    return m_fileState == FileOk;
}

bool QRCMainWidget::writeQrc(const QString &path)
{
    return FileHelper::writeFileData(path, QrcFile::write(document()));
}

bool QRCMainWidget::saveQrc()
{
    // The file may have gone since the monitor last looked.
    if (m_fileState == FileOk && m_fileSeen && !QFileInfo::exists(m_filePath))
        setFileState(FileMissing);
    if (m_fileState != FileOk) {
        VeskMessageBox::information(this, qrcMessageTitle(),
                                    tr("写入qrc文件失败。\n%1").arg(fileStateText()));
        return false;
    }
    // Root may write anything; a file its owner may not write stays as it is all the same.
    const QFileInfo info(m_filePath);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
        VeskMessageBox::information(this, qrcMessageTitle(),
                                    tr("写入qrc文件失败。\n%1 是只读文件，未写入。")
                                        .arg(QDir::toNativeSeparators(m_filePath)));
        return false;
    }
    if (writeQrc(m_filePath)) {
        m_fileSeen = true;
        m_fileMonitor->remember();
        return true;
    }
    VeskMessageBox::information(this, qrcMessageTitle(), tr("写入qrc文件失败。"));
    return false;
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
    const QString line = QrcClipboardLines::resourceLine(templ, ui->treeWidget_qrc->currentItem());
    if (!line.isEmpty())
        QrcClipboardLines::copyText(line);
}

QStringList QRCMainWidget::prefixDisplayNames() const
{
    return QrcTreeMapping::prefixDisplayNames(ui->treeWidget_qrc);
}

void QRCMainWidget::refreshPrefixChoice()
{
    const QString current = ui->comboBox_addToPrefix->currentText();
    ui->comboBox_addToPrefix->clear();
    ui->comboBox_addToPrefix->addItems(prefixDisplayNames());
    ui->comboBox_addToPrefix->setCurrentText(current);
}

QTreeWidgetItem *QRCMainWidget::findPrefixItem(const QString &displayText) const
{
    return QrcTreeMapping::findPrefixItem(ui->treeWidget_qrc, displayText);
}

QList<QTreeWidgetItem *> QRCMainWidget::findByResourcePath(const QString &resourcePath) const
{
    return QrcTreeMapping::findByResourcePath(ui->treeWidget_qrc, resourcePath);
}

// ---- context menu

QList<QAction *> QRCMainWidget::contextMenuActions(QTreeWidgetItem *item) const
{
    if (!item)
        return {ui->action_addPrefix, ui->action_delUnExist, ui->action_oneKeySetLang};
    if (QrcTreeMapping::isFileEntry(item))
        return {ui->action_look,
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
                ui->action_copyToClipboard};
    return {ui->action_addResource,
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
            ui->action_oneKeyUnAlias};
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
    QMenu menu(this);
    for (QAction *action : contextMenuActions(ui->treeWidget_qrc->itemAt(pos))) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    QrcAccessibility::execMenu(&menu, QCursor::pos());
}

// ---- missing entries (QrcMissingEntries)

void QRCMainWidget::clearUnExist()
{
    const QStringList removed = QrcMissingEntries::removeMissing(
        ui->treeWidget_qrc, [this](const QString &path) { return resourceFileExists(path); });
    for (const QString &path : removed)
        logMessage(tr("清除无效项：%1").arg(path));
    m_missingFiles.clear();
    QrcMissingEntries::showMissing(ui->pushButton_clearUnExist, m_missingFiles);
    saveQrc();
}

// ---- reading again

void QRCMainWidget::reload()
{
    ui->stackedWidget->setCurrentWidget(ui->page_prefix);
    ui->groupBox_property->setEnabled(false);
    ui->groupBox_qss->setEnabled(false);
    ui->groupBox_images->setEnabled(false);
    ui->groupBox_paths->setEnabled(false);
    QSet<QString> expanded;
    for (int i = 0; i < ui->treeWidget_qrc->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *p = ui->treeWidget_qrc->topLevelItem(i);
        if (p->isExpanded())
            expanded.insert(p->text(0));
    }
    loadFile(m_filePath);
    for (int i = 0; i < ui->treeWidget_qrc->topLevelItemCount(); ++i) {
        QTreeWidgetItem *p = ui->treeWidget_qrc->topLevelItem(i);
        if (expanded.contains(p->text(0)))
            p->setExpanded(true);
    }
    if (ui->groupBox_useWatcher->isChecked())
        refreshPrefixChoice();
    if (ui->checkBox_autoDelUnExist->isChecked())
        ui->pushButton_clearUnExist->click();
}

void QRCMainWidget::on_action_copyToClipboard_triggered()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (QrcTreeMapping::isFileEntry(item))
        copyTextToClipboard(resourcePathOf(item));
}

void QRCMainWidget::treeItemsMovedSlot()
{
    saveQrc();
    if (ui->groupBox_useWatcher->isChecked())
        refreshPrefixChoice();
}

// ---- snippets: every button fills its row of QrcSnippets (QrcClipboardLines)

void QRCMainWidget::copySnippet(const QString &button)
{
    const QString line = QrcClipboardLines::snippetLine(button, ui->treeWidget_qrc->currentItem(),
                                                        ui->lineEdit_custom_width->text(),
                                                        ui->lineEdit_custom_height->text());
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
