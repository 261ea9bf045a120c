#include "icowriter.h"
#include "toyconwindow.h"
#include "veskcommandline.h"
#include "vesklanguage.h"

#include <QApplication>
#include <QTextStream>

// Without arguments the window opens; "ToYcon image [icon]" converts and exits.
int main(int argc, char *argv[])
{
    int exitCode = 0;
    if (VeskCommandLine::answerInfoRequest(
            argc, argv,
            {QStringLiteral("ToYcon"), QStringLiteral(VESK_APP_VERSION),
             QStringLiteral("Converts a PNG, JPG or BMP image into a Windows icon (.ico); "
                            "without arguments it opens its window."),
             QStringLiteral("将 PNG、JPG 或 BMP 图片转换为 Windows 图标(.ico)；不带参数时打开窗口。"),
             {{QStringLiteral("image"), QStringLiteral("Image to convert."),
               QStringLiteral("要转换的图片。")},
              {QStringLiteral("icon"),
               QStringLiteral("Icon file to write (default: the image's name with .ico)."),
               QStringLiteral("要写入的图标文件（默认与图片同名，后缀 .ico）。")}},
             {VeskCommandLine::languageOption()}},
            &exitCode))
        return exitCode;
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        const QString target = args.size() > 2 ? args.at(2) : IcoWriter::defaultTarget(args.at(1));
        QString error;
        if (!IcoWriter::convert(args.at(1), target, &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        QTextStream(stdout) << target << '\n';
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ToYcon"));
    VeskLanguage::install(app.arguments());
    ToYconWindow window;
    window.show();
    return app.exec();
}
