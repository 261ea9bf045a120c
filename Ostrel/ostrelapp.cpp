#include "ostrelapp.h"
#include "checkupdatewidget.h"
#include "qglobalpath.h"

#include "qtsingleapplication.h"
#include "roundedwidget.h"
#include "veskapp.h"
#include "veskcommandline.h"
#include "vesklanguage.h"
#include "veskmessagebox.h"

#include <QIcon>

#include <cstdio>

int runOstrel(int argc, char **argv)
{
    int exitCode = 0;
    const VeskCommandLine::Info info{
        QStringLiteral("Ostrel"),
        VeskApp::buildVersion(),
        QStringLiteral("Checks for a new version of the application, downloads and applies it."),
        QStringLiteral("检查应用程序的新版本，下载并安装更新。"),
        {{QStringLiteral("mode"),
          QStringLiteral("1 for a check started by the user, anything else for an automatic one."),
          QStringLiteral("1 为手动检查，其他值为自动检查。")}},
        {VeskCommandLine::languageOption()}};
    if (VeskCommandLine::answerInfoRequest(argc, argv, info, &exitCode))
        return exitCode;
    Q_INIT_RESOURCE(ostrel);
    VeskApp::prepareGuiApplication();
    QtSingleApplication app(argc, argv);
    if (app.isRunning()) {
        // The running updater shows itself; if it does not answer, there is nothing to add.
        (void)app.sendMessage(QStringLiteral("show"), 5000);
        return 0;
    }
    // Without its mode the updater does not know what to do: it says how it is called (a start
    // without one still hands over to a running updater above).
    const QStringList args = VeskLanguage::withoutLanguageArguments(QCoreApplication::arguments());
    if (args.size() < 2) {
        std::fputs(qPrintable(VeskCommandLine::helpText(info)), stderr);
        return 2;
    }

    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral("://resource/image/app.ico")));
    QApplication::setQuitOnLastWindowClosed(true);
    AutoSwitchStyle::instance()->switchAutoStyle();
    LanguageManager::instance()->setDefaultList();
    LanguageManager::instance()->changeCurLanguage();

    // The installed version, the address and what was verified last live in the settings
    // folder: without it there is nothing to check against.
    QString settingsProblem;
    if (!QGlobalPath::ConfigDirUsable(&settingsProblem)) {
        std::fprintf(stderr, "%s\n", settingsProblem.toUtf8().constData());
        VeskMessageBox::critical(nullptr, QObject::tr("错误提示"), settingsProblem);
        return 1;
    }

    bool ok = false;
    const bool manual = args.at(1).trimmed().toInt(&ok, 10) == 1 && ok;
    auto *widget = new CheckUpdateWidget(nullptr);
    widget->checkUpdate(manual);
    int status = 0;
    if (!widget->property("isQuit").toBool())
        status = app.exec();
    if (status == 0)
        status = widget->exitCode();

    // The frame owns the widget once it has been created.
    if (RoundedWidget *frame = RoundedWidget::GetRWidget(QStringLiteral("CheckUpdateWidget"))) {
        RoundedWidget::appWidgetRelease(frame);
        delete frame;
    } else {
        delete widget;
    }
    return status;
}
