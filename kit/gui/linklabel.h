#pragma once
#include <QLabel>

// A label whose links Tab reaches: the first press of Tab into it already selects its first
// link (the last with Shift+Tab), so that Return opens it, where a plain QLabel takes one
// press for itself and one more for the link.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
