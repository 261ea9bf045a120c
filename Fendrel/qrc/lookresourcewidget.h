#pragma once
#include <QStringList>
#include <QWidget>

namespace Ui
{
class LookResourceWidget;
}
class QFlowLayout;

// Resource browser: one tile per resource file in rows that wrap at the area's width.
class LookResourceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LookResourceWidget(QWidget *parent = nullptr);
    ~LookResourceWidget() override;

    // Replaces all tiles; tile i shows files[i] and reports resourcePaths[i].
    void setResourceFiles(const QStringList &files, const QStringList &resourcePaths);
    int tileCount() const;

signals:
    void clickedSig(QString text);

private:
    Ui::LookResourceWidget *ui;
    QFlowLayout *m_layout = nullptr;
};
