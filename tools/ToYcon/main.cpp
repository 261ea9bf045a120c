#include "icowriter.h"
#include "toyconwindow.h"

#include <QApplication>
#include <QTextStream>

// Without arguments the window opens; "ToYcon image [icon]" converts and exits.
int main(int argc, char *argv[])
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        if (args.at(1) == QLatin1String("-h") || args.at(1) == QLatin1String("--help")) {
            QTextStream(stdout) << "Usage: ToYcon [image.png|jpg|bmp [icon.ico]]\n";
            return 0;
        }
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
    ToYconWindow window;
    window.show();
    return app.exec();
}
