#include "recentfiledialog.h"
#include "ui_recentfiledialog.h"

RecentFileDialog::RecentFileDialog(QWidget *parent) : QDialog(parent), ui(new Ui::RecentFileDialog)
{
    ui->setupUi(this);
}

RecentFileDialog::~RecentFileDialog()
{
    delete ui;
}

void RecentFileDialog::setRecentList(const QStringList &paths)
{
    for (const QString &path : paths) {
        auto *item = new QListWidgetItem(path, ui->listWidget);
        item->setData(Qt::UserRole, path);
    }
}

void RecentFileDialog::on_pushButton_clean_clicked()
{
    ui->listWidget->clear();
    emit cleanSig();
}

void RecentFileDialog::on_listWidget_itemClicked(QListWidgetItem *item)
{
    emit itemClicked(item->data(Qt::UserRole).toString());
}
