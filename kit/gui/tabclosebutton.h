#pragma once
#include <QAbstractButton>

class QTabBar;

// The close button of a tab, drawn in the tab bar's own text colour (made readable on its
// window colour), so that it reads in a light and in a dark palette alike. Qt's own close
// icon is a fixed dark grey picture that all but vanishes on a dark tab. Drawn as lines at
// the screen's pixel ratio, it stays sharp at any scale.
class TabCloseButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TabCloseButton(QTabBar *bar);

    // Puts a TabCloseButton in place of the close button of bar's tab index (keeping its
    // tool tip and name) and returns it; nullptr when the tab has no close button.
    static TabCloseButton *replaceCloseButton(QTabBar *bar, int index);
    // The colour the cross is drawn in for palette.
    static QColor crossColor(const QPalette &palette);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    void enterEvent(QEvent *event) override;
#else
    void enterEvent(QEnterEvent *event) override;
#endif
    void leaveEvent(QEvent *event) override;

private:
    QTabBar *m_bar;
};
