#include "mainwidget.h"
#include "ui_mainwidget.h"

#include "filehelper.h"
#include "foldertree.h"
#include "installpath.h"
#include "platform.h"
#include "qglobalpath.h"
#include "recordedremoval.h"
#include "roundedwidget.h"
#include "veskhelper.h"
#include "veskmessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTextCursor>
#include <limits>

namespace {

MainWidget::FreeSpaceFunction &freeSpaceFunction()
{
    static MainWidget::FreeSpaceFunction function;
    return function;
}

const char kFrameName[] = "MainWidget";
const int kHomeHeight = 260;
const int kLicenseHeight = 1260;

void scanFolder(const QString &folder, QStringList &files, qint64 &total)
{
    const QString installer = QStringLiteral("Pavane") + Platform::exeSuffix();
    // System lists dangling links too; pipes, sockets and devices are then passed over.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        const bool reserved =
            info.fileName() == installer || info.fileName() == QLatin1String("install.dat");
        if (info.isSymLink()) {
            // Installed as a link, like cp -a: never followed into what it names.
            if (!reserved)
                files << info.filePath();
        } else if (info.isDir()) {
            scanFolder(info.filePath(), files, total);
        } else if (info.isFile() && !reserved) {
            files << info.filePath();
            total += info.size();
        }
    }
}

// A few entries of a long list, relative to folder, for a message.
QString shortList(const QStringList &paths, const QString &folder)
{
    const int shown = 10;
    QStringList lines;
    for (int i = 0; i < paths.size() && i < shown; ++i)
        lines << QDir(folder).relativeFilePath(paths.at(i));
    if (paths.size() > shown)
        lines << QCoreApplication::translate("MainWidget", "……共 %1 项").arg(paths.size());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

MainWidget::MainWidget(QWidget *parent, const QString &appDir)
    : QWidget(parent), ui(new Ui::MainWidget)
{
    m_appDir = QDir::cleanPath(appDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                                : QFileInfo(appDir).absoluteFilePath());
    ui->setupUi(this);
    readInstallInfo();

    ui->stackedWidget->setCurrentWidget(ui->page_home);
    ui->stackedWidget->setMaximumHeight(kHomeHeight);

    ui->widget_readLicense->setChecked(false);
    ui->widget_readLicense->setText(tr("我已阅读并同意"));
    // The licence alone never makes an invalid package or path installable.
    connect(ui->widget_readLicense, &CheckBoxWidget::checkedChanged, this, [this](bool checked) {
        ui->pushButton_setup->setEnabled(checked && m_packageProblem.isEmpty() && m_pathValid);
    });

    m_frame = RoundedWidget::Create(this, tr("安装 - %1").arg(m_installData.displayName), true,
                                    1, true);
    connect(m_frame, &RoundedWidget::closeSig, this, &MainWidget::quit);
    RoundedWidget::SaveRWidget(QLatin1String(kFrameName), m_frame);
    m_frame->adjustSize();
    m_frame->resize(800, 500);
    m_frame->setShowInCenter();

    ui->pushButton_setup->setFixedSize(220, 60);
    ui->pushButton_setup->setEnabled(false);
    ui->widget_deskLink->setChecked(true);
    ui->widget_deskLink->setText(tr("添加桌面快捷方式"));
    ui->widget_setupLink->setChecked(true);
    ui->widget_setupLink->setText(tr("添加到开始菜单"));
    ui->widget_taskBarLink->setChecked(false);
    ui->widget_taskBarLink->setText(tr("添加到任务栏"));
    if (!VeskHelper::CanCreateTaskBarShortCut()) {
        ui->widget_taskBarLink->setEnabled(false);
        ui->widget_taskBarLink->setToolTip(tr("此系统的桌面没有任务栏快捷方式，无法添加到任务栏"));
    }

    FilePathWidget *pathWidget = ui->lineEdit_installPath;
    pathWidget->setGetDirectoryParam(tr("选择安装路径"), m_installData.installPath);
    pathWidget->setDefalutAction();
    pathWidget->setIsSetPathInLineEdit(true);
    pathWidget->setPlaceholderText(tr("选择安装路径"));
    pathWidget->setText(m_installData.installPath);
    connect(pathWidget, &FilePathWidget::selectedFinishSig, this,
            &MainWidget::installPathSelectedFinishSlot);
    // The folder name is appended once editing ends (Return or focus leaving the field), so
    // a path can be typed; each key only checks whether the text can be used.
    connect(pathWidget->lineEdit(), &QLineEdit::editingFinished, this,
            &MainWidget::installPathSelectedFinishSlot);
    connect(pathWidget->lineEdit(), &QLineEdit::textChanged, this,
            &MainWidget::installPathEditedSlot);

    const QString license = m_installData.licenseFile.isEmpty()
                                ? QString()
                                : FileHelper::readFileDataText(m_installData.licenseFile);
    if (!license.isEmpty()) {
        // The licence is plain text; shown as such so that "<...>" in it stays visible.
        ui->textBrowser_license->setPlainText(license);
    } else {
        ui->widget_readLicense->setChecked(true);
        ui->widget_readLicense->hide();
        ui->label_setupLicense->hide();
    }

    ui->pushButton_return->setFixedSize(100, 36);
    ui->widget_progressBar->setFixedHeight(18);
    ui->widget_progressBar->setValue(0);
    ui->widget_progressBar->setTextVisible(false);
    ui->label_progress->setText(tr("正在安装 %1%").arg(0));
    connect(ui->widget_progressBar, &ProgressBarWidget::valueChanged, this, [this](int v) {
        ui->label_progress->setText(tr("正在安装 %1%").arg(v));
        if (v == 100)
            ui->stackedWidget->setCurrentWidget(ui->page_finish);
    });
    ui->textBrowser_setupInfo->hide();
    ui->pushButton_detail->setFixedSize(100, 36);

    m_totalSize = 0;
    m_sourceFiles = listFiles(m_appDir, &m_totalSize);
    if (m_packageProblem.isEmpty()) {
        QStringList outward;
        for (const QString &file : qAsConst(m_sourceFiles)) {
            if (QFileInfo(file).isSymLink() && !FolderTree::linkStaysInside(m_appDir, file))
                outward << QDir(m_appDir).relativeFilePath(file) + QStringLiteral(" -> ")
                               + QFile::symLinkTarget(file);
        }
        if (!outward.isEmpty())
            m_packageProblem = tr("安装包中有指向安装包之外的链接，无法安装：%1")
                                   .arg(outward.join(QStringLiteral("，")));
    }
    auto *problem = new QLabel(m_packageProblem, ui->page_home);
    problem->setObjectName(QStringLiteral("label_packageProblem"));
    problem->setWordWrap(true);
    problem->setAlignment(Qt::AlignCenter);
    problem->setStyleSheet(QStringLiteral("color:#d03030;"));
    problem->setVisible(!m_packageProblem.isEmpty());
    ui->verticalLayout_home->insertWidget(1, problem);

    installPathSelectedFinishSlot();

    ui->label_finishText->setText(tr("%1安装成功，赶快体验吧！").arg(m_installData.displayName));
    ui->label_finishText->setStyleSheet(QStringLiteral("font-size:20px;"));
    ui->pushButton_run->setFixedSize(220, 60);
    const QString primary = QStringLiteral(
        "QPushButton{background:#2f6fd6;color:white;border:none;border-radius:8px;}"
        "QPushButton:hover{background:#3b7fe6;}QPushButton:pressed{background:#275fb8;}"
        "QPushButton:disabled{background:#b4c6e6;color:#f2f5fb;}");
    ui->pushButton_setup->setStyleSheet(primary);
    ui->pushButton_run->setStyleSheet(primary);
    setupLogo();
}

MainWidget::~MainWidget()
{
    delete ui;
}

void MainWidget::setFreeSpaceFunction(const FreeSpaceFunction &function)
{
    freeSpaceFunction() = function;
}

void MainWidget::showWindow()
{
    if (m_frame) {
        m_frame->show();
        m_frame->raise();
        m_frame->activateWindow();
    } else {
        show();
    }
}

QString MainWidget::mainProgramPath() const
{
    return m_installData.installPath + QLatin1Char('/') + m_installData.appName
           + Platform::exeSuffix();
}

QStringList MainWidget::listFiles(const QString &folder, qint64 *totalSize)
{
    QStringList files;
    qint64 total = 0;
    scanFolder(folder, files, total);
    if (totalSize)
        *totalSize += total;
    return files;
}

void MainWidget::setupLogo()
{
    QWidget *logo = ui->widget_logo;
    logo->setAttribute(Qt::WA_StyledBackground, true);
    logo->setStyleSheet(QStringLiteral(
        "#widget_logo{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #2f6fd6,"
        "stop:1 #5aa0f2);}"
        "#widget_logo QLabel{color:white;background:transparent;}"));
    auto *layout = new QHBoxLayout(logo);
    layout->setContentsMargins(40, 16, 40, 16);
    layout->setSpacing(16);
    layout->addStretch(1);
    auto *icon = new QLabel(logo);
    icon->setObjectName(QStringLiteral("label_logoIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/resource/image/app.ico")).pixmap(72, 72));
    layout->addWidget(icon);
    auto *name = new QLabel(m_installData.displayName, logo);
    name->setObjectName(QStringLiteral("label_logoText"));
    name->setStyleSheet(QStringLiteral("font-size:30px;font-weight:bold;"));
    layout->addWidget(name);
    layout->addStretch(1);
}

void MainWidget::readInstallInfo()
{
    const QString path = m_appDir + QStringLiteral("/install.dat");
    QString error;
    if (!QFileInfo::exists(path))
        m_packageProblem = tr("安装包信息无效：找不到 install.dat，无法安装。");
    else if (!InstallerInfoData::LoadInstallData(path, m_installData, &error))
        m_packageProblem = tr("安装包信息无效：install.dat 无法读取或内容有误，无法安装。");
}

void MainWidget::quit()
{
    RoundedWidget::CloseRWidget(QLatin1String(kFrameName), true);
}

void MainWidget::on_label_setupLicense_linkActivated(const QString &)
{
    ui->widget_logo->hide();
    ui->stackedWidget->setMaximumHeight(kLicenseHeight);
    ui->textBrowser_license->verticalScrollBar()->setValue(0);
    ui->textBrowser_license->moveCursor(QTextCursor::Start);
    ui->stackedWidget->setCurrentWidget(ui->page_license);
}

void MainWidget::on_pushButton_setup_clicked()
{
    // Install into what the field shows: a path still being edited is taken (and checked)
    // now, and one that cannot be used stops here.
    installPathSelectedFinishSlot();
    const QString shown = ui->lineEdit_installPath->text();
    if (!m_packageProblem.isEmpty() || !ui->pushButton_setup->isEnabled())
        return;
    if (!m_pathValid || shown != m_installData.installPath) {
        ui->pushButton_setup->setEnabled(false);
        VeskMessageBox::critical(nullptr, tr("安装路径错误"), tr("无法使用该安装路径：%1").arg(shown),
                                 true, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    setCloseEnabled(false);
    // The finish page shows while the last steps still run (the pauses process input), so
    // the program cannot be started before they are done.
    ui->pushButton_run->setEnabled(false);
    ui->stackedWidget->setMaximumHeight(kHomeHeight);
    ui->stackedWidget->setCurrentWidget(ui->page_setup);
    install();
}

void MainWidget::installPathEditedSlot(const QString &text)
{
    m_pathValid = InstallPath::normalize(text, m_installData.appName).status == InstallPath::Ok;
    if (!m_pathValid)
        ui->pushButton_setup->setEnabled(false);
    else if (!ui->pushButton_setup->isEnabled())
        updateSetupButton(m_spaceOk);
}

void MainWidget::updateSetupButton(bool spaceOk)
{
    ui->pushButton_setup->setEnabled(m_packageProblem.isEmpty() && m_pathValid && spaceOk
                                     && ui->widget_readLicense->isChecked());
}

void MainWidget::installPathSelectedFinishSlot()
{
    const QString text = ui->lineEdit_installPath->text();
    const InstallPath::Result result = InstallPath::normalize(text, m_installData.appName);
    m_pathValid = result.status == InstallPath::Ok;
    if (!m_pathValid) {
        ui->pushButton_setup->setEnabled(false);
        return;
    }
    const QString p = result.path;
    if (p == m_installData.installPath) {
        // Same target as before: only the field is brought back to it (no new checks).
        if (ui->lineEdit_installPath->text() != p)
            ui->lineEdit_installPath->setText(p);
        return;
    }
    m_installData.installPath = p;
    ui->lineEdit_installPath->setText(p);

    const QDir dir(p);
    if (m_packageProblem.isEmpty() && dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                     | QDir::System)) {
        for (;;) {
            const int answer = VeskMessageBox::questionText(
                nullptr, tr("安装路径警告"),
                tr("安装路径 %1 不为空，可能安装存在问题，该如何处理？").arg(p),
                {tr("重新选择"), tr("覆盖安装"), tr("清空安装")}, 0, true);
            if (answer == 0) {
                ui->lineEdit_installPath->selectPathSlot();
                // A new folder was chosen: its own run of this slot has checked it already.
                if (m_installData.installPath != p)
                    return;
            } else if (answer == 2 && !cleanInstallFolder(p)) {
                continue;  // refused: the folder is untouched, ask again
            }
            break;
        }
    }
    refreshSpaceText(m_installData.installPath);
}

bool MainWidget::cleanInstallFolder(const QString &folder)
{
    auto refuse = [](const QString &text) {
        VeskMessageBox::critical(nullptr, tr("无法清空安装"), text, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return false;
    };
    if (!RecordedRemoval::refusal(folder).isEmpty())
        return refuse(tr("不能清空 %1：它是主目录、根目录或包含主目录的文件夹。其中的文件全部保留，"
                         "可以选择覆盖安装。").arg(folder));
    if (FolderTree::isInside(m_appDir, folder))
        return refuse(tr("不能清空 %1：其中包含安装包本身。其中的文件全部保留。").arg(folder));
    // Only what an earlier installation of this application recorded may go.
    const QString recordFile = folder + QStringLiteral("/uninstall.dat");
    InstallerInfoData::UninstallData record;
    if (!QFileInfo(recordFile).isFile()
        || !InstallerInfoData::LoadUninstallData(recordFile, record)
        || record.appName != m_installData.appName)
        return refuse(tr("不能清空 %1：其中没有 %2 此前安装的记录（uninstall.dat），无法确定哪些"
                         "文件属于此前的安装。其中的文件全部保留，可以选择覆盖安装。")
                          .arg(folder, m_installData.appName));
    const QStringList unlisted = RecordedRemoval::unlistedEntries(folder, record, recordFile);
    if (!unlisted.isEmpty())
        return refuse(tr("不能清空 %1：其中有不属于此前安装的文件，清空安装不会删除它们。以下文件将"
                         "保留，可以选择覆盖安装：\n%2").arg(folder, shortList(unlisted, folder)));
    RecordedRemoval::Outcome outcome;
    if (!RecordedRemoval::removeListed(folder, record, recordFile, &outcome))
        VeskMessageBox::critical(nullptr, tr("清空安装失败"),
                                 tr("%1 中以下文件无法删除，已保留：\n%2")
                                     .arg(folder, outcome.failed.join(QLatin1Char('\n'))),
                                 true, QMessageBox::Ok, QMessageBox::NoButton);
    return true;
}

void MainWidget::refreshSpaceText(const QString &path)
{
    ui->label_needSpace->setText(VeskHelper::FileSizeToText(m_totalSize, 2, true));
    const quint64 free = getInstallPathSpace(path);
    m_spaceOk = free >= quint64(m_totalSize);
    if (!m_spaceOk) {
        ui->pushButton_setup->setEnabled(false);
        VeskMessageBox::critical(nullptr, tr("安装路径错误"), tr("安装路径空间不足,无法安装！"),
                                 true, QMessageBox::Ok, QMessageBox::NoButton);
        ui->label_totalSpace->setText(QStringLiteral("nan"));
    } else {
        updateSetupButton(true);
        ui->label_totalSpace->setText(VeskHelper::FileSizeToText(qint64(qMin<quint64>(
                                          free, quint64(std::numeric_limits<qint64>::max()))),
                                      2, true));
    }
}

quint64 MainWidget::getInstallPathSpace(const QString &path)
{
    QString location = path;
    location.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
    if (freeSpaceFunction())
        return freeSpaceFunction()(location);
    // The volume of the nearest folder that exists (the target is usually not created yet).
    return quint64(qMax<qint64>(0, Platform::freeSpace(location)));
}

void MainWidget::on_pushButton_return_clicked()
{
    ui->widget_logo->show();
    ui->stackedWidget->setMaximumHeight(kHomeHeight);
    ui->stackedWidget->setCurrentWidget(ui->page_home);
}

void MainWidget::on_pushButton_detail_clicked(bool checked)
{
    ui->textBrowser_setupInfo->setVisible(checked);
}

void MainWidget::setCloseEnabled(bool enabled)
{
    if (RoundedWidget *frame = RoundedWidget::GetRWidget(QLatin1String(kFrameName)))
        frame->setCloseButtonEnabled(enabled);
}

void MainWidget::appendLog(const QString &line)
{
    ui->textBrowser_setupInfo->append(line.toHtmlEscaped());
}

void MainWidget::copyFailed(const QString &target)
{
    appendLog(tr("安装：%1 失败").arg(target));
    setCloseEnabled(true);
    VeskMessageBox::critical(nullptr, tr("安装失败"), tr("无法拷贝文件到安装路径下！"), true,
                             QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWidget::install()
{
    const QString installPath = m_installData.installPath;
    if (!QGlobalPath::MakePath(installPath)) {
        setCloseEnabled(true);
        VeskMessageBox::critical(nullptr, tr("安装失败"), tr("无法创建安装路径！"), true,
                                 QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    m_copiedCount = 0;
    m_fileCount = m_sourceFiles.size();
    m_installedFiles.clear();
    if (m_fileCount == 0) {
        ui->widget_progressBar->setValue(100);
        installedTodo();
        return;
    }
    for (const QString &source : qAsConst(m_sourceFiles)) {
        // Sources were listed under appDir, so only that leading part is exchanged.
        const QString relative = source.mid(m_appDir.size());
        const QString folder = installPath + QFileInfo(relative).path();
        const QString target = installPath + relative;
        if (!QGlobalPath::MakePath(QDir::cleanPath(folder))) {
            copyFailed(target);
            return;
        }
        const QFileInfo sourceInfo(source);
        const bool present = sourceInfo.exists() || sourceInfo.isSymLink();
        if (present) {
            // A link that leaves the package (made after the window opened) is never copied.
            if (sourceInfo.isSymLink() && !FolderTree::linkStaysInside(m_appDir, source)) {
                copyFailed(target);
                return;
            }
            // Installing over the package itself: the entry is already in place.
            const QFileInfo targetInfo(target);
            const bool samePlace =
                QDir::cleanPath(source) == QDir::cleanPath(target)
                || (!sourceInfo.isSymLink() && !targetInfo.isSymLink()
                    && !sourceInfo.canonicalFilePath().isEmpty()
                    && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath());
            if (!samePlace && !FolderTree::copyEntry(source, target)) {
                copyFailed(target);
                return;
            }
            m_installedFiles << target;
        }
        ++m_copiedCount;
        ui->widget_progressBar->setValue(m_copiedCount * 100 / m_fileCount);
        if (present)
            appendLog(tr("安装：%1 成功").arg(target));
        else
            appendLog(tr("安装：%1 跳过，源文件已不存在").arg(target));
        VeskHelper::Sleep(10);
    }
    ui->widget_progressBar->setValue(100);
    installedTodo();
}

void MainWidget::installedTodo()
{
    const QString installPath = m_installData.installPath;
    const QString exe = mainProgramPath();
    InstallerInfoData::UninstallData u;
    u.appName = m_installData.appName;
    u.displayName = m_installData.displayName;
    u.installPath = installPath;
    u.installedFiles = m_installedFiles;

    const QString &name = m_installData.displayName;
    if (ui->widget_deskLink->isChecked()) {
        const QPair<bool, QString> r = VeskHelper::CreateShortCut(name, exe, true);
        if (r.first)
            u.desktopShortcut = r.second;
        else
            VeskMessageBox::critical(nullptr, tr("错误"), tr("创建桌面快捷方式失败！"), true,
                                     QMessageBox::Ok, QMessageBox::NoButton);
    }
    if (ui->widget_setupLink->isChecked()) {
        const QPair<bool, QString> r = VeskHelper::CreateStartMenuPath(name, exe, true);
        if (r.first)
            u.startMenuShortcut = r.second;
        else
            VeskMessageBox::critical(nullptr, tr("错误"), tr("创建开始菜单快捷方式失败！"), true,
                                     QMessageBox::Ok, QMessageBox::NoButton);
    }
    if (ui->widget_taskBarLink->isChecked()) {
        const QPair<bool, QString> r = VeskHelper::CreateTaskBarShortCut(name, exe, true);
        if (r.first)
            u.taskBarShortcut = r.second;
        else
            VeskMessageBox::critical(nullptr, tr("错误"), tr("创建任务栏快捷方式失败！"), true,
                                     QMessageBox::Ok, QMessageBox::NoButton);
    }
    if (!InstallerInfoData::SaveUninstallData(installPath + QStringLiteral("/uninstall.dat"), u))
        VeskMessageBox::critical(nullptr, tr("错误"), tr("创建卸载数据失败！"), true,
                                 QMessageBox::Ok, QMessageBox::NoButton);

    InstallerInfoData::UnstallRegConfig c;
    c.exePath = exe;
    c.displayName = m_installData.displayName;
    c.regText1 = m_installData.regText1;
    c.regText3 = m_installData.regText3;
    c.installPath = installPath;
    c.regText2 = m_installData.regText2;
    c.uninstallPath = installPath + QStringLiteral("/uninstall") + Platform::exeSuffix();
    c.sizeKB = qint32(qMin<qint64>(m_totalSize / 1024, std::numeric_limits<qint32>::max()));
    InstallerInfoData::WriteUnstallRegConfig(m_installData.appName, c);

    setCloseEnabled(true);
    ui->pushButton_run->setEnabled(true);
}

void MainWidget::on_pushButton_run_clicked()
{
    const QString exe = mainProgramPath();
    QStringList args;
    if (!m_installData.runArgument.isEmpty())
        args << m_installData.runArgument;
    if (QProcess::startDetached(exe, args)) {
        RoundedWidget::CloseRWidget(QLatin1String(kFrameName), true);
        QCoreApplication::quit();
        return;
    }
    VeskMessageBox::critical(nullptr, tr("运行程序错误"), tr("无法执行该程序，请手动执行。"), true,
                             QMessageBox::Ok, QMessageBox::NoButton);
}
