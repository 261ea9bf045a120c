// Viewing of the collection tab: the panel of the selected entry, the resource browser over
// the entries, opening an entry's file or its folder, and expanding or collapsing the tree.
#pragma once
#include <QCoreApplication>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <functional>

namespace Ui
{
class QRCMainWidget;
}
class QrcDocumentModel;
class QrcFileAdder;
class QWidget;

// Shows what the editor's tree holds; it changes nothing in the collection.
class QrcResourceView
{
    Q_DECLARE_TR_FUNCTIONS(QRCMainWidget)
public:
    struct Hooks {
        std::function<QString()> qrcDir;
        std::function<bool()> editable;        // the collection can be edited
        std::function<quint64()> treeRevision; // counts changes of the tree
    };
    QrcResourceView(QWidget *dialogParent, Ui::QRCMainWidget *ui, QrcDocumentModel *model,
                    QrcFileAdder *adder, Hooks hooks);

    // The property panel for the entry at index: a file's name, size and preview, or a prefix's
    // values (a click on a prefix also opens or closes it).
    void showEntry(const QModelIndex &index);
    void setAllExpanded(bool on);
    void collapseParent(const QModelIndex &index);
    // "查看": a file entry's file in its program, a prefix entry's files in the browser.
    void look(const QModelIndex &index);
    void openInFileManager(const QModelIndex &index);
    // The browser over every entry, or back to the tree when it is shown.
    void toggleBrowser();
    void showBrowser(const QStringList &files, const QStringList &resourcePaths);
    // Selects the entries of a resource path picked in the browser.
    void selectResource(const QString &resourcePath);
    QStringList resourcePathsOfPrefix(const QString &displayText) const;

private:
    QString absolutePath(const QString &entry) const;

    QWidget *m_parent;
    Ui::QRCMainWidget *ui;
    QrcDocumentModel *m_model;
    QrcFileAdder *m_adder;
    Hooks m_hooks;
    // The browser's lists and the state of the tree they were built for.
    quint64 m_browserRevision = ~quint64(0);
    QStringList m_browserFiles;
    QStringList m_browserPaths;
};
