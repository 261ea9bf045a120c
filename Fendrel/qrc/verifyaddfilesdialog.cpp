// Confirmation list of the files about to be added to a prefix.
#include "verifyaddfilesdialog.h"
#include "qrcicons.h"
#include "ui_verifyaddfilesdialog.h"
#include "veskdialogframe.h"

#include <QListWidgetItem>

VerifyAddFilesDialog::VerifyAddFilesDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::VerifyAddFilesDialog)
{
    ui->setupUi(this);
    // The question is the title: the form's placeholder title told nothing.
    setWindowTitle(tr("确认需要添加的文件"));
    VeskDialogFrame::decorate(this, true);
}

VerifyAddFilesDialog::~VerifyAddFilesDialog()
{
    delete ui;
}

void VerifyAddFilesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Keys start at the list: arrows choose, Space ticks, Return confirms.
    activateWindow();
    ui->listWidget->setFocus(Qt::ActiveWindowFocusReason);
    if (ui->listWidget->count() > 0 && !ui->listWidget->currentItem())
        ui->listWidget->setCurrentRow(0);
}

void VerifyAddFilesDialog::setFiles(const QStringList &files, const QString &qrcDir)
{
    const QSize box = ui->listWidget->iconSize();
    for (const QString &file : files) {
        QString text = file;
        if (!qrcDir.isEmpty())
            text.remove(qrcDir);
        QIcon icon = QrcIcons::systemIcon(file);
        const QPixmap pixmap = QrcIcons::thumbnail(file, box);
        if (!pixmap.isNull())
            icon = QIcon(pixmap);
        auto *item = new QListWidgetItem(icon, text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, file);
        ui->listWidget->addItem(item);
    }
}

void VerifyAddFilesDialog::on_buttonBox_accepted()
{
    QStringList list;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        const QListWidgetItem *item = ui->listWidget->item(i);
        if (item->checkState() == Qt::Checked)
            list << item->data(Qt::UserRole).toString();
    }
    emit selectSig(list);
}

void VerifyAddFilesDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("确认需要添加的文件"));
        ui->label->setText(tr("确认需要添加的文件"));
    }
    QDialog::changeEvent(event);
}
