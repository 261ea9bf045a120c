#pragma once
#include <QDialog>

namespace Ui {
class RecentFileDialog;
}
class QListWidgetItem;

// Lists the recently opened documents; a click opens one, "清空" clears the list.
class RecentFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RecentFileDialog(QWidget *parent = nullptr);
    ~RecentFileDialog() override;

    void setRecentList(const QStringList &paths);

signals:
    void itemClicked(QString filePath);
    void cleanSig();

private slots:
    void on_pushButton_clean_clicked();
    void on_listWidget_itemClicked(QListWidgetItem *item);

private:
    Ui::RecentFileDialog *ui;
};
