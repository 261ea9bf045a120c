#pragma once
#include <QWidget>

class QCheckBox;

// A check box with a text that can be set apart from the box, sized for forms.
// checkedChanged is emitted whenever the state changes, also through setChecked.
class CheckBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CheckBoxWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setChecked(bool checked);
    [[nodiscard]] bool isChecked() const;
    QCheckBox *checkBox() const { return m_box; }

signals:
    void checkedChanged(bool checked);

private:
    QCheckBox *m_box = nullptr;
};
