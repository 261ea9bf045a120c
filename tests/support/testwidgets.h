#pragma once
// Finding and clicking widgets in the tests (header only: the tests that use it link Widgets).
#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <QtTest>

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

// The first visible top-level widget of class T; null when there is none.
template <typename T> T *visibleTopLevel()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        if (auto *t = qobject_cast<T *>(w)) {
            if (t->isVisible())
                return t;
        }
    }
    return nullptr;
}

// A left click in the middle of w, as the user gives it.
inline void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace TestSupport
