#pragma once
#include <QFrame>

namespace Ui
{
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

    // The picture itself is decoded when the tile is first painted, so filling a browser with
    // thousands of tiles only decodes the ones that are seen.
    void setResource(const QString &filePath, const QString &resourcePath);
    QString resourcePath() const;
    QString filePath() const { return m_filePath; }
    // Decodes the picture now if it has not been shown yet.
    void ensurePixmap();
    bool hasPixmap() const { return m_loaded; }

signals:
    void clickedSig(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ResourceItem *ui;
    QString m_filePath;
    bool m_loaded = false;
};
