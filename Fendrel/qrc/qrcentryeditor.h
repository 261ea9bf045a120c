// Entry editing of the collection tab: adding prefixes, setting prefix, language and alias,
// renaming files on disk with their entries, and removing or deleting entries.
#pragma once
#include "qrcfile.h"

#include <QCoreApplication>
#include <QModelIndex>
#include <QString>
#include <functional>

namespace Ui
{
class QRCMainWidget;
}
class QrcDocumentModel;
class QrcEditDocument;
class QWidget;

// Works on the current entry of the editor's tree and the options of its form; every change
// edits the document the model shows and is saved at once (Hooks::save) as a step of the
// document, which also keeps the files renamed or deleted on disk. Names typed in are Latin
// only.
class QrcEntryEditor
{
    Q_DECLARE_TR_FUNCTIONS(QRCMainWidget)
public:
    struct Hooks {
        std::function<QString()> qrcDir; // folder of the collection
        std::function<void(const QString &)> log;
        std::function<bool(const QrcDocument &)> save; // writes the edited collection
        std::function<void()> prefixesChanged;         // the list of prefixes changed
        // A rename in folder is the editor's own (no change to report), or it failed.
        std::function<void(const QString &folder)> skipOwnChange;
        std::function<void()> rearm;
    };
    QrcEntryEditor(QWidget *dialogParent, Ui::QRCMainWidget *ui, QrcDocumentModel *model,
                   QrcEditDocument *doc, Hooks hooks);

    // Values of the current entry (the property fields and the commands below).
    void setPrefix(const QString &text);
    void setLanguage(const QString &text);
    void setAlias(const QString &text);
    // Renames the current file entry's file (keeping its suffix when suffixes are hidden) and
    // every entry naming it; false when nothing was renamed.
    [[nodiscard]] bool renameFile(const QString &name);

    // The commands, each asking for its text first.
    void addPrefix();
    void askLanguage();
    void askAlias();
    void askRename();
    void setLanguageOfAll();
    void setFileNameAliases();
    void clearAliases();
    void deletePrefix();
    void removeFileEntry();
    void deleteFile(); // the entry and, after a question, its file on disk
    void clearFileEntries();

private:
    QString askText(const QString &title, const QString &label, const QString &text, bool *ok);
    // False for a cancelled dialog, and with a message for an empty or Chinese text.
    [[nodiscard]] bool acceptInput(bool accepted, const QString &text, bool allowEmpty = false);

    QString absolutePath(const QString &entry) const;
    QModelIndex current() const;
    QString entryPath(const QString &absolute) const;

    QWidget *m_parent;
    Ui::QRCMainWidget *ui;
    QrcDocumentModel *m_model;
    QrcEditDocument *m_doc;
    Hooks m_hooks;
};
