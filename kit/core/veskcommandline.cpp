#include "veskcommandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace
{
const QStringList kHelpNames{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-?"),
                             QStringLiteral("--help-all")};
const QStringList kVersionNames{QStringLiteral("-v"), QStringLiteral("--version")};

void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}
} // namespace

bool VeskCommandLine::asksForInfo(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (kHelpNames.contains(args.at(i)) || kVersionNames.contains(args.at(i)))
            return true;
    }
    return false;
}

VeskCommandLine::Option VeskCommandLine::languageOption()
{
    return {QStringLiteral("lang"), QStringLiteral("zh|en"),
            QStringLiteral("Language of the texts (default: the system's)."),
            QStringLiteral("界面语言（默认跟随系统）。")};
}

QString VeskCommandLine::helpText(const Info &info)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(info.english + QLatin1Char('\n') + info.chinese);
    parser.addOption(QCommandLineOption(kHelpNames.mid(0, 2).replaceInStrings("-", QString()),
                                        QStringLiteral("Show this help. 显示本帮助。")));
    parser.addOption(QCommandLineOption(kVersionNames.mid(0, 2).replaceInStrings("-", QString()),
                                        QStringLiteral("Show the version. 显示版本号。")));
    for (const Option &opt : info.options)
        parser.addOption(QCommandLineOption(opt.name, opt.english + QLatin1Char(' ') + opt.chinese,
                                            opt.valueName));
    for (const Argument &arg : info.arguments)
        parser.addPositionalArgument(arg.name, arg.english + QLatin1Char(' ') + arg.chinese,
                                     QLatin1Char('[') + arg.name + QLatin1Char(']'));
    QString text = parser.helpText();
    // The parser names the program after argv[0]; the help names it as users know it.
    const int firstLineEnd = text.indexOf(QLatin1Char('\n'));
    QString usage = QStringLiteral("Usage: ") + info.program + QStringLiteral(" [options]");
    for (const Argument &arg : info.arguments)
        usage += QStringLiteral(" [") + arg.name + QLatin1Char(']');
    return usage + text.mid(firstLineEnd);
}

QString VeskCommandLine::versionText(const Info &info)
{
    return info.program + QLatin1Char(' ') + info.version + QLatin1Char('\n');
}

bool VeskCommandLine::answerInfoRequest(int argc, char **argv, const Info &info, int *exitCode)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!asksForInfo(args))
        return false;
    // A QCoreApplication gives the parser the system's argument decoding; no display needed.
    QCoreApplication app(argc, argv);
    bool help = false;
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        if (kHelpNames.contains(arg)) {
            help = true;
            break;
        }
        if (kVersionNames.contains(arg))
            break;
    }
    print(help ? helpText(info) : versionText(info));
    if (exitCode)
        *exitCode = 0;
    return true;
}
