#include "fitscrollarea.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

FitScrollArea::FitScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The content's controls take the focus, and Tab scrolls the area to them; a stop on the
    // area itself would show a ring round a whole form and do nothing.
    setFocusPolicy(Qt::NoFocus);
    // A change of the content's size hints reaches the viewport as a layout request.
    viewport()->installEventFilter(this);
}

FitScrollArea *FitScrollArea::wrap(QWidget *content)
{
    QWidget *parent = content->parentWidget();
    auto *area = new FitScrollArea(parent);
    area->setObjectName(content->objectName() + QStringLiteral("_scroll"));
    if (parent && parent->layout()) {
        if (QLayoutItem *old = parent->layout()->replaceWidget(content, area))
            delete old;
    }
    area->setWidget(content);
    // The area paints nothing of its own: the content shows the page behind it.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

FitScrollArea *FitScrollArea::wrapPage(QWidget *page)
{
    auto *content = new QWidget;
    content->setObjectName(page->objectName() + QStringLiteral("_content"));
    const QList<QWidget *> children =
        page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (QLayout *layout = page->layout())
        content->setLayout(layout); // takes the layout over from the page
    for (QWidget *child : children)
        if (!child->isWindow())
            child->setParent(content);
    auto *area = new FitScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(area);
    return area;
}

void FitScrollArea::setHintHeightLimit(int height)
{
    m_hintHeightLimit = height;
    updateGeometry();
}

int FitScrollArea::chromeWidth() const
{
    return 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize FitScrollArea::sizeHint() const
{
    QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
    int width = qMax(hint.width() + chromeWidth(), minimumSizeHint().width());
    int height = hint.height();
    if (content->hasHeightForWidth())
        height =
            content->heightForWidth(qMax(viewport()->width(), content->minimumSizeHint().width()));
    if (m_hintHeightLimit >= 0)
        height = qMin(height, m_hintHeightLimit);
    return QSize(width, height + 2 * frameWidth());
}

QSize FitScrollArea::minimumSizeHint() const
{
    QWidget *content = widget();
    if (!content)
        return QScrollArea::minimumSizeHint();
    const QSize least = content->minimumSizeHint();
    // Low enough to scroll; never so low that not one row of the content shows.
    const int height = qMin(qMax(least.height(), 0), 4 * fontMetrics().height() + 24);
    return QSize(qMax(least.width(), 0) + chromeWidth(), height + 2 * frameWidth());
}

bool FitScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void FitScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The height asked for follows the width given.
    if (event->oldSize().width() != event->size().width() && widget() &&
        widget()->hasHeightForWidth())
        updateGeometry();
}
