#pragma once
#include "proversioninfo.h"

#include <QCoreApplication>
#include <QString>

class ProEditFiles;
class ProProject;

// Project tab: writing the form's version information into the project, as qmake variables
// or through a resource script. Only the entries whose values differ from what the file holds
// are written; every other line stays as it is.
class ProVersionWriter
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    ProVersionWriter(const ProProject &project, ProEditFiles &files)
        : m_project(project), m_files(files)
    {
    }

    // The qmake route: the project carries the information itself (an active RC_FILE, which
    // would hide it from qmake, is commented out).
    [[nodiscard]] bool writeVariables(const ProVersionInfo &form);
    // The resource route: edits the script an active RC_FILE names, else <name>.rc (made from
    // the template unless there) and points the project at it; false (with the reason shown)
    // when the script or the project could not be written.
    [[nodiscard]] bool writeScript(const ProVersionInfo &form);

private:
    const ProProject &m_project;
    ProEditFiles &m_files;
};
