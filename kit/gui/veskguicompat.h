#pragma once
// Event accessors Qt 6 renamed, with no one name that compiles on both Qt 5.15 and Qt 6.
#include <QDropEvent>
#include <QMouseEvent>
#include <QtGlobal>

namespace VeskGuiCompat
{

inline QPoint globalPos(const QMouseEvent *event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event->globalPos();
#else
    return event->globalPosition().toPoint();
#endif
}

inline QPointF dropPos(const QDropEvent *event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event->posF();
#else
    return event->position();
#endif
}

inline Qt::MouseButtons dropButtons(const QDropEvent *event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event->mouseButtons();
#else
    return event->buttons();
#endif
}

inline Qt::KeyboardModifiers dropModifiers(const QDropEvent *event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event->keyboardModifiers();
#else
    return event->modifiers();
#endif
}

} // namespace VeskGuiCompat
