#include "recentfiledialog.h"
#include "ui_recentfiledialog.h"
#include "veskdialogframe.h"

#include <QAction>
#include <QFileInfo>

namespace
{
constexpr int kMissingRole = Qt::UserRole + 1;
}

RecentFileDialog::RecentFileDialog(QWidget *parent) : QDialog(parent), ui(new Ui::RecentFileDialog)
{
    ui->setupUi(this);
    // Right click makes the entry under the mouse current, so the menu acts on it.
    m_remove = new QAction(tr("从列表中移除"), ui->listWidget);
    m_remove->setShortcut(QKeySequence::Delete);
    m_remove->setShortcutContext(Qt::WidgetShortcut);
    ui->listWidget->addAction(m_remove);
    ui->listWidget->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_remove, &QAction::triggered, this, &RecentFileDialog::removeCurrentSlot);
    connect(ui->listWidget, &QListWidget::currentItemChanged, this,
            &RecentFileDialog::updateActions);
    updateActions();
    // Its title and border stay visible where no window manager draws them.
    VeskDialogFrame::decorate(this, true);
}

RecentFileDialog::~RecentFileDialog()
{
    delete ui;
}

void RecentFileDialog::setRecentList(const QStringList &paths)
{
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const QString &path : paths) {
        auto *item = new QListWidgetItem(path, ui->listWidget);
        item->setData(Qt::UserRole, path);
        if (!QFileInfo::exists(path)) {
            item->setData(kMissingRole, true);
            item->setForeground(grey);
            item->setToolTip(tr("文件已不存在：%1").arg(path));
            item->setData(Qt::AccessibleDescriptionRole, item->toolTip());
        }
    }
    updateActions();
}

void RecentFileDialog::on_pushButton_clean_clicked()
{
    ui->listWidget->clear();
    updateActions();
    emit cleanSig();
}

void RecentFileDialog::on_listWidget_itemClicked(QListWidgetItem *item)
{
    emit itemClicked(item->data(Qt::UserRole).toString());
}

void RecentFileDialog::on_pushButton_removeMissing_clicked()
{
    for (int i = ui->listWidget->count() - 1; i >= 0; --i) {
        if (ui->listWidget->item(i)->data(kMissingRole).toBool())
            removeItem(ui->listWidget->item(i));
    }
}

void RecentFileDialog::removeCurrentSlot()
{
    if (QListWidgetItem *item = ui->listWidget->currentItem())
        removeItem(item);
}

void RecentFileDialog::removeItem(QListWidgetItem *item)
{
    const QString path = item->data(Qt::UserRole).toString();
    delete item;
    updateActions();
    emit removeSig(path);
}

void RecentFileDialog::updateActions()
{
    m_remove->setEnabled(ui->listWidget->currentItem() != nullptr);
    bool missing = false;
    for (int i = 0; i < ui->listWidget->count() && !missing; ++i)
        missing = ui->listWidget->item(i)->data(kMissingRole).toBool();
    ui->pushButton_removeMissing->setEnabled(missing);
}
