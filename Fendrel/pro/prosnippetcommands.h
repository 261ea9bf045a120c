#pragma once
#include <QCoreApplication>
#include <QStringList>

class ProMainWidget;

// Project tab: the snippet buttons, each adding or setting a piece of qmake in the project
// (after asking for its value where it has one).
class ProSnippetCommands
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    explicit ProSnippetCommands(ProMainWidget *tab) : m_tab(tab) {}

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

    ProMainWidget *m_tab;
};
