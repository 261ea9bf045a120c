#pragma once
#include <QDialog>
#include <QStringList>

namespace Ui
{
class VerifyAddFilesDialog;
}

// Lists the files about to be added to a prefix, each with a check box; OK reports the
// checked ones with selectSig (also when none is checked), Cancel reports nothing.
class VerifyAddFilesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VerifyAddFilesDialog(QWidget *parent = nullptr);
    ~VerifyAddFilesDialog() override;

    // Appends one checked item per file, shown relative to qrcDir when inside it.
    void setFiles(const QStringList &files, const QString &qrcDir);

signals:
    void selectSig(QStringList list);

private slots:
    void on_buttonBox_accepted();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::VerifyAddFilesDialog *ui;
};
