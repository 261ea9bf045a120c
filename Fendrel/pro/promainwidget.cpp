// Project tab: the form, loading a project into it, and the slots that hand each button to
// its command.
#include "promainwidget.h"
#include "procheck.h"
#include "ui_promainwidget.h"
#include "vesklayouts.h"

#include "filehelper.h"
#include "focusring.h"
#include "profilestore.h"
#include "progeneratorcommands.h"
#include "proiconconverter.h"
#include "proiconfield.h"
#include "prolinerules.h"
#include "prosettings.h"
#include "prosnippetcommands.h"
#include "proversionvalues.h"
#include "proversionwriter.h"
#include "proviewer.h"
#include "rclinerules.h"
#include "veskhelper.h"
#include "veskmessagebox.h"
#include "vesktoast.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>

ProMainWidget::ProMainWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::ProMainWidget), m_files(this),
      m_versionWriter(m_project, m_files), m_snippets(m_project, m_files, m_languageCodes),
      m_generators(m_project, m_files)
{
    ui->setupUi(this);
    // The read-only viewer of the project file shows no focus in the styles.
    FocusRing::attach(ui->textBrowser);
    m_icon.reset(new ProIconField(m_project, this, ui->lineEdit_icon, ui->label_showIcon));
    m_undo = new QUndoStack(this);
    addUndoControls();
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { fileChangedSlot(); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { fileChangedSlot(); });
    // The viewer shows what was just written, without reading the file again. A script the
    // resource route writes first is not shown: the project follows, and its changed lines
    // are what the viewer marks.
    m_files.setWritten([this](const QString &path, const QStringList &lines) {
        if (path == filePath() || path == m_viewer->shownPath() || m_viewer->shownPath().isEmpty())
            m_viewer->showLines(path, ProLineRules::displayLines(lines));
    });

    // No caption is cut where the window is narrow: the form scrolls down instead.
    VeskLayouts::keepButtonCaptions(this);
    // The two fields beside their buttons keep room for a whole usual value, such as
    // "Copyright 2019 marlo".
    for (QLineEdit *edit : {ui->lineEdit_company, ui->lineEdit_copyRight})
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 20 + 16);
    // The remembered entries are often longer than their narrow choosers (EntryComboBox):
    // shortened in the middle in the field, whole in its tool tip and in the open list.
    m_viewer = new ProViewer(ui->textBrowser);
    setWindowTitle(
        tr("Qt Pro 文件配置 V%1 author by vesk.").arg(QCoreApplication::applicationVersion()));
    ui->comboBox_copyRightModel->addItem(
        tr("Copyright %1 telvio").arg(QDate::currentDate().year()));
    // The arrows between a field and its chooser are named by what they do.
    for (QPushButton *b : {ui->pushButton_companyToModel, ui->pushButton_modelToCompany,
                           ui->pushButton_copyRightToModel, ui->pushButton_modelToCopyRight})
        b->setAccessibleName(b->toolTip());

    m_languages = ProLanguages::languageTable();
    m_languageCodes =
        ProLanguages::readLanguageCodes(QStringLiteral("://resource/Language code.txt"));

    // A project that names no language keeps naming none.
    ui->comboBox_language->addItem(tr("（未设置）"), QString());
    for (const ProLanguages::LanguageItem &item : qAsConst(m_languages))
        ui->comboBox_language->addItem(item.shown, item.id);
    ui->comboBox_language->setCurrentIndex(0);

    ui->lineEdit_proFile->setReadOnly(true);
    ui->lineEdit_proFile->setDefalutAction();
    ui->lineEdit_proFile->setIsSetPathInLineEdit(true);
    ui->lineEdit_proFile->setPlaceholderText(tr("请选择*.pro文件"));
    ui->lineEdit_proFile->setAccessibleName(tr("工程文件"));
    // Space-separated patterns: the Qt file dialog does not split a pattern at ";".
    ui->lineEdit_proFile->setGetOpenFileParam(tr("选择*.pro文件"), QString(),
                                              QStringLiteral("*.pro *.pri"), nullptr);
    connect(ui->lineEdit_proFile, &FilePathLineEdit::selectedFinishSig, this,
            [this] { loadFile(ui->lineEdit_proFile->text()); });

    ui->lineEdit_icon->setReadOnly(true);
    ui->lineEdit_icon->setDefalutAction();
    ui->lineEdit_icon->setIsSetPathInLineEdit(false);
    ui->lineEdit_icon->setGetOpenFileParam(tr("选择icon文件"), QString(), QStringLiteral("*.ico"),
                                           nullptr);
    connect(ui->lineEdit_icon, &FilePathLineEdit::selectedFinishSig, this,
            [this] { selectIcon_clicked(ui->lineEdit_icon->selectedPath()); });

    loadFile(QString());
    loadMyInfo();
}

ProMainWidget::~ProMainWidget()
{
    saveMyInfo();
    delete ui;
}

void ProMainWidget::loadFile(const QString &path)
{
    const bool changed = path != m_loadedPath;
    m_loadedPath = path;
    ui->lineEdit_proFile->setText(path);
    const bool enabled = !path.isEmpty();
    ui->groupBox->setEnabled(enabled);
    ui->groupBox_2->setEnabled(enabled);
    ui->pushButton_write->setEnabled(enabled);
    // The steps of another project are not this one's.
    if (changed)
        m_undo->clear();
    m_conflicts.clear();
    if (!enabled) {
        m_project.clear();
        watchFiles();
        m_viewer->clear();
        return;
    }
    proName();
    // The form shows what the project holds: its settings file only repeats what the last
    // write put there, and a file edited since says more than it. One that cannot be read
    // shows nothing, and the commands refuse to write it.
    (void)m_project.read(path);
    m_base = m_project.values();
    showValues(m_base);
    ui->checkBox_usedRCFile->setChecked(m_project.usesScript());
    watchFiles();
    showFileText(path);
    if (changed)
        emit filePathChangedSig(path);
}

void ProMainWidget::showValues(const ProVersionInfo &values)
{
    ui->lineEdit_version->setText(values.version);
    ui->lineEdit_icon->setText(values.icon);
    updateIconPreview();
    ui->lineEdit_product->setText(values.product);
    ui->lineEdit_company->setText(values.company);
    ui->lineEdit_description->setText(values.description);
    ui->lineEdit_copyRight->setText(values.copyRight);
    selectLanguage(values.language);
}

void ProMainWidget::selectLanguage(const QString &id)
{
    QComboBox *box = ui->comboBox_language;
    if (id.trimmed().isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    const QString normal = ProVersionValues::normalLanguage(id);
    for (int i = 1; i < box->count(); ++i) {
        if (ProVersionValues::normalLanguage(box->itemData(i).toString()) == normal) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // A language outside the list is still the project's.
    box->addItem(normal, normal);
    box->setCurrentIndex(box->count() - 1);
}

QString ProMainWidget::filePath() const
{
    return ui->lineEdit_proFile->text();
}

QString ProMainWidget::checkedProFile()
{
    const QString path = ui->lineEdit_proFile->text();
    if (!QFile::exists(path)) {
        VeskMessageBox::information(this, tr("提示"), tr("不存在Pro文件：%1").arg(path));
        return QString();
    }
    // A file that cannot be read would be written back as the few lines a command adds.
    QString why;
    if (!ProFileStore::isReadable(path, &why)) {
        VeskMessageBox::warning(this, tr("提示"), unreadableText(path, why));
        return QString();
    }
    // Nothing is computed from what the file said before a change made elsewhere.
    if (m_project.changedOnDisk() || m_project.path() != path || !m_project.isReadable())
        reloadFromDisk(true);
    return path;
}

QString ProMainWidget::unreadableText(const QString &path, const QString &why)
{
    return ProEditFiles::unreadableText(path, why);
}

QString ProMainWidget::proDir()
{
    const QString path = ui->lineEdit_proFile->text();
    if (path.isEmpty())
        return QString();
    const QString dir = QFileInfo(path).path();
    setProperty("proPath", dir);
    return dir;
}

QString ProMainWidget::proName()
{
    const QString path = ui->lineEdit_proFile->text();
    if (path.isEmpty())
        return QString();
    proDir();
    const QString name = ProProject::baseName(path);
    setProperty("proName", name);
    return name;
}

void ProMainWidget::showFileText(const QString &path)
{
    m_viewer->clear();
    QString why;
    if (!ProFileStore::isReadable(path, &why)) {
        // Not an empty view that looks like an empty project.
        const QString text = unreadableText(path, why);
        ui->textBrowser->setPlaceholderText(text);
        VeskMessageBox::warning(this, tr("提示"), text);
        return;
    }
    // A project not written yet shows as empty; one that is there must be read whole.
    QStringList lines;
    if (QFileInfo(path).isFile() && !FileHelper::readFileTextList(path, &lines, &why)) {
        ui->textBrowser->setPlaceholderText(why);
        VeskMessageBox::warning(this, tr("提示"), why);
        return;
    }
    ui->textBrowser->setPlaceholderText(QString());
    m_viewer->showLines(path, ProLineRules::displayLines(lines));
}

QList<int> ProMainWidget::changedLines() const
{
    return m_viewer->changedLines();
}

bool ProMainWidget::viewerComplete() const
{
    return m_viewer->complete();
}

ProMainWidget::VersionInfo ProMainWidget::versionInfo() const
{
    VersionInfo info;
    info.version = ui->lineEdit_version->text();
    info.icon = ui->lineEdit_icon->text();
    info.product = ui->lineEdit_product->text();
    info.company = ui->lineEdit_company->text();
    info.description = ui->lineEdit_description->text();
    info.copyRight = ui->lineEdit_copyRight->text();
    info.language = ui->comboBox_language->currentData().toString();
    return info;
}

QString ProMainWidget::projectSettingsPath(const QString &proPath) const
{
    return ProCheck::projectSettingsPath(proPath);
}

void ProMainWidget::on_pushButton_write_clicked()
{
    if (checkedProFile().isEmpty())
        return;
    if (!m_conflicts.isEmpty()) {
        // Never written over: the user sees the file's change first and decides.
        VeskMessageBox::warning(
            this, tr("提示"),
            tr("%1 已在别处被改动，与表单中尚未写入的修改冲突：%2。\n表单保留你的修改；再次点击"
               "“写入”将以表单的值覆盖这些项。")
                .arg(QDir::toNativeSeparators(m_project.path()),
                     m_conflicts.join(QStringLiteral("、"))));
        m_conflicts.clear();
        return;
    }
    const VersionInfo info = versionInfo();
    const bool script = ui->checkBox_usedRCFile->isChecked();
    runEdit(tr("写入版本信息"), true, [this, info, script] {
        const QString ini = projectSettingsPath(m_project.path());
        m_files.aboutToChange(ini);
        saveProjectSettings(ini, info);
        // Each shows its result, a failure too.
        if (script)
            (void)m_versionWriter.writeScript(info);
        else
            (void)m_versionWriter.writeVariables(info);
    });
}

void ProMainWidget::runEdit(const QString &text, bool needsProject,
                            const std::function<void()> &edit)
{
    if (needsProject) {
        if (checkedProFile().isEmpty())
            return;
    } else if (m_project.changedOnDisk()) {
        reloadFromDisk(true);
    }
    m_editing = true;
    m_files.begin();
    edit();
    ProEditCommand *command = m_files.finish(text);
    m_editing = false;
    if (command) {
        command->setAfterApply([this] { reloadAfterStep(); });
        m_undo->push(command); // the files are written already; the push writes nothing
    }
    // What the edit wrote is what the document holds now.
    if (!m_loadedPath.isEmpty())
        reloadFromDisk(false);
}

void ProMainWidget::reloadFromDisk(bool announce)
{
    const ProVersionInfo form = versionInfo();
    const bool formScript = ui->checkBox_usedRCFile->isChecked();
    const bool baseScript = m_project.usesScript();
    (void)m_project.read(m_loadedPath); // unreadable: no values, and no write either
    const ProVersionInfo fresh = m_project.values();
    ProVersionInfo shown = form;
    const QStringList labels = {tr("软件版本"), tr("软件图标"), tr("产品名称"), tr("公司名称"),
                                tr("文件描述"), tr("版权说明"), tr("语言")};
    for (ProVersionValues::Field f : ProVersionValues::fields()) {
        const QString base = ProVersionValues::value(m_base, f);
        const QString mine = ProVersionValues::value(form, f);
        const QString theirs = ProVersionValues::value(fresh, f);
        if (ProVersionValues::same(f, mine, base))
            ProVersionValues::setValue(&shown, f, theirs);
        else if (!ProVersionValues::same(f, theirs, base) &&
                 !ProVersionValues::same(f, theirs, mine) && !m_conflicts.contains(labels.at(f)))
            m_conflicts << labels.at(f);
    }
    // The form's source is now the file: a second write writes the user's value knowingly.
    m_base = fresh;
    showValues(shown);
    if (formScript == baseScript)
        ui->checkBox_usedRCFile->setChecked(m_project.usesScript());
    watchFiles();
    if (!announce)
        return;
    // The viewer marks the rows the other program changed.
    QString why;
    if (ProFileStore::isReadable(m_loadedPath, &why))
        m_viewer->showLines(m_loadedPath, ProLineRules::displayLines(m_project.lines()));
    VeskToast::information(
        tr("文件已在别处更改，已重新读取：%1").arg(QDir::toNativeSeparators(m_loadedPath)));
}

void ProMainWidget::reloadAfterStep()
{
    if (m_loadedPath.isEmpty())
        return;
    (void)m_project.read(m_loadedPath); // unreadable: no values, and no write either
    m_base = m_project.values();
    m_conflicts.clear();
    showValues(m_base);
    ui->checkBox_usedRCFile->setChecked(m_project.usesScript());
    watchFiles();
    m_viewer->showLines(m_loadedPath, ProLineRules::displayLines(m_project.lines()));
}

bool ProMainWidget::undo()
{
    if (!m_undo->canUndo())
        return false;
    // A change made elsewhere shows first, whether or not the step can still run.
    if (m_project.changedOnDisk())
        reloadFromDisk(true);
    QString why;
    if (!FileEditCommand::undoOn(m_undo, &why)) {
        VeskMessageBox::warning(this, tr("提示"), tr("无法撤销：%1").arg(why));
        return false;
    }
    return true;
}

bool ProMainWidget::redo()
{
    if (!m_undo->canRedo())
        return false;
    // A change made elsewhere shows first, whether or not the step can still run.
    if (m_project.changedOnDisk())
        reloadFromDisk(true);
    QString why;
    if (!FileEditCommand::redoOn(m_undo, &why)) {
        VeskMessageBox::warning(this, tr("提示"), tr("无法重做：%1").arg(why));
        return false;
    }
    return true;
}

void ProMainWidget::addUndoControls()
{
    auto *undoButton = new QPushButton(tr("撤销"), this);
    undoButton->setObjectName(QStringLiteral("pushButton_undo"));
    auto *redoButton = new QPushButton(tr("重做"), this);
    redoButton->setObjectName(QStringLiteral("pushButton_redo"));
    const int at = ui->horizontalLayout_write->indexOf(ui->pushButton_write);
    ui->horizontalLayout_write->insertWidget(at, redoButton);
    ui->horizontalLayout_write->insertWidget(at, undoButton);
    const QList<QPair<QPushButton *, QKeySequence::StandardKey>> pairs = {
        {undoButton, QKeySequence::Undo}, {redoButton, QKeySequence::Redo}};
    for (const auto &p : pairs) {
        const bool isUndo = p.second == QKeySequence::Undo;
        auto *action = new QAction(p.first->text(), this);
        action->setObjectName(isUndo ? QStringLiteral("action_undo")
                                     : QStringLiteral("action_redo"));
        // Every binding of the platform, and Ctrl+Shift+Z for redo wherever it is not one.
        QList<QKeySequence> keys = QKeySequence::keyBindings(p.second);
        const QKeySequence usual(isUndo ? Qt::CTRL | Qt::Key_Z : Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        if (!keys.contains(usual))
            keys.prepend(usual);
        action->setShortcuts(keys);
        // The whole window while this tab is on top (a hidden tab's keys never fire), so the
        // keys work with the focus on the tab bar or the path field too.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        const QString shown = usual.toString(QKeySequence::NativeText);
        p.first->setToolTip((isUndo ? tr("撤销（%1）") : tr("重做（%1）")).arg(shown));
        p.first->setEnabled(false);
        auto run = [this, isUndo] { isUndo ? undo() : redo(); };
        connect(action, &QAction::triggered, this, run);
        connect(p.first, &QPushButton::clicked, this, run);
    }
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    connect(m_undo, &QUndoStack::canUndoChanged, undoButton, &QPushButton::setEnabled);
    connect(m_undo, &QUndoStack::canRedoChanged, redoButton, &QPushButton::setEnabled);
}

bool ProMainWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (edit && ((key->matches(QKeySequence::Undo) && !edit->isUndoAvailable()) ||
                     (key->matches(QKeySequence::Redo) && !edit->isRedoAvailable()))) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProMainWidget::watchFiles()
{
    const QStringList old = m_watcher->files() + m_watcher->directories();
    if (!old.isEmpty())
        m_watcher->removePaths(old);
    if (m_loadedPath.isEmpty())
        return;
    QStringList paths;
    // The folder too: a file another editor replaces by a rename loses its own watch.
    for (const QString &p : {m_loadedPath, m_project.scriptPath()}) {
        if (p.isEmpty())
            continue;
        if (QFileInfo::exists(p))
            paths << p;
        const QString folder = QFileInfo(p).path();
        if (QFileInfo(folder).isDir() && !paths.contains(folder))
            paths << folder;
    }
    if (!paths.isEmpty())
        m_watcher->addPaths(paths);
}

void ProMainWidget::fileChangedSlot()
{
    if (m_editing || m_loadedPath.isEmpty())
        return;
    if (m_project.changedOnDisk())
        reloadFromDisk(true);
    else
        watchFiles();
}

void ProMainWidget::saveProjectSettings(const QString &iniPath, const VersionInfo &info)
{
    ProSettings::writeProject(iniPath, info, ui->checkBox_usedRCFile->isChecked());
}

QString ProMainWidget::myInfoFile()
{
    return ProSettings::userFile();
}

void ProMainWidget::loadMyInfo()
{
    const ProSettings::UserInfo saved = ProSettings::readUser(myInfoFile());
    for (const MyInfoItem &item : saved.entries) {
        m_myInfo << item;
        if (!item.company.isEmpty())
            ui->comboBox_companyModel->addItem(item.company);
        if (!item.copyRight.isEmpty())
            ui->comboBox_copyRightModel->addItem(item.copyRight);
    }
    if (!saved.lastProject.isEmpty())
        loadFile(saved.lastProject);
}

void ProMainWidget::saveMyInfo()
{
    ProSettings::writeUser(myInfoFile(), {m_myInfo, ui->lineEdit_proFile->text()});
}

void ProMainWidget::on_pushButton_companyToModel_clicked()
{
    const QString text = ui->lineEdit_company->text();
    if (text.isEmpty())
        return;
    m_myInfo << MyInfoItem{text, QString()};
    ui->comboBox_companyModel->addItem(text);
    saveMyInfo();
}

void ProMainWidget::on_pushButton_modelToCompany_clicked()
{
    const QString text = ui->comboBox_companyModel->currentText();
    if (!text.isEmpty())
        ui->lineEdit_company->setText(text);
}

void ProMainWidget::on_pushButton_copyRightToModel_clicked()
{
    const QString text = ui->lineEdit_copyRight->text();
    if (text.isEmpty())
        return;
    m_myInfo << MyInfoItem{QString(), text};
    ui->comboBox_copyRightModel->addItem(text);
    saveMyInfo();
}

void ProMainWidget::on_pushButton_modelToCopyRight_clicked()
{
    const QString text = ui->comboBox_copyRightModel->currentText();
    if (!text.isEmpty())
        ui->lineEdit_copyRight->setText(text);
}

void ProMainWidget::on_pushButton_productNameUserProName_clicked()
{
    ui->lineEdit_product->setText(proName());
}

void ProMainWidget::on_lineEdit_version_textChanged(QString) {}

void ProMainWidget::selectIcon_clicked(QString path)
{
    m_icon->choose(path);
}

void ProMainWidget::updateIconPreview()
{
    m_icon->updatePreview();
}

QString ProMainWidget::iconConverterName()
{
    return ProIconConverter::programName();
}

QString ProMainWidget::extractIconConverter(const QString &dir, QString *error)
{
    return ProIconConverter::extract(dir, error);
}

void ProMainWidget::on_pushButton_png2ico_clicked()
{
    ProIconConverter::start(this);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
void ProMainWidget::enterEvent(QEvent *event)
#else
void ProMainWidget::enterEvent(QEnterEvent *event)
#endif
{
    QWidget::enterEvent(event);
    // Not while a command's dialog is open: the command writes the project it started on.
    if (QApplication::activeModalWidget())
        return;
    const QString path = VeskHelper::CheckClipboardIsTheFileSuffix(QStringLiteral("pro"));
    // Re-loading the open project would overwrite unsaved form fields from its settings.
    if (path.isEmpty() || path == ui->lineEdit_proFile->text())
        return;
    loadFile(path);
    // A switch the user did not ask for in this tab must not go unnoticed.
    VeskToast::information(tr("已切换到工程：%1").arg(QDir::toNativeSeparators(path)));
}

void ProMainWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateIconPreview();
}

void ProMainWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateIconPreview();
}

void ProMainWidget::on_pushButton_addConfigVar_clicked()
{
    runEdit(ui->pushButton_addConfigVar->text(), true, [this] { m_snippets.addConfigValue(); });
}

void ProMainWidget::on_pushButton_setSourceCode_clicked()
{
    runEdit(ui->pushButton_setSourceCode->text(), true, [this] { m_snippets.setSourceEncoding(); });
}

void ProMainWidget::on_pushButton_copyFile_clicked()
{
    runEdit(ui->pushButton_copyFile->text(), true, [this] { m_snippets.addCopyFiles(); });
}

void ProMainWidget::on_pushButton_compilePath_clicked()
{
    runEdit(ui->pushButton_compilePath->text(), true, [this] { m_snippets.setBuildFolders(); });
}

void ProMainWidget::on_pushButton_modifyTemplate_clicked()
{
    runEdit(ui->pushButton_modifyTemplate->text(), true, [this] { m_snippets.setTemplate(); });
}

void ProMainWidget::on_pushButton_addTranslationFile_clicked()
{
    runEdit(ui->pushButton_addTranslationFile->text(), true,
            [this] { m_snippets.addTranslationFile(); });
}

void ProMainWidget::on_pushButton_addDebugRelease_clicked()
{
    runEdit(ui->pushButton_addDebugRelease->text(), true, [this] { m_snippets.addDebugRelease(); });
}

void ProMainWidget::on_pushButton_32Or64_clicked()
{
    runEdit(ui->pushButton_32Or64->text(), true, [this] { m_snippets.addArchCheck(); });
}

void ProMainWidget::on_pushButton_libAddD_clicked()
{
    runEdit(ui->pushButton_libAddD->text(), true, [this] { m_snippets.addLibDebugSuffix(); });
}

void ProMainWidget::on_pushButton_vsVersion_clicked()
{
    runEdit(ui->pushButton_vsVersion->text(), true, [this] { m_snippets.addCompilerVersion(); });
}

void ProMainWidget::on_pushButton_addAdmin_clicked()
{
    runEdit(ui->pushButton_addAdmin->text(), true, [this] { m_snippets.addAdminRights(); });
}

void ProMainWidget::on_pushButton_linkBefore_clicked()
{
    runEdit(ui->pushButton_linkBefore->text(), true, [this] { m_snippets.addPreLink(); });
}

void ProMainWidget::on_pushButton_linkAfter_clicked()
{
    runEdit(ui->pushButton_linkAfter->text(), true, [this] { m_snippets.addPostLink(); });
}

void ProMainWidget::on_pushButton_addResourceFile_clicked()
{
    runEdit(ui->pushButton_addResourceFile->text(), true,
            [this] { m_generators.addResourceFile(); });
}

void ProMainWidget::on_pushButton_genDirToPri_clicked()
{
    runEdit(ui->pushButton_genDirToPri->text(), false, [this] { m_generators.folderToPri(); });
}

void ProMainWidget::on_pushButton_headerGenOneFile_clicked()
{
    runEdit(ui->pushButton_headerGenOneFile->text(), false,
            [this] { m_generators.folderHeader(); });
}
