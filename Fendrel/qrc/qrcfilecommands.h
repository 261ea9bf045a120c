// File commands of the collection tab: replacing the file behind an entry, copying it for a
// file manager, and moving entries to another prefix.
#pragma once
#include <QCoreApplication>
#include <QString>
#include <functional>

class QIcon;
class QrcFileAdder;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Works on the tree of the collection; a move adds through the QrcFileAdder, so the target
// prefix gets no duplicate. Questions go through the kit's dialogs, parented to dialogParent.
class QrcFileCommands
{
    Q_DECLARE_TR_FUNCTIONS(QRCMainWidget)
public:
    struct Hooks {
        std::function<QString()> qrcDir;
        std::function<QIcon(const QString &)> icon; // icon of an entry's file
        std::function<void(const QString &)> log;
        std::function<bool()> save;
        std::function<void()> prefixesChanged; // after a prefix entry went away
    };
    QrcFileCommands(QWidget *dialogParent, QTreeWidget *tree, QrcFileAdder *adder, Hooks hooks);

    // "替换文件" on a file entry.
    void replaceFile(QTreeWidgetItem *item);
    // "复制文件" on a file entry: the file itself onto the clipboard.
    void copyFile(QTreeWidgetItem *item);
    // "移动至前缀" on a file entry (that entry) or a prefix entry (all its entries).
    void moveToPrefix(QTreeWidgetItem *item);

private:
    bool askRemoveEmptiedPrefix(QTreeWidgetItem *source, const QString &sourceText);
    QString absolutePath(const QTreeWidgetItem *fileItem) const;

    QWidget *m_parent;
    QTreeWidget *m_tree;
    QrcFileAdder *m_adder;
    Hooks m_hooks;
};
