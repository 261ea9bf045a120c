#pragma once
#include <QWidget>

// A ring in the palette's highlight colour round a control that has the keyboard focus, for
// controls the styles draw no focus on: read-only text views, scroll areas, lists with no
// current entry, labels whose links Tab reaches. It lies over the control, takes no mouse
// and no focus, and shows only while the control has the focus.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    // The ring of target, made on the first call.
    static FocusRing *attach(QWidget *target);

    [[nodiscard]] bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusRing(QWidget *target);
    void follow();

    QWidget *m_target;
};
