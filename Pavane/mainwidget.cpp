#include "mainwidget.h"
#include "ui_mainwidget.h"
#include "veskcolors.h"

#include "filepathwidget.h"
#include "focusring.h"
#include "installpath.h"
#include "packageinstall.h"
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
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <limits>

namespace Pavane
{

namespace
{

const char kFrameName[] = "MainWidget";
const int kHomeHeight = 260;
const int kLicenseHeight = 1260;
// Milliseconds between two updates of the log while files are copied.
const int kLogInterval = 100;
// The pause after each installed file, and the least time waited at once: about a frame of
// the screen while the progress moves or the log shows, so the window wakes no more often than
// it can show, else the log's interval.
const int kPauseMs = 10;
const int kFrameMs = 16;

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
        ui->pushButton_setup->setEnabled(checked && m_package.problem.isEmpty() && m_pathValid);
    });

    m_frame =
        RoundedWidget::Create(this, tr("安装 - %1").arg(m_package.data.displayName), true, 1, true);
    connect(m_frame, &RoundedWidget::closeSig, this, &MainWidget::quit);
    RoundedWidget::SaveRWidget(QLatin1String(kFrameName), m_frame);
    m_frame->adjustSize();
    m_frame->resize(800, 500);
    m_frame->setShowInCenter();

    fixButtonSize(ui->pushButton_setup, QSize(220, 60));
    ui->pushButton_setup->setEnabled(false);
    ui->widget_deskLink->setChecked(true);
    ui->widget_deskLink->setText(tr("添加桌面快捷方式"));
    ui->widget_setupLink->setChecked(true);
    ui->widget_setupLink->setText(tr("添加到应用程序菜单"));
    ui->widget_taskBarLink->setChecked(false);
    ui->widget_taskBarLink->setText(tr("添加到任务栏"));
    // A desktop without taskbar shortcuts gets no box it could never use.
    if (!VeskHelper::CanCreateTaskBarShortCut()) {
        ui->widget_taskBarLink->setEnabled(false);
        ui->widget_taskBarLink->hide();
    }

    FilePathWidget *pathWidget = ui->lineEdit_installPath;
    pathWidget->setGetDirectoryParam(tr("选择安装路径"), m_package.data.installPath);
    pathWidget->setDefalutAction();
    pathWidget->setIsSetPathInLineEdit(true);
    pathWidget->setPlaceholderText(tr("选择安装路径"));
    pathWidget->setText(m_package.data.installPath);
    connect(pathWidget, &FilePathWidget::selectedFinishSig, this,
            &MainWidget::installPathSelectedFinishSlot);
    // The folder name is appended once editing ends (Return or focus leaving the field), so
    // a path can be typed; each key only checks whether the text can be used.
    connect(pathWidget->lineEdit(), &QLineEdit::editingFinished, this,
            &MainWidget::installPathSelectedFinishSlot);
    connect(pathWidget->lineEdit(), &QLineEdit::textChanged, this,
            &MainWidget::installPathEditedSlot);

    const QString license = m_package.licence;
    if (!license.isEmpty()) {
        // The licence is plain text; shown as such so that "<...>" in it stays visible.
        ui->textBrowser_license->setPlainText(license);
    } else {
        ui->widget_readLicense->setChecked(true);
        ui->widget_readLicense->hide();
        ui->label_setupLicense->hide();
    }

    fixButtonSize(ui->pushButton_return, QSize(100, 36));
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
    // Filled by itself, the page is repainted alone as the progress moves, without the
    // frame's shadow beneath it.
    ui->page_setup->setAutoFillBackground(true);
    fixButtonSize(ui->pushButton_detail, QSize(100, 36));

    auto *problem = new QLabel(m_package.problem, ui->page_home);
    problem->setObjectName(QStringLiteral("label_packageProblem"));
    problem->setWordWrap(true);
    problem->setAlignment(Qt::AlignCenter);
    problem->setStyleSheet(VeskColors::textStyle(QColor(0xd0, 0x30, 0x30), this));
    problem->setVisible(!m_package.problem.isEmpty());
    ui->verticalLayout_home->insertWidget(1, problem);

    installPathSelectedFinishSlot();

    ui->label_finishText->setText(tr("%1安装成功，赶快体验吧！").arg(m_package.data.displayName));
    // Point sizes, so that the texts grow with the desktop's font and its dots per inch.
    ui->label_finishText->setStyleSheet(QStringLiteral("font-size:15pt;"));
    fixButtonSize(ui->pushButton_run, QSize(220, 60));
    const QString primary = QStringLiteral(
        "QPushButton{background:#2f6fd6;color:white;border:none;border-radius:8px;}"
        "QPushButton:hover{background:#3b7fe6;}QPushButton:pressed{background:#275fb8;}"
        // Without a border the style draws no focus: the focused button gets a white ring.
        "QPushButton:focus{border:3px solid white;}"
        "QPushButton:disabled{background:#b4c6e6;color:#f2f5fb;}");
    ui->pushButton_setup->setStyleSheet(primary);
    ui->pushButton_run->setStyleSheet(primary);
    setupLogo();
    setupKeyboard();
}

void MainWidget::fixButtonSize(QPushButton *button, const QSize &size)
{
    // The design's size, or more where the text needs it (a larger font, QT_FONT_DPI).
    const QSize hint = button->sizeHint();
    button->setFixedSize(qMax(size.width(), hint.width()), qMax(size.height(), hint.height()));
}

void MainWidget::setupKeyboard()
{
    // Return presses the focused button here too (outside a dialog Qt leaves that to Space).
    for (QPushButton *b :
         {ui->pushButton_setup, ui->pushButton_return, ui->pushButton_detail, ui->pushButton_run})
        b->setAutoDefault(true);
    // The licence link (a LinkLabel) is reached with one press of Tab and opened with Return,
    // as with the mouse.
    // Neither the link nor the read-only licence text shows the focus in the styles.
    FocusRing::attach(ui->label_setupLicense);
    FocusRing::attach(ui->textBrowser_license);
    // The link takes the palette's link colour, made readable on the window's background.
    const QColor link =
        VeskColors::readableOn(palette().color(QPalette::Link), palette().color(QPalette::Window));
    ui->label_setupLicense->setText(
        QStringLiteral("<a href=\":/resource/file/license.txt\"><span style=\"text-decoration: "
                       "underline; color:%1;\">%2</span></a>")
            .arg(link.name(), tr("软件许可协议")));
    // The field sits inside its chooser widget, out of reach of Qt's buddy lookup: named
    // after its label here.
    ui->label->setBuddy(ui->lineEdit_installPath->lineEdit());
    ui->lineEdit_installPath->lineEdit()->setAccessibleName(
        ui->label->text().remove(QChar(0xff1a)).remove(QLatin1Char(':')));
    // Tab follows the page from top to bottom, left to right.
    FilePathWidget *path = ui->lineEdit_installPath;
    const QList<QWidget *> order{ui->pushButton_setup,   ui->widget_readLicense,
                                 ui->label_setupLicense, path->lineEdit(),
                                 path->button(),         ui->widget_deskLink,
                                 ui->widget_setupLink,   ui->widget_taskBarLink};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

MainWidget::~MainWidget()
{
    delete ui;
}

void MainWidget::setFreeSpaceFunction(const FreeSpaceFunction &function)
{
    PackageInstall::setFreeSpaceFunction(function);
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
    return PackageInstall::mainProgramPath(m_package.data);
}

QStringList MainWidget::listFiles(const QString &folder, qint64 *totalSize)
{
    return PackageInstall::listFiles(folder, totalSize);
}

void MainWidget::setupLogo()
{
    QWidget *logo = ui->widget_logo;
    logo->setAttribute(Qt::WA_StyledBackground, true);
    logo->setStyleSheet(
        QStringLiteral("#widget_logo{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #1f4fa8,"
                       "stop:1 #2f6fd6);}"
                       "#widget_logo QLabel{color:white;background:transparent;}"));
    auto *layout = new QHBoxLayout(logo);
    layout->setContentsMargins(40, 16, 40, 16);
    layout->setSpacing(16);
    layout->addStretch(1);
    auto *icon = new QLabel(logo);
    icon->setObjectName(QStringLiteral("label_logoIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/resource/image/app.ico")).pixmap(72, 72));
    layout->addWidget(icon);
    auto *name = new QLabel(m_package.data.displayName, logo);
    name->setObjectName(QStringLiteral("label_logoText"));
    name->setStyleSheet(QStringLiteral("font-size:22pt;font-weight:bold;"));
    layout->addWidget(name);
    layout->addStretch(1);
}

void MainWidget::readInstallInfo()
{
    m_package = PackageInstall::readPackage(m_appDir);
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
    if (!m_package.problem.isEmpty() || !ui->pushButton_setup->isEnabled())
        return;
    if (!m_pathValid || shown != m_package.data.installPath) {
        ui->pushButton_setup->setEnabled(false);
        VeskMessageBox::critical(nullptr, tr("安装路径错误"),
                                 tr("无法使用该安装路径：%1").arg(shown), true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return;
    }
    if (m_cleanFirst == m_package.data.installPath && !cleanInstallFolder(m_cleanFirst))
        return;
    m_cleanFirst.clear();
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
    const InstallPath::Result result = InstallPath::normalize(
        InstallPath::expandHome(text, QDir::homePath()), m_package.data.appName);
    m_pathValid = result.status == InstallPath::Ok &&
                  PackageInstall::targetRefusal(m_package, result.path).isEmpty();
    if (!m_pathValid)
        ui->pushButton_setup->setEnabled(false);
    else if (!ui->pushButton_setup->isEnabled())
        updateSetupButton(m_spaceOk);
}

void MainWidget::updateSetupButton(bool spaceOk)
{
    ui->pushButton_setup->setEnabled(m_package.problem.isEmpty() && m_pathValid && spaceOk &&
                                     ui->widget_readLicense->isChecked());
}

void MainWidget::installPathSelectedFinishSlot()
{
    const QString text = ui->lineEdit_installPath->text();
    const InstallPath::Result result = InstallPath::normalize(
        InstallPath::expandHome(text, QDir::homePath()), m_package.data.appName);
    m_pathValid = result.status == InstallPath::Ok;
    if (!m_pathValid) {
        ui->pushButton_setup->setEnabled(false);
        return;
    }
    const QString p = result.path;
    const QString refused = PackageInstall::targetRefusal(m_package, p);
    if (!refused.isEmpty()) {
        m_pathValid = false;
        ui->pushButton_setup->setEnabled(false);
        if (p != m_refusedPath) {
            m_refusedPath = p;
            VeskMessageBox::critical(nullptr, tr("安装路径错误"), refused, true, QMessageBox::Ok,
                                     QMessageBox::NoButton);
        }
        return;
    }
    m_refusedPath.clear();
    if (p == m_package.data.installPath) {
        // Same target as before: only the field is brought back to it (no new checks).
        if (ui->lineEdit_installPath->text() != p)
            ui->lineEdit_installPath->setText(p);
        return;
    }
    const QString previous = m_package.data.installPath;
    m_package.data.installPath = p;
    m_cleanFirst.clear(); // a choice made for another folder
    ui->lineEdit_installPath->setText(p);

    if (m_package.problem.isEmpty() && PackageInstall::isNonEmptyFolder(p)) {
        for (;;) {
            const int answer = VeskMessageBox::questionText(
                nullptr, tr("安装路径警告"),
                tr("安装路径 %1 不为空，可能安装存在问题，该如何处理？").arg(p),
                {tr("重新选择"), tr("覆盖安装"), tr("清空安装")}, 0, true);
            if (answer < 0) {
                // Escape or the close button: no decision, so the folder is not taken; the
                // question comes again when it is chosen once more.
                m_package.data.installPath = previous;
                ui->lineEdit_installPath->setText(previous);
                return;
            }
            if (answer == 0) {
                ui->lineEdit_installPath->selectPathSlot();
                // A new folder was chosen: its own run of this slot has checked it already.
                if (m_package.data.installPath != p)
                    return;
            } else if (answer == 2) {
                // Only checked now; the earlier installation goes as the first step of
                // "一键安装", after the licence is accepted, as with --target.
                const PackageInstall::CleanResult check = PackageInstall::checkClean(m_package, p);
                if (check.status == PackageInstall::CleanResult::Refused) {
                    VeskMessageBox::critical(nullptr, tr("无法清空安装"), check.text, true,
                                             QMessageBox::Ok, QMessageBox::NoButton);
                    continue; // refused: the folder is untouched, ask again
                }
                m_cleanFirst = p;
            }
            break;
        }
    }
    refreshSpaceText(m_package.data.installPath);
}

bool MainWidget::cleanInstallFolder(const QString &folder)
{
    const PackageInstall::CleanResult r = PackageInstall::cleanFolder(m_package, folder);
    if (r.status == PackageInstall::CleanResult::Refused) {
        VeskMessageBox::critical(nullptr, tr("无法清空安装"), r.text, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return false;
    }
    if (r.status == PackageInstall::CleanResult::PartlyFailed) {
        // The earlier installation is only partly gone: its record and uninstaller stay, and
        // nothing is installed over it.
        VeskMessageBox::critical(nullptr, tr("清空安装失败"), r.text, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return false;
    }
    if (!r.text.isEmpty())
        appendLog(r.text);
    return true;
}

void MainWidget::refreshSpaceText(const QString &path)
{
    ui->label_needSpace->setText(VeskHelper::FileSizeToText(m_package.totalSize, 2, true));
    QString location = path;
    location.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
    const qint64 free = PackageInstall::freeSpace(location);
    if (free < 0) {
        // Nothing to check against: the copy itself says so if the disk fills up.
        m_spaceOk = true;
        updateSetupButton(true);
        ui->label_totalSpace->setText(tr("未知"));
        return;
    }
    m_spaceOk = free >= m_package.totalSize;
    ui->label_totalSpace->setText(VeskHelper::FileSizeToText(free, 2, true));
    if (!m_spaceOk) {
        ui->pushButton_setup->setEnabled(false);
        VeskMessageBox::critical(nullptr, tr("安装路径错误"), tr("安装路径空间不足,无法安装！"),
                                 true, QMessageBox::Ok, QMessageBox::NoButton);
    } else {
        updateSetupButton(true);
    }
}

quint64 MainWidget::getInstallPathSpace(const QString &path)
{
    QString location = path;
    location.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
    return quint64(qMax<qint64>(0, PackageInstall::freeSpace(location)));
}

void MainWidget::on_pushButton_return_clicked()
{
    ui->widget_logo->show();
    ui->stackedWidget->setMaximumHeight(kHomeHeight);
    ui->stackedWidget->setCurrentWidget(ui->page_home);
}

void MainWidget::on_pushButton_detail_clicked(bool checked)
{
    // The lines gathered while the log was hidden come in at once.
    if (checked)
        flushLog();
    ui->textBrowser_setupInfo->setVisible(checked);
}

void MainWidget::setCloseEnabled(bool enabled)
{
    if (RoundedWidget *frame = RoundedWidget::GetRWidget(QLatin1String(kFrameName)))
        frame->setCloseButtonEnabled(enabled);
}

void MainWidget::appendLog(const QString &line)
{
    m_pendingLog << line;
    flushLog();
}

void MainWidget::queueLog(const QString &line)
{
    // Shown a few times a second: the lines of many files go into one append. A hidden log
    // takes them when it is shown or the copy ends.
    m_pendingLog << line;
    if (m_pendingLog.size() == 1 && !ui->textBrowser_setupInfo->isHidden())
        QTimer::singleShot(kLogInterval, this, &MainWidget::flushLog);
}

void MainWidget::flushLog()
{
    if (m_pendingLog.isEmpty())
        return;
    // Plain text, one paragraph per line, in one insertion: a file name is never taken for
    // markup.
    QTextBrowser *browser = ui->textBrowser_setupInfo;
    QTextCursor cursor(browser->document());
    cursor.movePosition(QTextCursor::End);
    if (!browser->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(m_pendingLog.join(QLatin1Char('\n')));
    m_pendingLog.clear();
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
}

PackageInstall::Callbacks MainWidget::installCallbacks()
{
    PackageInstall::Callbacks callbacks;
    callbacks.progress = [this](int v) {
        // Most files leave the percentage as it was: then there is nothing new to show.
        if (v != ui->widget_progressBar->value())
            m_progressMoved = true;
        ui->widget_progressBar->setValue(v);
    };
    callbacks.log = [this](const QString &line) { queueLog(line); };
    callbacks.problem = [](const QString &text) {
        VeskMessageBox::critical(nullptr, tr("错误"), text, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
    };
    callbacks.pause = [this] { owePause(); };
    return callbacks;
}

void MainWidget::owePause()
{
    // The files' pauses add up and are waited out once they make a frame: the copy lasts as
    // long as its pauses say, and the window repaints between them. While nothing it shows
    // has changed, it waits longer at a time.
    m_pausesOwed += kPauseMs;
    const bool shows = m_progressMoved || !ui->textBrowser_setupInfo->isHidden();
    if (m_pausesOwed >= (shows ? kFrameMs : kLogInterval))
        waitPauses();
}

void MainWidget::waitPauses()
{
    if (m_pausesOwed <= 0)
        return;
    // The event loop sleeps until the timer: input and repaints are handled meanwhile, and
    // nothing runs while there are none. Not a nested exec(), which returns at once once the
    // application was asked to quit.
    bool over = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [&over] { over = true; });
    timer.start(m_pausesOwed);
    m_pausesOwed = 0;
    m_progressMoved = false;
    while (!over)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MainWidget::install()
{
    m_pausesOwed = 0;
    const PackageInstall::CopyResult r = PackageInstall::copyFiles(m_package, installCallbacks());
    waitPauses();
    flushLog();
    m_copied = r;
    if (r.status == PackageInstall::CopyResult::PathFailed) {
        setCloseEnabled(true);
        VeskMessageBox::critical(nullptr, tr("安装失败"), r.error, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return;
    }
    if (r.status != PackageInstall::CopyResult::Copied) {
        appendLog(tr("安装：%1 失败").arg(r.failedTarget));
        setCloseEnabled(true);
        VeskMessageBox::critical(nullptr, tr("安装失败"), r.error, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return;
    }
    installedTodo();
}

void MainWidget::installedTodo()
{
    int shortcuts = 0;
    if (ui->widget_deskLink->isChecked())
        shortcuts |= PackageInstall::DesktopShortcut;
    if (ui->widget_setupLink->isChecked())
        shortcuts |= PackageInstall::StartMenuShortcut;
    if (ui->widget_taskBarLink->isChecked())
        shortcuts |= PackageInstall::TaskBarShortcut;
    PackageInstall::finish(m_package, m_copied, shortcuts, installCallbacks());
    setCloseEnabled(true);
    ui->pushButton_run->setEnabled(true);
}

void MainWidget::on_pushButton_run_clicked()
{
    const QString exe = mainProgramPath();
    QStringList args;
    if (!m_package.data.runArgument.isEmpty())
        args << m_package.data.runArgument;
    if (QProcess::startDetached(exe, args)) {
        RoundedWidget::CloseRWidget(QLatin1String(kFrameName), true);
        QCoreApplication::quit();
        return;
    }
    VeskMessageBox::critical(nullptr, tr("运行程序错误"), tr("无法执行该程序，请手动执行。"), true,
                             QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace Pavane
