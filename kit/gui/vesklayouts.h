#pragma once

class QFlowLayout;
class QGridLayout;
class QWidget;

// Layout changes that let a form made for a wide screen fit a small one.
namespace VeskLayouts
{
// Puts the widgets of grid, row by row, into a flow layout on the same widget, so they wrap
// at the width there is instead of keeping their columns. grid is deleted; margins and
// spacings are kept.
QFlowLayout *replaceGridByFlow(QGridLayout *grid);

// The style sheet rule "QPushButton{min-width:…}" sets each button's minimum width to that
// value, which lets a layout press a button narrower than its caption. For the push buttons
// under root the rule's width stays the least width of the caption's box (size hint), but a
// layout no longer gives a button less than its caption needs.
void keepButtonCaptions(QWidget *root);
} // namespace VeskLayouts
