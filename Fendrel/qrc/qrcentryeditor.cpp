// Entry editing of the collection tab: prefixes, languages, aliases, renaming and removal.
#include "qrcentryeditor.h"
#include "checklineedit.h"
#include "qrceditdocument.h"
#include "qrcfile.h"
#include "qrcmessagetitle.h"
#include "qrctreemapping.h"
#include "ui_qrcmainwidget.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QrcEntryEditor::QrcEntryEditor(QWidget *dialogParent, Ui::QRCMainWidget *ui, QrcEditDocument *doc,
                               Hooks hooks)
    : m_parent(dialogParent), ui(ui), m_doc(doc), m_hooks(std::move(hooks))
{
}

QString QrcEntryEditor::absolutePath(const QString &entry) const
{
    return QrcTreeMapping::absolutePath(m_hooks.qrcDir(), entry);
}

QString QrcEntryEditor::entryPath(const QString &absolute) const
{
    return QrcTreeMapping::entryPath(m_hooks.qrcDir(), absolute);
}

void QrcEntryEditor::addPrefix()
{
    bool ok = false;
    QString text = askText(tr("添加前缀"), tr("请输入前缀名(只能输入字母，不能有中文)："),
                           QStringLiteral("/"), &ok);
    if (acceptInput(ok, text)) {
        text = QrcFile::normalizedPrefix(text);
        bool exists = false;
        const QList<QTreeWidgetItem *> hits =
            ui->treeWidget_qrc->findItems(text, Qt::MatchFixedString, 0);
        for (const QTreeWidgetItem *hit : hits)
            exists = exists || QrcTreeMapping::entryPrefix(hit) == text;
        if (exists) {
            VeskMessageBox::information(m_parent, qrcMessageTitle(),
                                        tr("已存在前缀：%1").arg(text));
        } else {
            ui->treeWidget_qrc->addTopLevelItem(QrcTreeMapping::createPrefixItem(text, QString()));
            ui->groupBox_function->setEnabled(true);
            m_hooks.save();
        }
    }
    m_hooks.prefixesChanged();
}

void QrcEntryEditor::setPrefix(const QString &text)
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (text.isEmpty() || !QrcTreeMapping::isPrefixEntry(item))
        return;
    const QString prefix = QrcFile::normalizedPrefix(text);
    QrcTreeMapping::setPrefixValues(item, prefix, QrcTreeMapping::entryLang(item));
    m_hooks.save();
}

void QrcEntryEditor::setLanguage(const QString &text)
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isPrefixEntry(item))
        return;
    QrcTreeMapping::setPrefixValues(item, QrcTreeMapping::entryPrefix(item), text);
    m_hooks.save();
}

void QrcEntryEditor::setAlias(const QString &text)
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isFileEntry(item))
        return;
    QrcTreeMapping::setFileValues(item, QrcTreeMapping::entryFilePath(item), text);
    m_hooks.save();
}

void QrcEntryEditor::askLanguage()
{
    bool ok = false;
    const QString text =
        askText(tr("设置语言"), tr("请输入语言(只能输入字母，不能有中文)："), QString(), &ok);
    if (acceptInput(ok, text))
        setLanguage(text);
}

void QrcEntryEditor::askAlias()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isFileEntry(item))
        return;
    bool ok = false;
    const QString text = askText(tr("设置别名"), tr("请输入别名(只能输入字母，不能有中文)："),
                                 QrcTreeMapping::entryAlias(item), &ok);
    if (acceptInput(ok, text))
        setAlias(text);
}

void QrcEntryEditor::setLanguageOfAll()
{
    bool ok = false;
    const QString text = askText(tr("设置语言"), tr("请输入语言(只能输入字母，不能有中文)："),
                                 QStringLiteral("zh"), &ok);
    if (!acceptInput(ok, text, true))
        return;
    for (int i = 0; i < ui->treeWidget_qrc->topLevelItemCount(); ++i) {
        QTreeWidgetItem *p = ui->treeWidget_qrc->topLevelItem(i);
        QrcTreeMapping::setPrefixValues(p, QrcTreeMapping::entryPrefix(p), text);
    }
    m_hooks.save();
}

void QrcEntryEditor::setFileNameAliases()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isPrefixEntry(item) || item->childCount() == 0)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *f = item->child(i);
        const QString alias = QFileInfo(absolutePath(QrcTreeMapping::entryFilePath(f))).fileName();
        QrcTreeMapping::setFileValues(f, QrcTreeMapping::entryFilePath(f), alias);
    }
    m_hooks.save();
}

void QrcEntryEditor::clearAliases()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isPrefixEntry(item) || item->childCount() == 0)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *f = item->child(i);
        QrcTreeMapping::setFileValues(f, QrcTreeMapping::entryFilePath(f), QString());
    }
    m_hooks.save();
}

void QrcEntryEditor::askRename()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!item)
        return;
    bool ok = false;
    if (QrcTreeMapping::isFileEntry(item)) {
        const QFileInfo info(absolutePath(QrcTreeMapping::entryFilePath(item)));
        QString name = info.fileName();
        if (ui->checkBox_noShowSuffix->isChecked() && !info.suffix().isEmpty())
            name.remove(QLatin1Char('.') + info.suffix());
        const QString text =
            askText(tr("重命名"), tr("请输入名称(只能输入字母，不能有中文)："), name, &ok);
        if (acceptInput(ok, text))
            renameFile(text);
    } else {
        QString prefix = QrcTreeMapping::entryPrefix(item);
        if (prefix.startsWith(QLatin1Char('/')))
            prefix.remove(QLatin1Char('/'));
        const QString text =
            askText(tr("重命名"), tr("请输入名称(只能输入字母，不能有中文)："), prefix, &ok);
        if (acceptInput(ok, text))
            setPrefix(text);
    }
}

bool QrcEntryEditor::renameFile(const QString &name)
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isFileEntry(item) || name.isEmpty())
        return false;
    const QString old = absolutePath(QrcTreeMapping::entryFilePath(item));
    const QFileInfo oldInfo(old);
    QString newName = name;
    const QString suffix = oldInfo.suffix();
    if (ui->checkBox_noShowSuffix->isChecked() && !suffix.isEmpty() &&
        !newName.endsWith(QLatin1Char('.') + suffix))
        newName += QLatin1Char('.') + suffix;
    if (oldInfo.fileName().compare(newName, Qt::CaseInsensitive) == 0)
        return false;
    // A name is a name: a separator would move the file to another folder.
    if (newName.contains(QLatin1Char('/')) || newName == QLatin1String("..")) {
        VeskMessageBox::information(m_parent, qrcMessageTitle(), tr("重命名失败"));
        return false;
    }
    const QString newPath = oldInfo.path() + QLatin1Char('/') + newName;
    m_hooks.skipOwnChange(oldInfo.absolutePath());
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(old, newPath)) {
        m_hooks.rearm(); // no change event will come
        VeskMessageBox::information(m_parent, qrcMessageTitle(), tr("重命名失败"));
        return false;
    }
    m_doc->noteRename(old, newPath); // undone with the entries' new paths
    // Every entry naming the file follows it, in whatever prefix, each keeping its alias and
    // attributes; one left behind would break rcc and be cleared as missing.
    const QString newEntry = entryPath(newPath);
    const QString oldClean = QDir::cleanPath(old);
    QTreeWidget *tree = ui->treeWidget_qrc;
    int renamed = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *p = tree->topLevelItem(i);
        for (int j = 0; j < p->childCount(); ++j) {
            QTreeWidgetItem *f = p->child(j);
            if (f != item &&
                QDir::cleanPath(absolutePath(QrcTreeMapping::entryFilePath(f))) != oldClean)
                continue;
            QrcTreeMapping::setFileValues(f, newEntry, QrcTreeMapping::entryAlias(f));
            ++renamed;
        }
    }
    if (renamed > 1)
        m_hooks.log(
            tr("重命名文件：%1 → %2（共 %3 项）").arg(entryPath(old), newEntry).arg(renamed));
    if (ui->stackedWidget->currentWidget() == ui->page_file) {
        QString shown = newName;
        if (ui->checkBox_noShowSuffix->isChecked() && !suffix.isEmpty())
            shown.remove(QLatin1Char('.') + suffix);
        ui->lineEdit_file->setText(shown);
    }
    m_hooks.save();
    return true;
}

void QrcEntryEditor::deletePrefix()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isPrefixEntry(item))
        return;
    const int answer = VeskMessageBox::question(
        m_parent, tr("删除文件"),
        tr("确定要删除前缀：%1 ？").arg(QrcTreeMapping::entryPrefix(item)));
    if (answer == QMessageBox::No)
        return;
    const QString prefix = QrcTreeMapping::entryPrefix(item);
    delete ui->treeWidget_qrc->takeTopLevelItem(ui->treeWidget_qrc->indexOfTopLevelItem(item));
    m_hooks.log(tr("删除前缀：%1").arg(prefix));
    m_hooks.save();
    m_hooks.prefixesChanged();
}

void QrcEntryEditor::removeFileEntry()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isFileEntry(item))
        return;
    const QString path = QrcTreeMapping::entryFilePath(item);
    item->parent()->removeChild(item);
    delete item;
    m_hooks.log(tr("移除文件：%1").arg(path));
    m_hooks.save();
}

void QrcEntryEditor::deleteFile()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!QrcTreeMapping::isFileEntry(item))
        return;
    const int answer = VeskMessageBox::question(m_parent, tr("删除文件"),
                                                tr("确定删除该文件吗？本地也会永久删除"));
    if (answer != QMessageBox::Yes)
        return;
    const QString path = QrcTreeMapping::entryFilePath(item);
    item->parent()->removeChild(item);
    delete item;
    const bool saved = m_hooks.save();
    // The file's bytes go with the undo step, so that undoing it brings the file back.
    const QString full = absolutePath(path);
    QFile file(full);
    const bool read = QFileInfo(full).isFile() && file.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    file.close();
    if (QFile::remove(full)) {
        m_hooks.log(tr("删除文件：%1").arg(path));
        if (saved && read)
            m_doc->addToLastStep(full, FileEditCommand::Content{true, bytes},
                                 FileEditCommand::Content{});
    } else {
        m_hooks.log(tr("无法删除文件：%1").arg(path));
    }
}

void QrcEntryEditor::clearFileEntries()
{
    QTreeWidgetItem *item = ui->treeWidget_qrc->currentItem();
    if (!item || item->childCount() == 0)
        return;
    qDeleteAll(item->takeChildren());
    m_hooks.save();
}

QString QrcEntryEditor::askText(const QString &title, const QString &label, const QString &text,
                                bool *ok)
{
    return VeskDialogs::getText(m_parent, title, label, QLineEdit::Normal, text, ok,
                                Qt::ImhLatinOnly);
}

bool QrcEntryEditor::acceptInput(bool accepted, const QString &text, bool allowEmpty)
{
    if (!accepted)
        return false;
    if (text.isEmpty() && !allowEmpty) {
        VeskMessageBox::information(m_parent, qrcMessageTitle(), tr("输入为空，未做修改。"));
        return false;
    }
    if (CheckLineEdit::CheckTextIsChinese(text)) {
        VeskMessageBox::information(m_parent, qrcMessageTitle(),
                                    tr("不能输入中文：%1，未做修改。").arg(text));
        return false;
    }
    return true;
}
