#pragma once
#include "veskcommandline.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// "Pavane --target DIR --accept-licence [--shortcuts desktop,menu] [--run]
// [--existing overwrite|clean|fail]": the window's install procedure without a window or a
// display, reporting on stdout and stderr.
class UnattendedInstall
{
    Q_DECLARE_TR_FUNCTIONS(UnattendedInstall)
public:
    enum ExitCode { Installed = 0, Failed = 1, BadCommandLine = 2 };

    // True when the arguments (program path first) ask for this mode: --target or one of the
    // options that only it knows.
    [[nodiscard]] static bool requested(const QStringList &args);
    // The options, for --help.
    static QList<VeskCommandLine::Option> options();

    // Installs the package in packageFolder as args ask; log lines go to stdout, reasons to
    // stderr. Needs only a QCoreApplication. Returns the exit code.
    static int run(const QStringList &args, const QString &packageFolder);
};
