#pragma once
#include "proversioninfo.h"

#include <QCoreApplication>
#include <QString>

class ProMainWidget;

// Project tab: writing the version information into the project, as qmake variables or
// through a resource script beside it.
class ProVersionWriter
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    explicit ProVersionWriter(ProMainWidget *tab) : m_tab(tab) {}

    // The qmake route: the project carries the information itself.
    bool writeVariables(const QString &proPath, const ProVersionInfo &info);
    // The resource route: writes <name>.rc from the template (unless there) and points the
    // project at it; false (with the reason shown) when the script or the project could not
    // be written.
    bool writeScript(const QString &proPath, const ProVersionInfo &info);

private:
    ProMainWidget *m_tab;
};
