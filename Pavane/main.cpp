#include "mainwidget.h"
#include "pavanedesktop.h"
#include "pavaneresources.h"
#include "qtsingleapplication.h"
#include "unattendedinstall.h"
#include "veskapp.h"
#include "veskcommandline.h"
#include "vesklanguage.h"

#include <QIcon>

int main(int argc, char **argv)
{
    int exitCode = 0;
    QList<VeskCommandLine::Option> options = UnattendedInstall::options();
    options << VeskCommandLine::languageOption();
    if (VeskCommandLine::answerInfoRequest(
            argc, argv,
            {QStringLiteral("Pavane"),
             VeskApp::buildVersion(),
             QStringLiteral("Installs the application packaged beside it (install.dat) into a "
                            "folder you choose."),
             QStringLiteral("将同目录下打包的应用程序(install.dat)安装到您选择的文件夹。"),
             {},
             options},
            &exitCode))
        return exitCode;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Pavane::usePlatformDesktop();
    if (UnattendedInstall::requested(args)) {
        // No display is needed (ssh, containers), and no running window is asked: only a
        // core application, created before any single-instance object.
        QCoreApplication app(argc, argv);
        VeskLanguage::install(QCoreApplication::arguments());
        return UnattendedInstall::run(QCoreApplication::arguments(),
                                      QCoreApplication::applicationDirPath());
    }
    VeskApp::prepareGuiApplication();
    QtSingleApplication app(argc, argv);
    if (app.isRunning()) {
        // The running installer shows itself; if it does not answer, there is nothing to add.
        (void)app.sendMessage(QStringLiteral("show"), 5000);
        return 0;
    }
    initPavaneResources();
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral("://resource/image/app.ico")));
    QApplication::setQuitOnLastWindowClosed(true);
    AutoSwitchStyle::instance()->switchAutoStyle();
    LanguageManager::instance()->setDefaultList();
    LanguageManager::instance()->changeCurLanguage();

    // The frame owns the content and deletes it when it is closed.
    auto *widget = new Pavane::MainWidget;
    widget->showWindow();
    return app.exec();
}
