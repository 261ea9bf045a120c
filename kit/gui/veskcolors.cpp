#include "veskcolors.h"

#include <QWidget>
#include <QtMath>

namespace VeskColors
{

static double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor readableOn(const QColor &color, const QColor &background, double ratio)
{
    if (contrastRatio(color, background) >= ratio)
        return color;
    const bool lighten = luminance(background) < 0.18;
    QColor hsl = color.toHsl();
    const int hue = hsl.hslHue();
    const int saturation = hsl.hslSaturation();
    int lightness = hsl.lightness();
    // Lightness steps keep the hue; the end points (white, black) always reach 4.5:1 against
    // a background on their far side of the middle.
    while (lightness >= 0 && lightness <= 255) {
        const QColor candidate = QColor::fromHsl(hue, saturation, lightness).toRgb();
        if (contrastRatio(candidate, background) >= ratio)
            return candidate;
        lightness += lighten ? 4 : -4;
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

QString textStyle(const QColor &color, const QWidget *widget)
{
    const QColor back = widget->palette().color(QPalette::Window);
    return QStringLiteral("color: %1;").arg(readableOn(color, back).name());
}

} // namespace VeskColors
