#pragma once
#include <QString>

class QDialog;

// Gives a dialog the kit's own frame: a title bar with the dialog's title (it can be dragged)
// and a visible border, so that it reads as a window of its own with or without a window
// manager. Call once the dialog's content is complete, before it is shown.
namespace VeskDialogFrame
{
void decorate(QDialog *dialog);
// True once decorate() ran on the dialog.
bool isDecorated(const QDialog *dialog);
} // namespace VeskDialogFrame
