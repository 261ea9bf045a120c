#pragma once
#include "prolanguages.h"

#include <QCoreApplication>
#include <QStringList>

class ProEditFiles;
class ProProject;

// Project tab: the snippet buttons, each adding or setting a piece of qmake in the project
// (after asking for its value where it has one). Each works on the project the tab has just
// checked, reading its file afresh.
class ProSnippetCommands
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    ProSnippetCommands(const ProProject &project, ProEditFiles &files,
                       const QList<ProLanguages::LanguageCode> &languageCodes)
        : m_project(project), m_files(files), m_codes(languageCodes)
    {
    }

    void addConfigValue();
    void setSourceEncoding();
    void addCopyFiles();
    void setBuildFolders();
    void setTemplate();
    void addTranslationFile();
    void addDebugRelease();
    void addArchCheck();
    void addLibDebugSuffix();
    void addCompilerVersion();
    void addAdminRights();
    void addPreLink();
    void addPostLink();

private:
    // Appends lines to the project and writes it (the fixed-block commands).
    void appendToProject(const QStringList &block);

    const ProProject &m_project;
    ProEditFiles &m_files;
    const QList<ProLanguages::LanguageCode> &m_codes;
};
