#pragma once
// Finding widgets in the tests (header only: the tests that use it link Widgets).
#include <QAbstractButton>
#include <QWidget>

namespace TestSupport
{

// The child of root named name; a warning names it when it is missing (or root is null).
template <typename T> T *namedChild(const QObject *root, const char *name)
{
    T *found = root ? root->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!found)
        qWarning("missing widget %s", name);
    return found;
}

// The first button under root showing text; null when there is none.
inline QAbstractButton *buttonWithText(const QWidget *root, const QString &text)
{
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

} // namespace TestSupport
