// Entry editing of the collection tab: prefixes, languages, aliases, renaming and removal.
#include "qrcentryeditor.h"
#include "checklineedit.h"
#include "qrcdocumentmodel.h"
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

QrcEntryEditor::QrcEntryEditor(QWidget *dialogParent, Ui::QRCMainWidget *ui,
                               QrcDocumentModel *model, QrcEditDocument *doc, Hooks hooks)
    : m_parent(dialogParent), ui(ui), m_model(model), m_doc(doc), m_hooks(std::move(hooks))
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

QModelIndex QrcEntryEditor::current() const
{
    return ui->treeWidget_qrc->currentIndex();
}

void QrcEntryEditor::addPrefix()
{
    bool ok = false;
    QString text = askText(tr("添加前缀"), tr("请输入前缀名(只能输入字母，不能有中文)："),
                           QStringLiteral("/"), &ok);
    if (acceptInput(ok, text)) {
        text = QrcFile::normalizedPrefix(text);
        QrcDocument doc = m_model->document();
        bool exists = false;
        for (const QrcPrefixEntry &p : qAsConst(doc.prefixes))
            exists = exists || (p.prefix == text && p.lang.isEmpty());
        if (exists) {
            VeskMessageBox::information(m_parent, qrcMessageTitle(),
                                        tr("已存在前缀：%1").arg(text));
        } else {
            QrcPrefixEntry prefix;
            prefix.prefix = text;
            doc.prefixes.append(prefix);
            ui->groupBox_function->setEnabled(true);
            m_hooks.save(doc);
        }
    }
    m_hooks.prefixesChanged();
}

void QrcEntryEditor::setPrefix(const QString &text)
{
    const QModelIndex index = current();
    if (text.isEmpty() || !QrcDocumentModel::isPrefix(index))
        return;
    QrcDocument doc = m_model->document();
    doc.prefixes[index.row()].prefix = QrcFile::normalizedPrefix(text);
    m_hooks.save(doc);
}

void QrcEntryEditor::setLanguage(const QString &text)
{
    const QModelIndex index = current();
    if (!QrcDocumentModel::isPrefix(index))
        return;
    QrcDocument doc = m_model->document();
    doc.prefixes[index.row()].lang = text;
    m_hooks.save(doc);
}

void QrcEntryEditor::setAlias(const QString &text)
{
    const QModelIndex index = current();
    if (!QrcDocumentModel::isFile(index))
        return;
    QrcDocument doc = m_model->document();
    doc.prefixes[index.parent().row()].files[index.row()].alias = text;
    m_hooks.save(doc);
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
    const QrcFileEntry *entry = m_model->fileAt(current());
    if (!entry)
        return;
    bool ok = false;
    const QString text =
        askText(tr("设置别名"), tr("请输入别名(只能输入字母，不能有中文)："), entry->alias, &ok);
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
    QrcDocument doc = m_model->document();
    for (QrcPrefixEntry &p : doc.prefixes)
        p.lang = text;
    m_hooks.save(doc);
}

void QrcEntryEditor::setFileNameAliases()
{
    const QModelIndex index = current();
    if (!QrcDocumentModel::isPrefix(index) || m_model->rowCount(index.sibling(index.row(), 0)) == 0)
        return;
    QrcDocument doc = m_model->document();
    for (QrcFileEntry &f : doc.prefixes[index.row()].files)
        f.alias = QFileInfo(absolutePath(f.path)).fileName();
    m_hooks.save(doc);
}

void QrcEntryEditor::clearAliases()
{
    const QModelIndex index = current();
    if (!QrcDocumentModel::isPrefix(index) || m_model->rowCount(index.sibling(index.row(), 0)) == 0)
        return;
    QrcDocument doc = m_model->document();
    for (QrcFileEntry &f : doc.prefixes[index.row()].files)
        f.alias.clear();
    m_hooks.save(doc);
}

void QrcEntryEditor::askRename()
{
    const QModelIndex index = current();
    if (!index.isValid())
        return;
    bool ok = false;
    if (const QrcFileEntry *entry = m_model->fileAt(index)) {
        const QFileInfo info(absolutePath(entry->path));
        QString name = info.fileName();
        if (ui->checkBox_noShowSuffix->isChecked() && !info.suffix().isEmpty())
            name.remove(QLatin1Char('.') + info.suffix());
        const QString text =
            askText(tr("重命名"), tr("请输入名称(只能输入字母，不能有中文)："), name, &ok);
        // renameFile tells a failure itself ("重命名失败").
        if (acceptInput(ok, text))
            (void)renameFile(text);
    } else {
        QString prefix = m_model->prefixAt(index)->prefix;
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
    const QModelIndex index = current();
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry || name.isEmpty())
        return false;
    const QString old = absolutePath(entry->path);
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
    QrcDocument doc = m_model->document();
    const int currentPrefix = index.parent().row();
    int renamed = 0;
    for (int i = 0; i < doc.prefixes.size(); ++i) {
        QList<QrcFileEntry> &files = doc.prefixes[i].files;
        for (int j = 0; j < files.size(); ++j) {
            if (!(i == currentPrefix && j == index.row()) &&
                QDir::cleanPath(absolutePath(files.at(j).path)) != oldClean)
                continue;
            files[j].path = newEntry;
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
    m_hooks.save(doc);
    return true;
}

void QrcEntryEditor::deletePrefix()
{
    const QModelIndex index = current();
    if (!QrcDocumentModel::isPrefix(index))
        return;
    const QString prefix = m_model->prefixAt(index)->prefix;
    const int row = index.row();
    const int answer =
        VeskMessageBox::question(m_parent, tr("删除前缀"), tr("确定要删除前缀：%1 ？").arg(prefix));
    if (answer == QMessageBox::No)
        return;
    QrcDocument doc = m_model->document();
    doc.prefixes.removeAt(row);
    m_hooks.log(tr("删除前缀：%1").arg(prefix));
    m_hooks.save(doc);
    m_hooks.prefixesChanged();
}

void QrcEntryEditor::removeFileEntry()
{
    const QModelIndex index = current();
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry)
        return;
    const QString path = entry->path;
    QrcDocument doc = m_model->document();
    doc.prefixes[index.parent().row()].files.removeAt(index.row());
    m_hooks.log(tr("移除文件：%1").arg(path));
    m_hooks.save(doc);
}

void QrcEntryEditor::deleteFile()
{
    const QModelIndex index = current();
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry)
        return;
    const QString path = entry->path;
    const int prefixRow = index.parent().row();
    const int row = index.row();
    const int answer = VeskMessageBox::question(m_parent, tr("删除文件"),
                                                tr("确定删除该文件吗？本地也会永久删除"));
    if (answer != QMessageBox::Yes)
        return;
    QrcDocument doc = m_model->document();
    doc.prefixes[prefixRow].files.removeAt(row);
    // The file goes only with the entry: while the collection still names it (the save was
    // refused or failed), it stays, and nothing is lost that undo could not bring back.
    const QString full = absolutePath(path);
    QFile file(full);
    const bool read = QFileInfo(full).isFile() && file.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    file.close();
    if (!m_hooks.save(doc))
        return;
    // The file's bytes go with the undo step, so that undoing it brings the file back; a file
    // that could not be read is kept, since undo could not give it back.
    if (read && QFile::remove(full)) {
        m_hooks.log(tr("删除文件：%1").arg(path));
        m_doc->addToLastStep(full, FileEditCommand::Content{true, bytes},
                             FileEditCommand::Content{});
    } else {
        m_hooks.log(tr("无法删除文件：%1").arg(path));
    }
}

void QrcEntryEditor::clearFileEntries()
{
    const QModelIndex index = current();
    if (!index.isValid() || !QrcDocumentModel::isPrefix(index) ||
        m_model->rowCount(index.sibling(index.row(), 0)) == 0)
        return;
    QrcDocument doc = m_model->document();
    doc.prefixes[index.row()].files.clear();
    m_hooks.save(doc);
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
