#include "veskwaveprogressbar.h"
#include "veskaccessible.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

VeskWaveProgressBar::VeskWaveProgressBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VeskWaveProgressBar"));
    VeskAccessible::install();
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this]() {
        m_phase += 0.12;
        if (m_phase > 2 * M_PI)
            m_phase -= 2 * M_PI;
        update();
    });
}

void VeskWaveProgressBar::setMinRange(int min)
{
    m_min = min;
    if (m_max < m_min)
        m_max = m_min;
    m_value = qBound(m_min, m_value, m_max);
    update();
}

void VeskWaveProgressBar::setMaxRange(int max)
{
    m_max = max;
    if (m_min > m_max)
        m_min = m_max;
    m_value = qBound(m_min, m_value, m_max);
    update();
}

void VeskWaveProgressBar::setRange(int min, int max)
{
    setMinRange(min);
    setMaxRange(max);
}

void VeskWaveProgressBar::setValue(int value)
{
    m_value = qBound(m_min, value, m_max);
    VeskAccessible::valueChanged(this, m_value);
    update();
}

void VeskWaveProgressBar::setText(const QString &text)
{
    m_text = text;
    update();
}

void VeskWaveProgressBar::setWaveColor(const QColor &color)
{
    m_color = color;
    update();
}

int VeskWaveProgressBar::percent() const
{
    const qint64 span = qint64(m_max) - m_min;
    if (span <= 0)
        return 0;
    return int((qint64(m_value) - m_min) * 100 / span);
}

bool VeskWaveProgressBar::showsPercent() const
{
    return m_text.isEmpty() || m_text.at(m_text.size() - 1).isSpace();
}

void VeskWaveProgressBar::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void VeskWaveProgressBar::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

QString VeskWaveProgressBar::labelText() const
{
    return showsPercent() ? m_text + QString::number(percent()) + QLatin1Char('%') : m_text;
}

QFont VeskWaveProgressBar::labelFont() const
{
    // As large as a seventh of the disc, smaller where a longer text ("Download 100%",
    // "Upgrade complete") would reach past the disc's edge at the middle.
    const int side = qMax(1, qMin(width(), height()) - 8);
    QFont font = this->font();
    font.setBold(true);
    const QString label = labelText();
    for (int px = qMax(10, side / 7); px >= 6; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(label) <= side * 0.8)
            break;
    }
    return font;
}

void VeskWaveProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 8;
    if (side <= 0)
        return;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);

    QPainterPath clip;
    clip.addEllipse(circle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(m_color.red(), m_color.green(), m_color.blue(), 28));
    p.drawPath(clip);

    const double level = circle.bottom() - circle.height() * percent() / 100.0;
    const double amplitude = percent() > 0 && percent() < 100 ? side * 0.035 : 0.0;
    auto wave = [&](double phase) {
        QPainterPath path;
        path.moveTo(circle.left(), circle.bottom());
        for (double x = circle.left(); x <= circle.right() + 1; x += 2) {
            const double t = (x - circle.left()) / circle.width() * 2 * M_PI * 1.5;
            path.lineTo(x, level + amplitude * qSin(t + phase));
        }
        path.lineTo(circle.right(), circle.bottom());
        path.closeSubpath();
        return path.intersected(clip);
    };
    QColor back = m_color;
    back.setAlpha(110);
    p.setBrush(back);
    p.drawPath(wave(m_phase + M_PI / 2));
    const QPainterPath front = wave(m_phase);
    p.setBrush(m_color);
    p.drawPath(front);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_color, 3));
    p.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));

    p.setFont(labelFont());
    const QString label = labelText();
    // Dark text above the wave, white where the wave covers it.
    p.setPen(QColor(0x1f, 0x2d, 0x3d));
    p.drawText(circle, Qt::AlignCenter, label);
    p.setClipPath(front);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, label);
}
