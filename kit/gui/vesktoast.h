#pragma once
#include <QLabel>

// Short self-closing notice near the bottom of the active window.
class VeskToast : public QLabel
{
    Q_OBJECT
public:
    // stayOnTop keeps the notice above other windows; it closes after msecs.
    static VeskToast *information(const QString &text, const QString &title = QString(),
                                  bool stayOnTop = false, int msecs = 3000);
    static QString lastText();

private:
    explicit VeskToast(const QString &text, bool stayOnTop);
};
