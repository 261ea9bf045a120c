// Project tab: the form, loading a project into it, and the slots that hand each button to
// its command.
#include "promainwidget.h"
#include "procheck.h"
#include "ui_promainwidget.h"
#include "vesklayouts.h"

#include "filehelper.h"
#include "profilestore.h"
#include "progeneratorcommands.h"
#include "proiconconverter.h"
#include "proiconfield.h"
#include "prolinerules.h"
#include "prosettings.h"
#include "prosnippetcommands.h"
#include "proversionwriter.h"
#include "proviewer.h"
#include "rclinerules.h"
#include "veskhelper.h"
#include "veskmessagebox.h"
#include "vesktoast.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ProMainWidget::ProMainWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::ProMainWidget), m_versionWriter(this), m_snippets(this),
      m_generators(this)
{
    ui->setupUi(this);
    m_icon.reset(new ProIconField(this, ui->lineEdit_icon, ui->label_showIcon));
    // No caption is cut where the window is narrow: the form scrolls down instead.
    VeskLayouts::keepButtonCaptions(this);
    // The two fields beside their buttons keep room for a whole usual value, such as
    // "Copyright 2019 marlo".
    for (QLineEdit *edit : {ui->lineEdit_company, ui->lineEdit_copyRight})
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 20 + 16);
    // The remembered entries are often longer than their narrow choosers: the whole entry
    // shows as the chooser's tool tip.
    for (QComboBox *box : {ui->comboBox_companyModel, ui->comboBox_copyRightModel}) {
        connect(box, &QComboBox::currentTextChanged, box,
                [box](const QString &text) { box->setToolTip(text); });
        box->setToolTip(box->currentText());
    }
    m_viewer = new ProViewer(ui->textBrowser);
    setWindowTitle(
        tr("Qt Pro 文件配置 V%1 author by vesk.").arg(QCoreApplication::applicationVersion()));
    ui->comboBox_copyRightModel->addItem(
        tr("Copyright %1 telvio").arg(QDate::currentDate().year()));

    m_languages = ProLanguages::languageTable();
    m_languageCodes =
        ProLanguages::readLanguageCodes(QStringLiteral("://resource/Language code.txt"));

    for (const ProLanguages::LanguageItem &item : qAsConst(m_languages))
        ui->comboBox_language->addItem(item.name, item.id);
    ui->comboBox_language->setCurrentIndex(
        ui->comboBox_language->findText(QStringLiteral("Simplified Chinese")));

    ui->lineEdit_proFile->setReadOnly(true);
    ui->lineEdit_proFile->setDefalutAction();
    ui->lineEdit_proFile->setIsSetPathInLineEdit(true);
    ui->lineEdit_proFile->setPlaceholderText(tr("请选择*.pro文件"));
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
    if (!enabled) {
        m_viewer->clear();
        return;
    }
    proName();
    ProVersionInfo saved;
    bool useScript = false;
    if (ProSettings::readProject(projectSettingsPath(path), &saved, &useScript)) {
        // The language list keeps its own choice.
        ui->lineEdit_version->setText(saved.version);
        ui->lineEdit_icon->setText(saved.icon);
        updateIconPreview();
        ui->lineEdit_product->setText(saved.product);
        ui->lineEdit_company->setText(saved.company);
        ui->lineEdit_description->setText(saved.description);
        ui->lineEdit_copyRight->setText(saved.copyRight);
        ui->checkBox_usedRCFile->setChecked(useScript);
    }
    showFileText(path);
    if (changed)
        emit filePathChangedSig(path);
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
    return path;
}

QString ProMainWidget::unreadableText(const QString &path, const QString &why)
{
    return tr("无法读取文件：%1（%2），不会写入该文件").arg(QDir::toNativeSeparators(path), why);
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

QString ProMainWidget::baseProjectName(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString suffix = info.suffix();
    // Only the last suffix goes, so "my.project.pro" stays "my.project".
    if (suffix.isEmpty())
        return name;
    return name.left(name.size() - suffix.size() - 1);
}

QString ProMainWidget::proName()
{
    const QString path = ui->lineEdit_proFile->text();
    if (path.isEmpty())
        return QString();
    proDir();
    const QString name = baseProjectName(path);
    setProperty("proName", name);
    return name;
}

QStringList ProMainWidget::setProItem(const QString &key, const QStringList &lines,
                                      const ItemOptions &options)
{
    return ProLineRules::setProItem(key, lines, options);
}

QStringList ProMainWidget::setRcItem(const QString &key, const QStringList &lines,
                                     const ItemOptions &options)
{
    return RcLineRules::setRcItem(key, lines, options);
}

QString ProMainWidget::readProValue(const QString &path, const QString &key)
{
    return ProLineRules::readProValue(FileHelper::readFileTextList(path), key);
}

QString ProMainWidget::targetFileName(const QString &path)
{
    return ProLineRules::targetFileName(FileHelper::readFileTextList(path));
}

QStringList ProMainWidget::projectInfoHeader()
{
    return ProLineRules::projectInfoHeader();
}

QStringList ProMainWidget::insertProjectInfoHeader(const QString &key, const QStringList &lines)
{
    return ProLineRules::insertProjectInfoHeader(key, lines);
}

QStringList ProMainWidget::insertLineNear(const QString &line, const QString &anchor1,
                                          const QString &anchor2, const QStringList &lines)
{
    return ProLineRules::insertLineNear(line, anchor1, anchor2, lines);
}

QStringList ProMainWidget::readProLines(const QString &path)
{
    return m_files.read(path);
}

bool ProMainWidget::writeProFile(const QString &path, const QStringList &lines, bool showResult)
{
    if (!m_files.write(path, lines)) {
        if (showResult)
            VeskMessageBox::critical(this, tr("结果"), tr("写入失败"));
        return false;
    }
    // The viewer shows what was just written, without reading the file again. A script the
    // resource route writes first is not shown: the project follows, and its changed lines
    // are what the viewer marks.
    if (path == filePath() || path == m_viewer->shownPath() || m_viewer->shownPath().isEmpty())
        m_viewer->showLines(path, ProLineRules::displayLines(lines));
    if (showResult)
        VeskMessageBox::information(this, tr("结果"), tr("写入完成"));
    return true;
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
    ui->textBrowser->setPlaceholderText(QString());
    m_viewer->showLines(path, ProLineRules::displayLines(FileHelper::readFileTextList(path)));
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
    const QString proPath = checkedProFile();
    if (proPath.isEmpty())
        return;
    const VersionInfo info = versionInfo();
    saveProjectSettings(projectSettingsPath(proPath), info);
    if (ui->checkBox_usedRCFile->isChecked())
        m_versionWriter.writeScript(proPath, info);
    else
        m_versionWriter.writeVariables(proPath, info);
}

bool ProMainWidget::writeRcFile(const QString &proPath, const VersionInfo &info)
{
    return m_versionWriter.writeScript(proPath, info);
}

QByteArray ProMainWidget::fileCodec(const QString &path) const
{
    return m_files.codec(path);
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

void ProMainWidget::enterEvent(QEvent *event)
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
    m_snippets.addConfigValue();
}

void ProMainWidget::on_pushButton_setSourceCode_clicked()
{
    m_snippets.setSourceEncoding();
}

void ProMainWidget::on_pushButton_copyFile_clicked()
{
    m_snippets.addCopyFiles();
}

void ProMainWidget::on_pushButton_compilePath_clicked()
{
    m_snippets.setBuildFolders();
}

void ProMainWidget::on_pushButton_modifyTemplate_clicked()
{
    m_snippets.setTemplate();
}

void ProMainWidget::on_pushButton_addTranslationFile_clicked()
{
    m_snippets.addTranslationFile();
}

void ProMainWidget::on_pushButton_addDebugRelease_clicked()
{
    m_snippets.addDebugRelease();
}

void ProMainWidget::on_pushButton_32Or64_clicked()
{
    m_snippets.addArchCheck();
}

void ProMainWidget::on_pushButton_libAddD_clicked()
{
    m_snippets.addLibDebugSuffix();
}

void ProMainWidget::on_pushButton_vsVersion_clicked()
{
    m_snippets.addCompilerVersion();
}

void ProMainWidget::on_pushButton_addAdmin_clicked()
{
    m_snippets.addAdminRights();
}

void ProMainWidget::on_pushButton_linkBefore_clicked()
{
    m_snippets.addPreLink();
}

void ProMainWidget::on_pushButton_linkAfter_clicked()
{
    m_snippets.addPostLink();
}

void ProMainWidget::on_pushButton_addResourceFile_clicked()
{
    m_generators.addResourceFile();
}

void ProMainWidget::on_pushButton_genDirToPri_clicked()
{
    m_generators.folderToPri();
}

void ProMainWidget::on_pushButton_headerGenOneFile_clicked()
{
    m_generators.folderHeader();
}
