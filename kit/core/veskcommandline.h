#pragma once
#include <QString>
#include <QStringList>

// --help and --version of every program. They are answered before any QApplication exists,
// so they work without a display and never reach the single-instance channel.
class VeskCommandLine
{
public:
    struct Argument {
        QString name; // "file", shown as [file] in the usage line
        QString english;
        QString chinese;
    };
    struct Option {
        QString name;      // "check", shown as --check
        QString valueName; // "FILE", empty for a switch
        QString english;
        QString chinese;
    };
    struct Info {
        QString program; // "Fendrel"
        QString version; // "1.0.0.0"
        QString english; // one line on what the program does
        QString chinese;
        QList<Argument> arguments;
        QList<Option> options;
    };

    // "--lang zh|en" of the programs with a window.
    static Option languageOption();

    // True when the arguments (program path first) ask for help or the version.
    [[nodiscard]] static bool asksForInfo(const QStringList &args);
    static QString helpText(const Info &info);
    static QString versionText(const Info &info);

    // When argv asks for help or the version: prints the answer on stdout, sets *exitCode and
    // returns true. Creates only a QCoreApplication, and only in that case.
    [[nodiscard]] static bool answerInfoRequest(int argc, char **argv, const Info &info,
                                                int *exitCode);
};
