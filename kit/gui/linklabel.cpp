#include "linklabel.h"

#include <QFocusEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        (void)QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
}
