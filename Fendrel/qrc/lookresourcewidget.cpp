// Resource browser of the collection tab: tiles in wrapping rows, only those near the view.
#include "lookresourcewidget.h"
#include "focusring.h"
#include "resourceitem.h"
#include "ui_lookresourcewidget.h"

#include <QEvent>
#include <QHash>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const int kMargin = 9;
const int kSpacing = 6;
// Pictures decoded per turn of the event loop: the window stays responsive while they load.
const int kDecodeBatch = 4;
} // namespace

LookResourceWidget::LookResourceWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::LookResourceWidget)
{
    ui->setupUi(this);
    // The browser scrolls by keyboard once Tab reaches it; the styles draw no focus on it.
    FocusRing::attach(ui->scrollArea);
    m_progress = new QProgressBar(ui->groupBox);
    m_progress->setObjectName(QStringLiteral("progressBar_thumbnails"));
    m_progress->setFormat(tr("正在载入缩略图 %v/%m"));
    m_progress->setAccessibleName(tr("缩略图载入进度"));
    m_progress->hide();
    ui->groupBox->layout()->addWidget(m_progress);
    m_decodeTimer = new QTimer(this);
    m_decodeTimer->setInterval(0);
    connect(m_decodeTimer, &QTimer::timeout, this, &LookResourceWidget::decodeSome);
    ui->scrollArea->viewport()->installEventFilter(this);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LookResourceWidget::layoutTiles);
}

LookResourceWidget::~LookResourceWidget()
{
    delete ui;
}

void LookResourceWidget::setResourceFiles(const QStringList &files,
                                          const QStringList &resourcePaths)
{
    const int n = qMin(files.size(), resourcePaths.size());
    const QStringList newFiles = files.mid(0, n);
    const QStringList newPaths = resourcePaths.mid(0, n);
    if (newFiles != m_files || newPaths != m_paths) {
        m_files = newFiles;
        m_paths = newPaths;
        for (int &bound : m_bound)
            bound = -1;
        ui->scrollArea->verticalScrollBar()->setValue(0);
    } else {
        // The same entries: the tiles stay, their pictures are looked at again (a replaced
        // file shows its new content; an unchanged one comes from the cache).
        for (int i = 0; i < m_pool.size(); ++i) {
            if (m_bound.at(i) >= 0)
                m_pool.at(i)->setResource(m_files.at(m_bound.at(i)), m_paths.at(m_bound.at(i)));
        }
    }
    layoutTiles();
}

QList<ResourceItem *> LookResourceWidget::visibleTiles() const
{
    QList<ResourceItem *> tiles;
    for (int i = 0; i < m_pool.size(); ++i) {
        if (m_bound.at(i) >= 0)
            tiles << m_pool.at(i);
    }
    return tiles;
}

int LookResourceWidget::pendingThumbnails() const
{
    int pending = 0;
    for (ResourceItem *tile : visibleTiles())
        pending += !tile->hasPixmap();
    return pending;
}

bool LookResourceWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollArea->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &LookResourceWidget::layoutTiles);
    return QWidget::eventFilter(watched, event);
}

void LookResourceWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutTiles();
}

void LookResourceWidget::layoutTiles()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    auto newTile = [this] {
        auto *tile = new ResourceItem(ui->widget);
        connect(tile, &ResourceItem::clickedSig, this, &LookResourceWidget::clickedSig);
        m_pool << tile;
        m_bound << -1;
        return tile;
    };
    if (!m_cell.isValid()) {
        ResourceItem *first = m_pool.isEmpty() ? newTile() : m_pool.first();
        m_cell = first->sizeHint().expandedTo(QSize(172, 199));
    }
    const int n = m_files.size();
    QWidget *viewport = ui->scrollArea->viewport();
    const int stepX = m_cell.width() + kSpacing;
    const int stepY = m_cell.height() + kSpacing;
    const int columns = qMax(1, (viewport->width() - 2 * kMargin + kSpacing) / stepX);
    const int rows = (n + columns - 1) / columns;
    const int height = rows > 0 ? 2 * kMargin + rows * stepY - kSpacing : 0;
    ui->widget->setMinimumSize(m_cell.width() + 2 * kMargin, height);

    // The rows in view and one more on either side.
    const int top = ui->scrollArea->verticalScrollBar()->value();
    const int firstRow = qMax(0, (top - kMargin) / stepY - 1);
    const int lastRow = qMin(rows - 1, (top + viewport->height() - kMargin) / stepY + 1);
    const int first = firstRow * columns;
    const int last = qMin(n, (lastRow + 1) * columns); // one past

    // Tiles keep their entry while it stays in view, so scrolling refills only the new rows.
    QList<int> freeTiles;
    QHash<int, int> tileOfEntry;
    for (int i = 0; i < m_pool.size(); ++i) {
        const int bound = m_bound.at(i);
        if (bound >= first && bound < last)
            tileOfEntry.insert(bound, i);
        else
            freeTiles << i;
    }
    for (int entry = first; entry < last; ++entry) {
        int t = tileOfEntry.value(entry, -1);
        if (t < 0) {
            if (freeTiles.isEmpty()) {
                newTile();
                t = m_pool.size() - 1;
            } else {
                t = freeTiles.takeFirst();
            }
            m_bound[t] = entry;
            m_pool.at(t)->setResource(m_files.at(entry), m_paths.at(entry));
        }
        const int row = entry / columns;
        const int column = entry % columns;
        ResourceItem *tile = m_pool.at(t);
        tile->setGeometry(kMargin + column * stepX, kMargin + row * stepY, m_cell.width(),
                          m_cell.height());
        tile->show();
    }
    for (int t : freeTiles) {
        m_bound[t] = -1;
        m_pool.at(t)->hide();
    }
    m_inLayout = false;
    if (pendingThumbnails() > 0)
        m_decodeTimer->start();
    decodeSome();
}

void LookResourceWidget::decodeSome()
{
    int budget = kDecodeBatch;
    int total = 0;
    int done = 0;
    for (ResourceItem *tile : visibleTiles()) {
        ++total;
        if (!tile->hasPixmap() && budget > 0 && isVisible()) {
            tile->ensurePixmap();
            --budget;
        }
        done += tile->hasPixmap();
    }
    if (done >= total || !isVisible()) {
        m_decodeTimer->stop();
        m_progress->hide();
        return;
    }
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_progress->show();
}
