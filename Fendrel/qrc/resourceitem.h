#pragma once
#include <QFrame>

namespace Ui {
class ResourceItem;
}

// One tile of the resource browser: the image (or the file's icon) above the file name.
// A press reports the tile's resource path; a double click copies it.
class ResourceItem : public QFrame
{
    Q_OBJECT
public:
    explicit ResourceItem(QWidget *parent = nullptr);
    ~ResourceItem() override;

    void setResource(const QString &filePath, const QString &resourcePath);
    QString resourcePath() const;

signals:
    void clickedSig(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ResourceItem *ui;
};
