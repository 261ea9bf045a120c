#pragma once
#include <QCoreApplication>

class ProEditFiles;
class ProProject;

// Project tab: the generator buttons, which write new files (a resource collection with its
// folders, a folder's .pri, an umbrella header) and name them in the project where it takes
// them.
class ProGeneratorCommands
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    ProGeneratorCommands(const ProProject &project, ProEditFiles &files)
        : m_project(project), m_files(files)
    {
    }

    void addResourceFile();
    void folderToPri();
    void folderHeader();

private:
    // Why folder cannot be made: a file in its way, or the folder it would go in.
    static QString folderProblem(const QString &folder);

    const ProProject &m_project;
    ProEditFiles &m_files;
};
