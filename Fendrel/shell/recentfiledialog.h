#pragma once
#include <QDialog>

namespace Ui
{
class RecentFileDialog;
}
class QAction;
class QListWidgetItem;

// Lists the recently opened documents; a click or Return opens one, "清空" clears the list
// after asking. Entries whose
// file has vanished are greyed and can be removed one by one or all at once.
class RecentFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RecentFileDialog(QWidget *parent = nullptr);
    ~RecentFileDialog() override;

    void setRecentList(const QStringList &paths);
    QAction *removeAction() const { return m_remove; }

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void itemClicked(QString filePath);
    void cleanSig();
    // An entry was taken out of the dialog's list.
    void removeSig(QString filePath);

private slots:
    void on_pushButton_clean_clicked();
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void on_pushButton_removeMissing_clicked();
    void removeCurrentSlot();

private:
    void removeItem(QListWidgetItem *item);
    void updateActions();

    Ui::RecentFileDialog *ui;
    QAction *m_remove = nullptr;
};
