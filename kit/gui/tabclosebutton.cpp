#include "tabclosebutton.h"
#include "veskcolors.h"

#include <QPainter>
#include <QStyle>
#include <QTabBar>

TabCloseButton::TabCloseButton(QTabBar *bar) : QAbstractButton(bar), m_bar(bar)
{
    setObjectName(QStringLiteral("tabCloseButton"));
    // As Qt's own: the keyboard closes a tab through its shortcut, not by Tab to the cross.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        const auto side = QTabBar::ButtonPosition(
            style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, m_bar));
        for (int i = 0; i < m_bar->count(); ++i) {
            if (m_bar->tabButton(i, side) == this) {
                emit m_bar->tabCloseRequested(i);
                return;
            }
        }
    });
}

TabCloseButton *TabCloseButton::replaceCloseButton(QTabBar *bar, int index)
{
    const auto side = QTabBar::ButtonPosition(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    QWidget *old = bar->tabButton(index, side);
    if (!old)
        return nullptr;
    auto *button = new TabCloseButton(bar);
    button->setToolTip(old->toolTip());
    button->setAccessibleName(old->accessibleName());
    bar->setTabButton(index, side, button);
    old->hide();
    old->deleteLater();
    return button;
}

QColor TabCloseButton::crossColor(const QPalette &palette)
{
    return VeskColors::readableOn(palette.color(QPalette::WindowText),
                                  palette.color(QPalette::Window));
}

QSize TabCloseButton::sizeHint() const
{
    ensurePolished();
    const int w = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this);
    // The cross keeps pace with the text where the font is larger than the style expects.
    const int side = qMax(qMax(w, h), fontMetrics().height());
    return {side, side};
}

void TabCloseButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cross = crossColor(palette());
    if (underMouse() || isDown()) {
        QColor back = cross;
        back.setAlpha(isDown() ? 70 : 40);
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    const qreal side = qMin(width(), height());
    const qreal inset = side * 0.3;
    const QRectF box(QPointF((width() - side) / 2 + inset, (height() - side) / 2 + inset),
                     QSizeF(side - 2 * inset, side - 2 * inset));
    // Wide enough that its middle is drawn in the full colour at a ratio of 1.
    p.setPen(QPen(cross, qMax<qreal>(1.6, side / 10), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
void TabCloseButton::enterEvent(QEvent *event)
#else
void TabCloseButton::enterEvent(QEnterEvent *event)
#endif
{
    QAbstractButton::enterEvent(event);
    update();
}

void TabCloseButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
