// File commands of the collection tab: replace, copy to the clipboard, move to a prefix.
#include "qrcfilecommands.h"
#include "qrcfileadder.h"
#include "qrcfileclipboard.h"
#include "qrcfilereplacer.h"
#include "qrctreemapping.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QTreeWidget>

QrcFileCommands::QrcFileCommands(QWidget *dialogParent, QTreeWidget *tree, QrcFileAdder *adder,
                                 Hooks hooks)
    : m_parent(dialogParent), m_tree(tree), m_adder(adder), m_hooks(std::move(hooks))
{
}

QString QrcFileCommands::absolutePath(const QTreeWidgetItem *fileItem) const
{
    return QrcTreeMapping::absolutePath(m_hooks.qrcDir(), QrcTreeMapping::entryFilePath(fileItem));
}

void QrcFileCommands::replaceFile(QTreeWidgetItem *item)
{
    if (!QrcTreeMapping::isFileEntry(item))
        return;
    const QString path = QrcTreeMapping::entryFilePath(item);
    const auto result = QrcFileReplacer::replaceFile(m_parent, absolutePath(item), m_hooks.log);
    // Same name, new content: only the thumbnail changes.
    if (result == QrcFileReplacer::Replaced)
        item->setIcon(1, m_hooks.icon(path));
}

void QrcFileCommands::copyFile(QTreeWidgetItem *item)
{
    if (!QrcTreeMapping::isFileEntry(item))
        return;
    QGuiApplication::clipboard()->setMimeData(
        QrcFileClipboard::mimeDataForFiles({absolutePath(item)}));
    m_hooks.log(tr("复制成功"));
}

bool QrcFileCommands::askRemoveEmptiedPrefix(QTreeWidgetItem *source, const QString &sourceText)
{
    const int answer = VeskMessageBox::question(m_parent, tr("删除前缀"),
                                                tr("需要删除前缀：%1 ？").arg(sourceText));
    if (answer == QMessageBox::No)
        return false;
    delete m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(source));
    return true;
}

void QrcFileCommands::moveToPrefix(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QStringList names = QrcTreeMapping::prefixDisplayNames(m_tree);
    if (names.isEmpty()) {
        VeskMessageBox::information(m_parent, tr("提示"), tr("没有前缀可选，请先添加前缀。"));
        return;
    }
    QTreeWidgetItem *source = item->parent() ? item->parent() : item;
    const QString sourceText = source->text(0);
    names.removeAll(sourceText);
    QString target;
    if (names.size() == 1) {
        target = names.first();
    } else if (names.isEmpty()) {
        VeskMessageBox::information(m_parent, tr("提示"), tr("没有其他前缀可选，请先添加前缀。"));
        return;
    } else {
        bool ok = false;
        target = VeskDialogs::getItem(m_parent, tr("选择移动至前缀名称"), tr("选择移动至前缀名称"),
                                      names, 0, false, &ok);
        if (!ok)
            return;
    }
    if (target.isEmpty())
        return;
    // Prefix entries are found ignoring case; a target that resolves to the source itself
    // would take the entries out without adding them anywhere.
    if (QrcTreeMapping::findPrefixItem(m_tree, target) == source) {
        m_hooks.log(tr("移动失败：前缀 %1 与 %2 仅大小写不同，无法区分。").arg(target, sourceText));
        return;
    }

    if (!item->parent()) {
        m_adder->inBatch([&] {
            while (source->childCount() > 0) {
                QTreeWidgetItem *f = source->child(0);
                m_adder->addFileToPrefix(target, absolutePath(f), QrcTreeMapping::entryExtra(f));
                delete source->takeChild(0);
            }
        });
        m_hooks.save();
        if (askRemoveEmptiedPrefix(source, sourceText))
            m_hooks.save();
    } else {
        // Only the alias is dropped; compress, threshold and the like stay with the file.
        m_adder->addFileToPrefix(target, absolutePath(item), QrcTreeMapping::entryExtra(item));
        delete source->takeChild(source->indexOfChild(item));
        m_hooks.save();
        if (source->childCount() == 0 && askRemoveEmptiedPrefix(source, sourceText))
            m_hooks.save();
    }
    m_hooks.prefixesChanged();
}
