#include "mainwidget.h"
#include "ui_mainwidget.h"

#include "copydropguard.h"
#include "promainwidget.h"
#include "qglobalpath.h"
#include "qrcmainwidget.h"
#include "recentfiledialog.h"
#include "roundedwidget.h"
#include "tabclosebutton.h"
#include "veskhelper.h"
#include "veskmessagebox.h"
#include "veskqtcompat.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QTabBar>
#include <QUrl>

#include <functional>

namespace
{
// The file a tab shows, links and ".." resolved, so that it is looked up without a system
// call per tab.
const char kCanonicalPath[] = "canonicalPath";
} // namespace

namespace Fendrel
{

MainWidget::MainWidget(QWidget *parent) : QWidget(parent), ui(new Ui::MainWidget)
{
    qRegisterMetaType<MainWidget::FileType>("Fendrel::MainWidget::FileType");
    ui->setupUi(this);
    ui->tabWidget->setCurrentIndex(-1);
    setAcceptDrops(true);
    CopyDropGuard::install();

    ui->lineEdit->setAction(false, QStringLiteral("://resource/image/file.png"), tr("打开文件"));
    ui->lineEdit->setIsSetPathInLineEdit(true);
    // The field has no label beside it: its name says what it takes.
    ui->lineEdit->setAccessibleName(tr("要打开的文件"));
    ui->lineEdit->setGetOpenFileParam(
        tr("打开文件"), QString(),
        tr("项目与资源集合 (*.pro *.pri *.qrc);;qmake 项目 (*.pro *.pri);;Qt 资源集合 (*.qrc);;"
           "所有文件 (*)"),
        nullptr);
    connect(ui->lineEdit, &FilePathLineEdit::selectedFinishSig, this,
            &MainWidget::selectedFileFinishSlot);
    addShortcuts();
    loadSettings();
}

// The keys every editor has: open, close the tab, quit. Shown in the tool tips they act for.
void MainWidget::addShortcuts()
{
    const auto add = [this](const char *name, const QList<QKeySequence> &keys,
                            const std::function<void()> &run) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    const QAction *open = add("action_openFile", QKeySequence::keyBindings(QKeySequence::Open),
                              [this] { ui->lineEdit->openChooserSlot(); });
    add("action_closeTab",
        {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)}, [this] {
            if (ui->tabWidget->currentIndex() >= 0)
                on_tabWidget_tabCloseRequested(ui->tabWidget->currentIndex());
        });
    // Not every platform theme binds Quit (the plain X11 one does not); Ctrl+Q is the rule.
    QList<QKeySequence> quitKeys{QKeySequence(Qt::CTRL | Qt::Key_Q)};
    for (const QKeySequence &k : QKeySequence::keyBindings(QKeySequence::Quit))
        if (!quitKeys.contains(k))
            quitKeys << k;
    add("action_quit", quitKeys, [this] { closeSlot(); });
    if (QAction *chooser = ui->lineEdit->action())
        chooser->setToolTip(
            tr("打开文件 (%1)").arg(open->shortcut().toString(QKeySequence::NativeText)));
}

MainWidget::~MainWidget()
{
    delete ui;
}

QString MainWidget::settingsFile()
{
    return QGlobalPath::ConfigFile(QStringLiteral("Fendrel.ini"));
}

// The file's canonical path; for one not made yet, that of its folder with its name, which is
// what the canonical path will be once it is written.
static QString fileKey(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

// A collection that does not exist yet, in a folder that does: its tab starts it, and its
// first edit writes it.
static bool isNewCollection(const QFileInfo &info)
{
    return !info.exists() && !info.isSymLink() &&
           info.suffix().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0 &&
           QFileInfo(info.absolutePath()).isDir();
}

void MainWidget::openFile(const QString &path)
{
    // A remembered tab whose file has gone is not brought back as a new, empty collection.
    if (path.isEmpty() ||
        (!QFileInfo::exists(path) && (m_restoring || !isNewCollection(QFileInfo(path)))))
        return;
    // One tab per file, however the path is spelled: through a linked folder, with "..".
    const QString wanted = fileKey(path);
    if (QWidget *shown = tabOfFile(wanted)) {
        ui->tabWidget->setCurrentWidget(shown);
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pro") || suffix == QLatin1String("pri")) {
        openEditorTab(Pro, path);
    } else if (suffix == QLatin1String("qrc")) {
        openEditorTab(Qrc, path);
    } else if (suffix == QLatin1String("qss") || suffix == QLatin1String("exe")) {
        return;
    } else {
        VeskMessageBox::warning(nullptr, tr("错误提示"), tr("不支持打开该类型文件。%1").arg(path),
                                true, 0x400, QMessageBox::NoButton);
    }
}

bool MainWidget::canOpen(const QString &path, QString *why)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    const QString shown = QDir::toNativeSeparators(path);
    QString reason;
    if (isNewCollection(info))
        reason.clear();
    else if (!info.exists())
        reason = tr("无法打开 %1：文件不存在。").arg(shown);
    else if (info.isDir())
        reason = tr("无法打开 %1：这是一个文件夹。").arg(shown);
    else if (suffix != QLatin1String("pro") && suffix != QLatin1String("pri") &&
             suffix != QLatin1String("qrc"))
        reason = tr("不支持打开该类型文件。%1").arg(shown);
    if (why)
        *why = reason;
    return reason.isEmpty();
}

void MainWidget::openEditorTab(FileType type, const QString &path)
{
    QWidget *editor = nullptr;
    if (type == Qrc) {
        auto *qrc = new QRCMainWidget(nullptr);
        qrc->loadFile(path);
        editor = qrc;
    } else if (type == Pro) {
        auto *pro = new ProMainWidget(nullptr);
        pro->loadFile(path);
        connect(pro, &ProMainWidget::filePathChangedSig, this,
                [this, pro](const QString &shown) { editorPathChanged(pro, shown); });
        editor = pro;
    } else {
        return;
    }
    editor->setProperty("fileType", int(type));
    editor->setProperty(kCanonicalPath, fileKey(path));
    if (!m_recentFiles.contains(path, Qt::CaseSensitive))
        m_recentFiles.append(path);
    const QFileInfo info(path);
    const int index = ui->tabWidget->addTab(editor, info.fileName());
    // Qt's close icon is a dark picture that vanishes on a dark tab; this one is drawn in the
    // palette's text colour.
    if (QWidget *close = TabCloseButton::replaceCloseButton(ui->tabWidget->tabBar(), index)) {
        close->setToolTip(
            tr("关闭标签页 (%1)")
                .arg(QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText)));
        close->setAccessibleName(tr("关闭 %1").arg(info.fileName()));
    }
    ui->tabWidget->setTabToolTip(index, info.fileName());
    ui->tabWidget->setTabIcon(index, m_icons.icon(info));
    // Restoring the tabs of the last session brings the last one forward and writes the
    // settings once, at its end: each switch of the stacked pages walks every tab's widgets.
    if (!m_restoring) {
        ui->tabWidget->setCurrentIndex(index);
        saveSettings();
    }
}

QWidget *MainWidget::tabOfFile(const QString &canonicalPath) const
{
    if (canonicalPath.isEmpty())
        return nullptr;
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        QWidget *editor = ui->tabWidget->widget(i);
        if (editor->property(kCanonicalPath).toString() == canonicalPath)
            return editor;
    }
    return nullptr;
}

// The tab's editor switched to another file: its caption, tool tip, icon and the path
// field show that file at once, so what a write changes is the file on screen.
void MainWidget::editorPathChanged(QWidget *editor, const QString &path)
{
    const int index = ui->tabWidget->indexOf(editor);
    if (index < 0)
        return;
    const QFileInfo info(path);
    editor->setProperty(kCanonicalPath, fileKey(path));
    ui->tabWidget->setTabText(index, info.fileName());
    ui->tabWidget->setTabToolTip(index, info.fileName());
    ui->tabWidget->setTabIcon(index, m_icons.icon(info));
    if (index == ui->tabWidget->currentIndex()) {
        ui->lineEdit->setText(path);
        updateTitle();
    }
    if (!path.isEmpty() && !m_recentFiles.contains(path, Qt::CaseSensitive))
        m_recentFiles.append(path);
    saveSettings();
}

QString MainWidget::filePathOfTab(int index) const
{
    if (index < 0 || index >= ui->tabWidget->count())
        return QString();
    QWidget *editor = ui->tabWidget->widget(index);
    bool ok = false;
    const int type = editor->property("fileType").toInt(&ok);
    if (ok && type == Qrc) {
        if (auto *qrc = qobject_cast<QRCMainWidget *>(editor))
            return qrc->filePath();
    }
    if (auto *pro = qobject_cast<ProMainWidget *>(editor))
        return pro->filePath();
    return QString();
}

void MainWidget::saveSettings()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    VeskQtCompat::setIniUtf8(settings);
    settings.setValue(QStringLiteral("RecentFileList"), m_recentFiles);
    settings.beginWriteArray(QStringLiteral("paths"));
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("path"), filePathOfTab(i));
    }
    settings.endArray();
}

void MainWidget::loadSettings()
{
    QStringList paths;
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        VeskQtCompat::setIniUtf8(settings);
        m_recentFiles =
            settings.value(QStringLiteral("RecentFileList"), m_recentFiles).toStringList();
        const int n = settings.beginReadArray(QStringLiteral("paths"));
        for (int i = 0; i < n; ++i) {
            settings.setArrayIndex(i);
            paths << settings.value(QStringLiteral("path")).toString();
        }
        settings.endArray();
    }
    // The entries are read in full first; the file is written once all are open.
    m_restoring = true;
    for (const QString &path : qAsConst(paths))
        openFile(path);
    m_restoring = false;
    if (ui->tabWidget->count() > 0)
        ui->tabWidget->setCurrentIndex(ui->tabWidget->count() - 1);
    if (!paths.isEmpty())
        saveSettings();
}

void MainWidget::messageReceivedSlot(QString message)
{
    if (!message.isEmpty())
        openFile(message);
    if (RoundedWidget *frame = RoundedWidget::GetRWidget(QStringLiteral("app"))) {
        // Back from the task bar in the state it had, a maximised window stays maximised.
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
        frame->show();
        frame->raise();
        QApplication::setActiveWindow(frame);
    }
}

void MainWidget::closeSlot()
{
    saveSettings();
    if (RoundedWidget *frame = RoundedWidget::GetRWidget(QStringLiteral("app"))) {
        RoundedWidget::appWidgetRelease(frame);
        frame->close();
        frame->deleteLater();
    }
    QCoreApplication::quit();
}

void MainWidget::on_tabWidget_tabCloseRequested(int index)
{
    QWidget *editor = ui->tabWidget->widget(index);
    ui->tabWidget->removeTab(index);
    if (editor)
        editor->deleteLater();
    saveSettings();
}

void MainWidget::selectedFileFinishSlot()
{
    openFile(ui->lineEdit->text());
}

void MainWidget::on_tabWidget_currentChanged(int index)
{
    ui->lineEdit->setText(filePathOfTab(index));
    updateTitle();
}

QString MainWidget::documentTitle() const
{
    const QString program = tr("凡德尔");
    const QString path = filePathOfTab(ui->tabWidget->currentIndex());
    if (path.isEmpty())
        return program;
    return tr("%1 — %2").arg(QFileInfo(path).fileName(), program);
}

void MainWidget::updateTitle()
{
    const QString title = documentTitle();
    if (title == windowTitle())
        return;
    setWindowTitle(title);
    emit documentTitleChangedSig(title);
}

void MainWidget::on_tabWidget_tabBarDoubleClicked(int index)
{
    if (!VeskHelper::OpenFileInEx(filePathOfTab(index)))
        VeskMessageBox::information(
            this, tr("提示"),
            tr("无法在文件管理器中显示：%1").arg(QDir::toNativeSeparators(filePathOfTab(index))));
}

void MainWidget::on_pushButton_recent_clicked()
{
    auto *dialog = new RecentFileDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RecentFileDialog::itemClicked, this,
            [this](const QString &path) { openFile(path); });
    connect(dialog, &RecentFileDialog::cleanSig, this, [this] { m_recentFiles.clear(); });
    connect(dialog, &RecentFileDialog::removeSig, this, [this](const QString &path) {
        m_recentFiles.removeAll(path);
        saveSettings();
    });
    dialog->setRecentList(m_recentFiles);
    dialog->exec();
}

// Taken as a copy whatever the source proposes: a source told "moved" deletes its files.
void MainWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")) &&
        (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWidget::dropEvent(QDropEvent *event)
{
    if (!(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls)
        openFile(url.toLocalFile());
}

} // namespace Fendrel
