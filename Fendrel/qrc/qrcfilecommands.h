// File commands of the collection tab: replacing the file behind an entry, copying it for a
// file manager, and moving entries to another prefix.
#pragma once
#include "qrcfile.h"

#include <QCoreApplication>
#include <QModelIndex>
#include <QString>
#include <functional>

class QrcDocumentModel;
class QrcFileAdder;
class QWidget;

// Works on the entries of the collection model and edits the document it shows (Hooks::save);
// a move adds through the QrcFileAdder, so the target prefix gets no duplicate. Questions go
// through the kit's dialogs, parented to dialogParent.
class QrcFileCommands
{
    Q_DECLARE_TR_FUNCTIONS(QRCMainWidget)
public:
    struct Hooks {
        std::function<QString()> qrcDir;
        std::function<void(const QString &)> log;
        std::function<bool(const QrcDocument &)> save; // writes the edited collection
        std::function<void()> prefixesChanged;         // after a prefix entry went away
    };
    QrcFileCommands(QWidget *dialogParent, QrcDocumentModel *model, QrcFileAdder *adder,
                    Hooks hooks);

    // "替换文件" on a file entry.
    void replaceFile(const QModelIndex &index);
    // "复制文件" on a file entry: the file itself onto the clipboard.
    void copyFile(const QModelIndex &index);
    // "移动至前缀" on a file entry (that entry) or a prefix entry (all its entries).
    void moveToPrefix(const QModelIndex &index);

private:
    // Asks whether the emptied prefix at row goes too, and removes it.
    void askRemoveEmptiedPrefix(int row, const QString &sourceText);
    QString absolutePath(const QString &entry) const;

    QWidget *m_parent;
    QrcDocumentModel *m_model;
    QrcFileAdder *m_adder;
    Hooks m_hooks;
};
