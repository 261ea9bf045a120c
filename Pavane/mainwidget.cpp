#include "mainwidget.h"
#include "ui_mainwidget.h"

#include "filehelper.h"
#include "installpath.h"
#include "platform.h"
#include "qglobalpath.h"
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

void scanFolder(const QString &folder, QStringList &files, qint64 &total, QSet<QString> &seen)
{
    // A symbolic link back into the package must not make the scan endless.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    seen.insert(canonical);
    const QString installer = QStringLiteral("Pavane") + Platform::exeSuffix();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : entries) {
        if (info.isDir()) {
            scanFolder(info.filePath(), files, total, seen);
        } else if (info.isFile()) {
            if (info.fileName() == installer || info.fileName() == QLatin1String("install.dat"))
                continue;
            files << info.filePath();
            total += info.size();
        }
    }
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
    connect(ui->widget_readLicense, &CheckBoxWidget::checkedChanged, ui->pushButton_setup,
            &QPushButton::setEnabled);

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

    FilePathWidget *pathWidget = ui->lineEdit_installPath;
    pathWidget->setGetDirectoryParam(tr("选择安装路径"), m_installData.installPath);
    pathWidget->setDefalutAction();
    pathWidget->setIsSetPathInLineEdit(true);
    pathWidget->setPlaceholderText(tr("选择安装路径"));
    pathWidget->setText(m_installData.installPath);
    connect(pathWidget, &FilePathWidget::selectedFinishSig, this,
            &MainWidget::installPathSelectedFinishSlot);
    connect(pathWidget->lineEdit(), &QLineEdit::returnPressed, this,
            &MainWidget::installPathSelectedFinishSlot);
    connect(pathWidget->lineEdit(), &QLineEdit::textChanged, this,
            &MainWidget::installPathSelectedFinishSlot);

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
    QSet<QString> seen;
    scanFolder(folder, files, total, seen);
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
    if (QFileInfo::exists(path))
        InstallerInfoData::LoadInstallData(path, m_installData);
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
    setCloseEnabled(false);
    // The finish page shows while the last steps still run (the pauses process input), so
    // the program cannot be started before they are done.
    ui->pushButton_run->setEnabled(false);
    ui->stackedWidget->setMaximumHeight(kHomeHeight);
    ui->stackedWidget->setCurrentWidget(ui->page_setup);
    install();
}

void MainWidget::installPathSelectedFinishSlot()
{
    const QString text = ui->lineEdit_installPath->text();
    const InstallPath::Result result = InstallPath::normalize(text, m_installData.appName);
    if (result.status != InstallPath::Ok) {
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
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const int answer = VeskMessageBox::questionText(
            nullptr, tr("安装路径警告"), tr("该安装路径不为空，可能安装存在问题，该如何处理？"),
            {tr("重新选择"), tr("覆盖安装"), tr("清空安装")}, 0, true);
        if (answer == 0) {
            ui->lineEdit_installPath->selectPathSlot();
            // A new folder was chosen: its own run of this slot has checked it already.
            if (m_installData.installPath != p)
                return;
        } else if (answer == 2) {
            // Emptying a folder that holds the package would delete what is being installed.
            const QString folder = QDir::cleanPath(p) + QLatin1Char('/');
            if ((m_appDir + QLatin1Char('/')).startsWith(folder))
                VeskMessageBox::critical(nullptr, tr("安装路径错误"),
                                         tr("该安装路径包含安装包本身，无法清空！"), true,
                                         QMessageBox::Ok, QMessageBox::NoButton);
            else
                QGlobalPath::RemoveQDir(p);
        }
    }
    refreshSpaceText(m_installData.installPath);
}

void MainWidget::refreshSpaceText(const QString &path)
{
    ui->label_needSpace->setText(VeskHelper::FileSizeToText(m_totalSize, 2, true));
    const quint64 free = getInstallPathSpace(path);
    if (free < quint64(m_totalSize)) {
        ui->pushButton_setup->setEnabled(false);
        VeskMessageBox::critical(nullptr, tr("安装路径错误"), tr("安装路径空间不足,无法安装！"),
                                 true, QMessageBox::Ok, QMessageBox::NoButton);
        ui->label_totalSpace->setText(QStringLiteral("nan"));
    } else {
        ui->pushButton_setup->setEnabled(ui->widget_readLicense->isChecked());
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
        if (sourceInfo.exists()) {
            // Installing over the package itself: the file is already in place.
            const bool samePlace =
                sourceInfo.canonicalFilePath() == QFileInfo(target).canonicalFilePath();
            if (!samePlace && !QGlobalPath::CopyOneFileNoSync(source, target)) {
                copyFailed(target);
                return;
            }
            m_installedFiles << target;
        }
        ++m_copiedCount;
        ui->widget_progressBar->setValue(m_copiedCount * 100 / m_fileCount);
        if (sourceInfo.exists())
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
