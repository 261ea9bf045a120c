// Viewing of the collection tab: the entry panel, the resource browser, opening files.
#include "qrcresourceview.h"
#include "lookresourcewidget.h"
#include "qrcdocumentmodel.h"
#include "qrcfileadder.h"
#include "qrcicons.h"
#include "qrcmessagetitle.h"
#include "qrctreemapping.h"
#include "ui_qrcmainwidget.h"
#include "veskhelper.h"
#include "veskmessagebox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

QrcResourceView::QrcResourceView(QWidget *dialogParent, Ui::QRCMainWidget *ui,
                                 QrcDocumentModel *model, QrcFileAdder *adder, Hooks hooks)
    : m_parent(dialogParent), ui(ui), m_model(model), m_adder(adder), m_hooks(std::move(hooks))
{
}

QString QrcResourceView::absolutePath(const QString &entry) const
{
    return QrcTreeMapping::absolutePath(m_hooks.qrcDir(), entry);
}

void QrcResourceView::showEntry(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A collection that could not be read again is shown, not edited.
    ui->groupBox_property->setEnabled(m_hooks.editable());
    ui->groupBox_function->setEnabled(m_hooks.editable());
    ui->tabWidget_used->setEnabled(true);
    if (const QrcFileEntry *entry = m_model->fileAt(index)) {
        ui->stackedWidget->setCurrentWidget(ui->page_file);
        ui->lineEdit_alias->setText(entry->alias);
        const QString full = absolutePath(entry->path);
        const QFileInfo info(full);
        QString name = info.fileName();
        if (ui->checkBox_noShowSuffix->isChecked() && !info.suffix().isEmpty())
            name.remove(QLatin1Char('.') + info.suffix());
        ui->lineEdit_file->setText(name);
        ui->label_preview->clear();
        ui->label_imageSize->clear();
        ui->label_fileSize->setText(
            tr("文件大小：%1").arg(VeskHelper::FileSizeToText(info.size(), 2, true)));
        const QSize box = ui->label_preview->size();
        QSize imageSize;
        const QPixmap preview = QrcIcons::thumbnail(full, box, false, &imageSize);
        if (!preview.isNull()) {
            ui->lineEdit_custom_width->setText(QString::number(imageSize.width()));
            ui->lineEdit_custom_height->setText(QString::number(imageSize.height()));
            ui->label_imageSize->setText(
                tr("尺寸大小：%1 * %2").arg(imageSize.width()).arg(imageSize.height()));
            // Small images are shown as they are, large ones fitted to the label.
            if (imageSize.width() > box.width() || imageSize.height() > box.height())
                ui->label_preview->setPixmap(preview);
            else
                ui->label_preview->setPixmap(QPixmap(full));
            ui->groupBox_qss->setEnabled(true);
            ui->groupBox_images->setEnabled(true);
            ui->groupBox_paths->setEnabled(true);
        } else {
            ui->label_preview->setPixmap(QrcIcons::systemIcon(full).pixmap(32, 32));
            ui->groupBox_qss->setEnabled(false);
            ui->groupBox_images->setEnabled(false);
            ui->groupBox_paths->setEnabled(true);
        }
    } else {
        const QModelIndex prefix = QrcDocumentModel::prefixOf(index);
        const QrcPrefixEntry *values = m_model->prefixAt(prefix);
        ui->treeWidget_qrc->setExpanded(prefix, !ui->treeWidget_qrc->isExpanded(prefix));
        ui->stackedWidget->setCurrentWidget(ui->page_prefix);
        ui->lineEdit_lang->setText(values->lang);
        ui->lineEdit_prefix->setText(values->prefix);
        ui->label_prefixItemCount->setText(
            tr("共 %1 项").arg(m_adder->existingFilesOfPrefix(prefix.data().toString()).size()));
        ui->groupBox_qss->setEnabled(false);
        ui->groupBox_images->setEnabled(false);
        ui->groupBox_paths->setEnabled(false);
    }
}

void QrcResourceView::setAllExpanded(bool on)
{
    if (on) {
        ui->treeWidget_qrc->expandAll();
        ui->pushButton_oneKeyOpenClose->setText(tr("一键收起"));
    } else {
        ui->treeWidget_qrc->collapseAll();
        ui->pushButton_oneKeyOpenClose->setText(tr("一键展开"));
    }
}

void QrcResourceView::collapseParent(const QModelIndex &index)
{
    if (QrcDocumentModel::isFile(index))
        ui->treeWidget_qrc->setExpanded(index.parent(), false);
}

void QrcResourceView::look(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (const QrcFileEntry *entry = m_model->fileAt(index)) {
        const QString full = absolutePath(entry->path);
        if (!QFileInfo::exists(full) || !QDesktopServices::openUrl(QUrl::fromLocalFile(full)))
            VeskMessageBox::information(m_parent, qrcMessageTitle(),
                                        tr("查看失败，无法打开该文件。"));
        return;
    }
    const QString name = QrcDocumentModel::prefixOf(index).data().toString();
    const QStringList files = m_adder->existingFilesOfPrefix(name);
    if (files.isEmpty()) {
        VeskMessageBox::information(m_parent, qrcMessageTitle(), tr("该前缀下没有资源可以查看的"));
        return;
    }
    showBrowser(files, resourcePathsOfPrefix(name));
}

void QrcResourceView::toggleBrowser()
{
    if (ui->stackedWidget_qrc->currentWidget() == ui->page_look) {
        ui->stackedWidget_qrc->setCurrentWidget(ui->page_qrc);
        return;
    }
    // Built once per state of the tree: switching back and forth costs nothing more.
    if (m_browserRevision != m_hooks.treeRevision()) {
        QStringList files;
        QStringList paths;
        QSet<QString> seen;
        for (const QString &name : m_model->prefixDisplayNames()) {
            // Sections that share a display text are collected once, not once per section.
            if (seen.contains(name))
                continue;
            seen.insert(name);
            files << m_adder->existingFilesOfPrefix(name);
            paths << resourcePathsOfPrefix(name);
        }
        m_browserFiles = files;
        m_browserPaths = paths;
        m_browserRevision = m_hooks.treeRevision();
    }
    showBrowser(m_browserFiles, m_browserPaths);
}

void QrcResourceView::selectResource(const QString &resourcePath)
{
    for (const QModelIndex &index : m_model->findByResourcePath(resourcePath)) {
        ui->treeWidget_qrc->setCurrentIndex(index);
        emit ui->treeWidget_qrc->clicked(index);
    }
}

void QrcResourceView::openInFileManager(const QModelIndex &index)
{
    const QrcFileEntry *entry = m_model->fileAt(index);
    if (!entry)
        return;
    const QString full = absolutePath(entry->path);
    if (!QFileInfo::exists(full)) {
        VeskMessageBox::information(m_parent, qrcMessageTitle(),
                                    tr("该文件不存在了，无法打开该文件路径。"));
        return;
    }
    if (!VeskHelper::OpenFileInEx(full))
        VeskMessageBox::information(m_parent, qrcMessageTitle(), tr("无法打开该文件路径。"));
}

QStringList QrcResourceView::resourcePathsOfPrefix(const QString &displayText) const
{
    QStringList paths;
    for (const QModelIndex &f : m_model->filesOfPrefix(displayText)) {
        if (QFileInfo::exists(absolutePath(m_model->fileAt(f)->path)))
            paths << m_model->resourcePathOf(f);
    }
    return paths;
}

void QrcResourceView::showBrowser(const QStringList &files, const QStringList &resourcePaths)
{
    ui->page_look->setResourceFiles(files, resourcePaths);
    ui->stackedWidget_qrc->setCurrentWidget(ui->page_look);
}
