#pragma once
#include <QColor>

class QWidget;

// Colours that stay readable on whatever palette the user runs: the WCAG contrast ratio and
// a text colour moved, in lightness only, until it reaches a ratio against its background.
namespace VeskColors
{

// Relative luminance of a colour, 0 (black) to 1 (white).
double luminance(const QColor &color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);
// color when it already reaches ratio against background, otherwise the same hue made
// lighter (on a dark background) or darker (on a light one) until it does.
QColor readableOn(const QColor &color, const QColor &background, double ratio = 4.5);
// "color: #rrggbb;" for a style sheet: color made readable on widget's window colour.
QString textStyle(const QColor &color, const QWidget *widget);

} // namespace VeskColors
