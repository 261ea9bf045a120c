#pragma once
#include "installerinfodata.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Removes one installation as its "uninstall.dat" records it: the listed files (inside the
// install folder only), the folders this leaves empty, the recorded launchers that still
// start this installation, the uninstall registration, the record and, last, the uninstaller
// itself. Files the user added stay and are reported. No widgets: the window and --quiet
// both run it.
class Uninstaller
{
    Q_DECLARE_TR_FUNCTIONS(Uninstaller)
public:
    struct Plan {
        QString folder;     // the install folder, cleaned and absolute
        QString recordFile; // folder + "/uninstall.dat"
        InstallerInfoData::UninstallData record;
        QString error; // why nothing may be removed; empty when the plan can run
        bool isValid() const { return error.isEmpty(); }
    };
    // Reads and checks the record of folder. A missing or damaged record, one that names
    // another folder, and a folder that may never be emptied (home, "/", one holding home)
    // give an error.
    static Plan read(const QString &folder);

    struct Outcome {
        bool ok = false;
        QStringList removed; // files, links and folders, in removal order
        QStringList kept;    // entries in the folder the installation did not make
        QStringList changed; // installed files the user changed since: kept
        QStringList failed;  // listed entries that could not go, with the reason
        QStringList shortcutsRemoved;
        QStringList shortcutsKept;   // recorded launchers left alone, with the reason
        QString registrationRemoved; // file of the registration removed, else empty
        QString error;               // the plan's error: nothing was touched
    };
    // Carries out a valid plan. self is the uninstaller's own file: it goes last (a running
    // program's file can be unlinked here). When a listed file cannot be removed, the record,
    // the registration and the uninstaller stay, so that a second run can finish.
    static Outcome remove(const Plan &plan, const QString &self);

    // Lines for the user: what was removed, what was kept and why (not the failures).
    static QStringList reportLines(const Outcome &outcome);

    enum ExitCode { Done = 0, Failed = 1, Refused = 2 };
    // --quiet: reads the record beside self, removes, reports on stdout (errors on stderr).
    static int runQuiet(const QString &folder, const QString &self);
};
