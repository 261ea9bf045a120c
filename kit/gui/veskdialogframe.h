#pragma once
#include <QString>

class QDialog;

// Gives a dialog the kit's own frame: a title bar with the dialog's title (it can be dragged)
// and a visible border, so that it reads as a window of its own with or without a window
// manager. Call once the dialog's content is complete, before it is shown. closeButton adds a
// "✕" to the title bar that rejects the dialog, for dialogs without a button of their own to
// leave them.
namespace VeskDialogFrame
{
void decorate(QDialog *dialog, bool closeButton = false);
// True once decorate() ran on the dialog.
[[nodiscard]] bool isDecorated(const QDialog *dialog);
} // namespace VeskDialogFrame
