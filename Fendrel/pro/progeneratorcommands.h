#pragma once
#include <QCoreApplication>

class ProMainWidget;

// Project tab: the generator buttons, which write new files (a resource collection with its
// folders, a folder's .pri, an umbrella header) and name them in the project where it takes
// them.
class ProGeneratorCommands
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    explicit ProGeneratorCommands(ProMainWidget *tab) : m_tab(tab) {}

    void addResourceFile();
    void folderToPri();
    void folderHeader();

private:
    ProMainWidget *m_tab;
};
