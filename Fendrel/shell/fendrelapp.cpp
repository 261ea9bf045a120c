#include "fendrelapp.h"
#include "fendrelcli.h"
#include "fendrelresources.h"
#include "filehelper.h"
#include "mainwidget.h"
#include "platform.h"
#include "qglobalpath.h"
#include "qsystemdata.h"
#include "qtsingleapplication.h"
#include "roundedwidget.h"
#include "veskapp.h"
#include "veskcommandline.h"
#include "veskhelper.h"
#include "vesklanguage.h"
#include "veskloading.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace
{
const char kEmail[] = "contact@telvio.example";
const char kHelpEmail[] = "support@telvio.example";
const char kSite[] = "https://www.telvio.example";
const char kUpdateHost[] = "https://update.telvio.example";

QString introText()
{
    QString text;
    // Compiled into the program, so it is always there; an empty text would only leave the
    // about box without its paragraph.
    (void)FileHelper::readFileDataText(QStringLiteral("://resource/file/softIntro.txt"), &text);
    return text;
}
} // namespace

bool publishIdentity(QString *error)
{
    // One lock and one write for all of them; values that did not change since the last
    // start are not written again.
    const QSystemData::Params values = {
        {QStringLiteral("softName"), QCoreApplication::applicationName()},
        {QStringLiteral("softChineseName"), QObject::tr("凡德尔")},
        {QStringLiteral("softVersion"), QCoreApplication::applicationVersion()},
        {QStringLiteral("softAutor"), QStringLiteral("telvio")},
        {QStringLiteral("softEmail"), QString::fromLatin1(kEmail)},
        {QStringLiteral("softHelpEmail"), QString::fromLatin1(kHelpEmail)},
        {QStringLiteral("softSite"), QString::fromLatin1(kSite)},
        {QStringLiteral("softCompany"), QStringLiteral("Telvio Ltd")},
        {QStringLiteral("softIntro"), introText()},
        {QStringLiteral("softUpdateUrl"),
         QString(QString::fromLatin1(kUpdateHost) + "/qapp/%1/%1.json")
             .arg(QCoreApplication::applicationName())},
    };
    return QSystemData::instance()->setSysParams(values, false, error);
}

void registerFendrelFileTypes()
{
    // The types the tabs open, and no other: a claimed type Fendrel ignores would leave a
    // double-click without effect.
    const QStringList suffixes{QStringLiteral(".qrc"), QStringLiteral(".pro"),
                               QStringLiteral(".pri")};
    Platform::setHandledSuffixes(suffixes);
    // One line per reason: a mimeapps.list left alone is the same reason for every type.
    QStringList reasons;
    QList<QStringList> failed;
    for (const QString &suffix : suffixes) {
        QString error;
        if (Platform::registerOpenWith(
                {suffix, QObject::tr("Fendrel"), QObject::tr("使用Fendrel打开"),
                 QCoreApplication::applicationFilePath(),
                 QCoreApplication::translate("Fendrel::MainWidget",
                                             "qmake 项目文件与 Qt 资源集合编辑器")},
                &error))
            continue;
        if (!reasons.contains(error)) {
            reasons << error;
            failed << QStringList();
        }
        failed[reasons.indexOf(error)] << suffix;
    }
    for (int i = 0; i < reasons.size(); ++i)
        std::fprintf(stderr, "%s\n",
                     QObject::tr("未能登记 %1 文件的打开方式：%2")
                         .arg(failed.at(i).join(QStringLiteral(" ")), reasons.at(i))
                         .toUtf8()
                         .constData());
}

namespace
{
// Answers --help, --version and the like without starting the application.
bool answerFendrelInfoRequest(int argc, char **argv, int *exitCode)
{
    return VeskCommandLine::answerInfoRequest(
        argc, argv,
        {QStringLiteral("Fendrel"),
         VeskApp::buildVersion(),
         QStringLiteral(
             "Editor for qmake project files (.pro) and Qt resource collections (.qrc)."),
         QStringLiteral("qmake 项目文件(.pro)与 Qt 资源集合文件(.qrc)编辑器。"),
         {{QStringLiteral("file"), QStringLiteral("File to open (.pro or .qrc)."),
           QStringLiteral("要打开的文件。")}},
         {{QStringLiteral("check"), QStringLiteral("FILE"),
           QStringLiteral("Report the problems of FILE (.qrc or .pro) and exit."),
           QStringLiteral("报告文件的问题后退出。")},
          {QStringLiteral("clean"), QStringLiteral("FILE"),
           QStringLiteral("Remove missing entries from FILE (.qrc) and exit."),
           QStringLiteral("清除无效项后退出。")},
          VeskCommandLine::languageOption()}},
        exitCode);
}

// The files the command line names: those the editor opens, and why the others are refused.
struct OpenRequest {
    QStringList files;
    QStringList refused;
};

OpenRequest collectOpenRequest(const QStringList &args)
{
    // The running instance has its own working folder, so relative paths are resolved here.
    OpenRequest request;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i).isEmpty())
            continue;
        const QString path = QFileInfo(args.at(i)).absoluteFilePath();
        QString why;
        if (Fendrel::MainWidget::canOpen(path, &why))
            request.files << path;
        else
            request.refused << why;
    }
    for (const QString &why : qAsConst(request.refused))
        std::fprintf(stderr, "%s\n", why.toUtf8().constData());
    return request;
}

// Passes the request to the instance already running and returns the exit status.
int handOverToRunningInstance(QtSingleApplication &app, const OpenRequest &request)
{
    // Every file goes over; with none, the empty message brings the window forward.
    if (request.files.isEmpty() && !request.refused.isEmpty())
        return 1;
    const QStringList messages = request.files.isEmpty() ? QStringList{QString()} : request.files;
    for (const QString &message : messages) {
        if (app.sendMessage(message, 5000))
            continue;
        const QString text =
            message.isEmpty()
                ? QObject::tr("Fendrel 已在运行，但 5 秒内没有应答。")
                : QObject::tr("Fendrel 已在运行，但 5 秒内没有应答，文件可能没有打开：%1")
                      .arg(message);
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return 1;
    }
    return request.refused.isEmpty() ? 0 : 1;
}

// Without a usable settings folder nothing the editor remembers would stick, and the
// kit's single-instance and identity files could not be written: say so, and fail.
bool settingsFolderUsable()
{
    QString text;
    if (QGlobalPath::ConfigDirUsable(&text))
        return true;
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    VeskMessageBox::critical(nullptr, QObject::tr("错误提示"), text);
    return false;
}

// Names the application to the desktop and the updater; returns the warning to show when the
// updater's values could not be saved.
QString setUpIdentity()
{
    VeskApp::instance()->initAppVersion();
    QApplication::setWindowIcon(QIcon(QStringLiteral("://resource/image/app.png")));
    QCoreApplication::setApplicationName(QStringLiteral("Fendrel"));
    // Lets the desktop match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(VESK_APP_ID));
    QString identityError;
    QString identityWarning;
    if (!publishIdentity(&identityError)) {
        // The updater reads these values; without them it cannot check for updates.
        identityWarning =
            QObject::tr("无法保存程序信息，更新程序将无法检查更新。\n%1").arg(identityError);
        std::fprintf(stderr, "%s\n", identityWarning.toUtf8().constData());
    }
    return identityWarning;
}

// Builds the editor in its frame behind the splash and opens the requested files.
RoundedWidget *showMainWindow(QtSingleApplication &app, const OpenRequest &request)
{
    VeskLoading *splash = VeskLoading::instance();
    splash->setTitle(QObject::tr("凡德尔：您的编程助手"));
    splash->show();
    Util::Sleep(10);

    auto *mainWidget = new Fendrel::MainWidget(nullptr);
    QObject::connect(&app, &QtSingleApplication::messageReceived, mainWidget,
                     &Fendrel::MainWidget::messageReceivedSlot);
    RoundedWidget *frame =
        RoundedWidget::CreateApp(mainWidget, QObject::tr("凡德尔"), true, 3, false);
    frame->hide();
    QObject::connect(frame, &RoundedWidget::closeSig, mainWidget, &Fendrel::MainWidget::closeSlot);
    QObject::connect(mainWidget, &Fendrel::MainWidget::documentTitleChangedSig, frame,
                     &RoundedWidget::setTitle);
    frame->setTitle(mainWidget->documentTitle());
    splash->setLoadValue(50, QObject::tr("正在启动..."));
    Util::Sleep(1000);
    splash->setLoadValue(100, QObject::tr("正在进入系统..."));
    app.setActivationWindow(frame, true);
    if (request.files.isEmpty())
        mainWidget->messageReceivedSlot(QString());
    for (const QString &path : qAsConst(request.files))
        mainWidget->messageReceivedSlot(path);
    frame->showMaxi();
    VeskAppWidget::instance()->appShowAfterTodo();
    return frame;
}

// Shows the start's problems once the event loop runs, so the window is up behind the boxes.
void queueStartWarnings(RoundedWidget *frame, const QStringList &refused,
                        const QString &identityWarning)
{
    if (!refused.isEmpty()) {
        QTimer::singleShot(0, frame, [frame, refused] {
            VeskMessageBox::warning(frame, QObject::tr("错误提示"), refused.join('\n'));
        });
    }
    if (!identityWarning.isEmpty()) {
        QTimer::singleShot(0, frame, [frame, identityWarning] {
            VeskMessageBox::warning(frame, QObject::tr("提示"), identityWarning);
        });
    }
}
} // namespace

int runFendrel(int argc, char **argv)
{
    if (isFendrelCommand(argc, argv))
        return runFendrelCommand(argc, argv);
    int exitCode = 0;
    if (answerFendrelInfoRequest(argc, argv, &exitCode))
        return exitCode;
    VeskApp::prepareGuiApplication();
    QtSingleApplication app(QStringLiteral("Fendrel"), argc, argv);
    initFendrelResources();
    const QStringList args = VeskLanguage::withoutLanguageArguments(QCoreApplication::arguments());
    // Before the checks and the hand-over, so that their messages are in the user's language.
    LanguageManager::instance()->changeCurLanguage();
    const OpenRequest request = collectOpenRequest(args);
    if (app.isRunning())
        return handOverToRunningInstance(app, request);
    if (!settingsFolderUsable())
        return 1;
    const QString identityWarning = setUpIdentity();
    if (!VeskAppWidget::instance()->initApp())
        return 1;
    registerFendrelFileTypes();
    RoundedWidget *frame = showMainWindow(app, request);
    queueStartWarnings(frame, request.refused, identityWarning);
    const int code = app.exec();
    // A file the command line named was not opened: the starter learns it from the status.
    return code == 0 && !request.refused.isEmpty() ? 1 : code;
}
