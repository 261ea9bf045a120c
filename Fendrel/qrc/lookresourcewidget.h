#pragma once
#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace Ui
{
class LookResourceWidget;
}
class QProgressBar;
class QTimer;
class ResourceItem;

// Resource browser: one tile per resource file in rows that wrap at the area's width.
// Only the tiles near the visible part of the area exist: a small pool of tiles is moved and
// refilled as the area scrolls, so a collection of any size costs a screenful of tiles, and
// tiles are never destroyed while the browser lives (screen readers keep references to them).
class LookResourceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LookResourceWidget(QWidget *parent = nullptr);
    ~LookResourceWidget() override;

    // Replaces all entries; tile i shows files[i] and reports resourcePaths[i]. The same lists
    // again keep what is built.
    void setResourceFiles(const QStringList &files, const QStringList &resourcePaths);
    // Number of entries shown (not the number of tile widgets).
    int tileCount() const { return m_files.size(); }
    // The tiles in use now, those near the visible part of the area.
    QList<ResourceItem *> visibleTiles() const;
    // Visible tiles whose pictures are still to be decoded.
    int pendingThumbnails() const;

signals:
    void clickedSig(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutTiles();
    void decodeSome();

    Ui::LookResourceWidget *ui;
    QStringList m_files;
    QStringList m_paths;
    QList<ResourceItem *> m_pool;
    QList<int> m_bound; // entry index each pool tile shows, -1 for none
    QSize m_cell;
    QProgressBar *m_progress = nullptr;
    QTimer *m_decodeTimer = nullptr;
    bool m_inLayout = false;
};
