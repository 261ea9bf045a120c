// File commands of the collection tab: replace, copy to the clipboard, move to a prefix.
#include "qrcfilecommands.h"
#include "qrcdocumentmodel.h"
#include "qrcfileadder.h"
#include "qrcfileclipboard.h"
#include "qrcfilereplacer.h"
#include "qrctreemapping.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QClipboard>
#include <QGuiApplication>

QrcFileCommands::QrcFileCommands(QWidget *dialogParent, QrcDocumentModel *model,
                                 QrcFileAdder *adder, Hooks hooks)
    : m_parent(dialogParent), m_model(model), m_adder(adder), m_hooks(std::move(hooks))
{
}

QString QrcFileCommands::absolutePath(const QString &entry) const
{
    return QrcTreeMapping::absolutePath(m_hooks.qrcDir(), entry);
}

void QrcFileCommands::replaceFile(const QModelIndex &index)
{
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry)
        return;
    const QString path = entry->path;
    const auto result = QrcFileReplacer::replaceFile(m_parent, absolutePath(path), m_hooks.log);
    // Same name, new content: only the thumbnail changes.
    if (result == QrcFileReplacer::Replaced)
        m_model->refreshIcon(path);
}

void QrcFileCommands::copyFile(const QModelIndex &index)
{
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry)
        return;
    QGuiApplication::clipboard()->setMimeData(
        QrcFileClipboard::mimeDataForFiles({absolutePath(entry->path)}));
    m_hooks.log(tr("复制成功"));
}

void QrcFileCommands::askRemoveEmptiedPrefix(int row, const QString &sourceText)
{
    const int answer = VeskMessageBox::question(m_parent, tr("删除前缀"),
                                                tr("需要删除前缀：%1 ？").arg(sourceText));
    if (answer == QMessageBox::No)
        return;
    QrcDocument doc = m_model->document();
    if (row < doc.prefixes.size() && doc.prefixes.at(row).files.isEmpty()) {
        doc.prefixes.removeAt(row);
        m_hooks.save(doc);
    }
}

void QrcFileCommands::moveToPrefix(const QModelIndex &index)
{
    const QModelIndex source = QrcDocumentModel::prefixOf(index);
    if (!source.isValid())
        return;
    QrcDocument doc = m_model->document();
    QStringList names = QrcTreeMapping::prefixDisplayNames(doc);
    if (names.isEmpty()) {
        VeskMessageBox::information(m_parent, tr("提示"), tr("没有前缀可选，请先添加前缀。"));
        return;
    }
    const int sourceRow = source.row();
    const QString sourceText = names.at(sourceRow);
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
    if (QrcTreeMapping::findPrefix(doc, target) == sourceRow) {
        m_hooks.log(tr("移动失败：前缀 %1 与 %2 仅大小写不同，无法区分。").arg(target, sourceText));
        return;
    }

    if (QrcDocumentModel::isPrefix(index)) {
        const QList<QrcFileEntry> files = doc.prefixes.at(sourceRow).files;
        m_adder->inBatch([&] {
            for (const QrcFileEntry &f : files)
                m_adder->addFileToPrefix(&doc, target, absolutePath(f.path), f.extra);
        });
        doc.prefixes[sourceRow].files.clear();
        if (m_hooks.save(doc))
            askRemoveEmptiedPrefix(sourceRow, sourceText);
    } else {
        const QrcFileEntry entry = doc.prefixes.at(sourceRow).files.at(index.row());
        // Only the alias is dropped; compress, threshold and the like stay with the file.
        m_adder->addFileToPrefix(&doc, target, absolutePath(entry.path), entry.extra);
        doc.prefixes[sourceRow].files.removeAt(index.row());
        if (m_hooks.save(doc) && doc.prefixes.at(sourceRow).files.isEmpty())
            askRemoveEmptiedPrefix(sourceRow, sourceText);
    }
    m_hooks.prefixesChanged();
}
