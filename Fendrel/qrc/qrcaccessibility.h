#pragma once
#include <QPoint>

class QMenu;
class QWidget;

// Names for screen readers of the collection editor's controls that carry no text of their
// own, and context menus whose entries a reader can name every time they open.
namespace QrcAccessibility
{

// Gives the editor's unlabelled controls (found by object name) their accessible names.
void nameEditorControls(QWidget *editor);

// Opens menu at pos. Menus are built anew for every request from the editor's shared
// actions; the accessible interface of an action belongs to the menu that first showed it
// and dies with that menu, so those interfaces are dropped and made again for this menu.
void execMenu(QMenu *menu, const QPoint &pos);

} // namespace QrcAccessibility
