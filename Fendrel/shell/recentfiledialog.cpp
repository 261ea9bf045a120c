#include "recentfiledialog.h"
#include "focusring.h"
#include "ui_recentfiledialog.h"
#include "veskdialogframe.h"
#include "veskmessagebox.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

namespace
{
constexpr int kMissingRole = Qt::UserRole + 1;
}

RecentFileDialog::RecentFileDialog(QWidget *parent) : QDialog(parent), ui(new Ui::RecentFileDialog)
{
    ui->setupUi(this);
    // An empty list has no current entry to show the focus with.
    FocusRing::attach(ui->listWidget);
    // Right click makes the entry under the mouse current, so the menu acts on it.
    m_remove = new QAction(tr("从列表中移除"), ui->listWidget);
    m_remove->setShortcut(QKeySequence::Delete);
    m_remove->setShortcutContext(Qt::WidgetShortcut);
    ui->listWidget->addAction(m_remove);
    ui->listWidget->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_remove, &QAction::triggered, this, &RecentFileDialog::removeCurrentSlot);
    connect(ui->listWidget, &QListWidget::currentItemChanged, this,
            &RecentFileDialog::updateActions);
    // Return (and a double click) opens the entry as a click does.
    connect(ui->listWidget, &QListWidget::itemActivated, this,
            &RecentFileDialog::on_listWidget_itemClicked);
    // Keys go to the list from the start: arrows choose, Return opens, Delete removes. No
    // button takes Return for itself ("清空" would otherwise be the dialog's default).
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ui->listWidget->setFocus();
    updateActions();
    // Its title and border stay visible where no window manager draws them.
    VeskDialogFrame::decorate(this, true);
}

RecentFileDialog::~RecentFileDialog()
{
    delete ui;
}

void RecentFileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The frame's title bar is made after the form; the keys still start at the list.
    ui->listWidget->setFocus(Qt::ActiveWindowFocusReason);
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
    if (ui->listWidget->count() > 0)
        ui->listWidget->setCurrentRow(0);
    updateActions();
}

void RecentFileDialog::on_pushButton_clean_clicked()
{
    // The whole list goes at once, so it is asked first; No is the default. An empty list
    // still clears what the window remembers.
    if (ui->listWidget->count() > 0 &&
        VeskMessageBox::question(this, tr("清空"), tr("确定要清空最近打开文件列表吗？"), true,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
        return;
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
