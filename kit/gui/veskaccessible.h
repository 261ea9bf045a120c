#pragma once

class QWidget;

// Accessibility for the kit's own painted widgets: its progress bars are announced as
// progress bars with their value, as QProgressBar is.
namespace VeskAccessible
{

// Installs the kit's interface factory once; the widgets call it as they are created.
void install();
// Tells screen readers that widget's value changed (nothing happens while none listens).
void valueChanged(QWidget *widget, int value);

} // namespace VeskAccessible
