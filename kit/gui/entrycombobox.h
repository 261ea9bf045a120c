#pragma once
#include <QComboBox>

// A chooser of remembered entries that may be far longer than the field it sits in. The
// field shows the current entry shortened in the middle (its start and end are what tell
// entries apart) with the whole entry as its tool tip; QComboBox already opens its list as
// wide as the longest entry, as far as the screen allows.
class EntryComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EntryComboBox(QWidget *parent = nullptr);

    // The current entry as the field shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
};
