#include "progressbarwidget.h"
#include "veskaccessible.h"

#include <QPainter>
#include <QPainterPath>

ProgressBarWidget::ProgressBarWidget(QWidget *parent)
    : QWidget(parent), m_color(QStringLiteral("#2f6fd6"))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    VeskAccessible::install();
}

void ProgressBarWidget::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = qMax(minimum, maximum);
    m_value = qBound(m_min, m_value, m_max);
    update();
}

void ProgressBarWidget::setTextVisible(bool visible)
{
    m_textVisible = visible;
    update();
}

void ProgressBarWidget::setBarColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize ProgressBarWidget::sizeHint() const
{
    return QSize(200, 18);
}

void ProgressBarWidget::setValue(int value)
{
    value = qBound(m_min, value, m_max);
    // A caller that reports after every step mostly repeats the value: nothing to paint then,
    // though the step is still told.
    if (value != m_value) {
        m_value = value;
        VeskAccessible::valueChanged(this, m_value);
        // Painted with the next frame, not once for each value.
        update();
    }
    emit valueChanged(m_value);
}

void ProgressBarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = r.height() / 2;
    // The groove: the bar's colour, faint, with an outline, so the unfilled part shows on
    // any window colour (the palette's own shades can equal the window's).
    const QColor window = palette().color(QPalette::Window);
    QColor groove = m_color;
    groove.setAlphaF(0.3);
    QColor outline = m_color;
    outline.setAlphaF(0.55);
    p.setPen(QPen(outline, 1));
    p.setBrush(window.lightness() > 128 ? QColor(Qt::white) : window.lighter(130));
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(groove);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(Qt::NoPen);
    const int span = m_max - m_min;
    const qreal part = span > 0 ? qreal(m_value - m_min) / span : 1.0;
    if (part > 0) {
        QRectF done = r;
        done.setWidth(qMax(r.height(), r.width() * part));
        QPainterPath clip;
        clip.addRoundedRect(r, radius, radius);
        p.setClipPath(clip);
        p.setBrush(m_color);
        p.drawRoundedRect(done, radius, radius);
        p.setClipping(false);
    }
    if (m_textVisible) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(qRound(part * 100)));
    }
}
