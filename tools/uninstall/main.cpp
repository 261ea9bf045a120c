// The uninstaller a package carries: removes the installation it lies in, as its
// "uninstall.dat" records it.
#include "uninstaller.h"
#include "uninstallwidget.h"
#include "veskapp.h"
#include "veskcommandline.h"
#include "vesklanguage.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    int exitCode = 0;
    if (VeskCommandLine::answerInfoRequest(
            argc, argv,
            {QStringLiteral("uninstall"),
             VeskApp::buildVersion(),
             QStringLiteral("Removes the application installed in this folder, as its "
                            "uninstall.dat records it."),
             QStringLiteral("按 uninstall.dat 的记录卸载安装在此文件夹中的应用程序。"),
             {},
             {{QStringLiteral("quiet"), QString(),
               QStringLiteral("No window and no question: remove and report on standard output."),
               QStringLiteral("不显示窗口、不询问，直接卸载并在标准输出报告。")},
              VeskCommandLine::languageOption()}},
            &exitCode))
        return exitCode;

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    args = VeskLanguage::withoutLanguageArguments(QStringList{QString()} + args).mid(1);
    const bool quiet = args.removeAll(QStringLiteral("--quiet")) > 0;
    if (!args.isEmpty()) {
        std::fprintf(stderr, "uninstall: unknown argument %s (see --help)\n",
                     args.first().toLocal8Bit().constData());
        return Uninstaller::Refused;
    }
    if (quiet) {
        // No display needed: only a core application.
        QCoreApplication app(argc, argv);
        VeskLanguage::install(QCoreApplication::arguments());
        return Uninstaller::runQuiet(QCoreApplication::applicationDirPath(),
                                     QCoreApplication::applicationFilePath());
    }
    // Without a display QApplication would abort; say what works instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "uninstall: no display for the window; run \"uninstall --quiet\" to "
                             "uninstall without one\n");
        return Uninstaller::Refused;
    }
    VeskApp::prepareGuiApplication();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    AutoSwitchStyle::instance()->switchAutoStyle();
    LanguageManager::instance()->setDefaultList();
    LanguageManager::instance()->changeCurLanguage();
    // The frame owns the content and deletes it when it is closed.
    auto *widget = new UninstallWidget(QApplication::applicationDirPath(),
                                       QApplication::applicationFilePath());
    widget->showWindow();
    QTimer::singleShot(0, widget, &UninstallWidget::start);
    return app.exec();
}
