#include "icowriter.h"
#include "roundedwidget.h"
#include "toyconwindow.h"
#include "veskapp.h"
#include "veskcommandline.h"
#include "vesklanguage.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

// Without arguments the window opens; "ToYcon [--force] image [icon]" converts and exits.
int main(int argc, char *argv[])
{
    int exitCode = 0;
    if (VeskCommandLine::answerInfoRequest(
            argc, argv,
            {QStringLiteral("ToYcon"),
             QStringLiteral(VESK_APP_VERSION),
             QStringLiteral("Converts a PNG, JPG or BMP image into a Windows icon (.ico); "
                            "without arguments it opens its window."),
             QStringLiteral(
                 "将 PNG、JPG 或 BMP 图片转换为 Windows 图标(.ico)；不带参数时打开窗口。"),
             {{QStringLiteral("image"), QStringLiteral("Image to convert."),
               QStringLiteral("要转换的图片。")},
              {QStringLiteral("icon"),
               QStringLiteral("Icon file to write (default: the image's name with .ico)."),
               QStringLiteral("要写入的图标文件（默认与图片同名，后缀 .ico）。")}},
             {VeskCommandLine::languageOption(),
              {QStringLiteral("force"), QString(), QStringLiteral("Replace an existing icon file."),
               QStringLiteral("替换已存在的图标文件。")}}},
            &exitCode))
        return exitCode;
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (VeskLanguage::withoutLanguageArguments(given).size() > 1) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ToYcon"));
        // Its failures speak the language the window would.
        VeskLanguage::install(app.arguments());
        QStringList args = VeskLanguage::withoutLanguageArguments(app.arguments()).mid(1);
        const bool force = args.removeAll(QStringLiteral("--force")) > 0;
        if (args.isEmpty() || args.size() > 2) {
            QTextStream(stderr) << QCoreApplication::translate(
                                       "ToYcon", "用法：ToYcon [--force] [图片 [图标]]")
                                << '\n';
            return 2;
        }
        const QString target = args.size() > 1 ? args.at(1) : IcoWriter::defaultTarget(args.at(0));
        // The input is never replaced, not even with --force; another file only on request.
        const QFileInfo out(target);
        if (!IcoWriter::sameFile(args.at(0), target) && !force &&
            (out.exists() || out.isSymLink())) {
            QTextStream(stderr) << QCoreApplication::translate("ToYcon",
                                                               "图标已存在：%1（用 --force 替换）")
                                       .arg(target)
                                << '\n';
            return 1;
        }
        QString error;
        if (!IcoWriter::convert(args.at(0), target, &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        QTextStream(stdout) << target << '\n';
        return 0;
    }
    VeskApp::prepareGuiApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ToYcon"));
    VeskLanguage::install(app.arguments());
    QScopedPointer<RoundedWidget> frame(ToYconWindow::createFrame());
    frame->show();
    return app.exec();
}
