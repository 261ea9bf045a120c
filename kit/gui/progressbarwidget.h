#pragma once
#include <QWidget>

// A flat rounded progress bar. valueChanged is emitted for every value set, also when it
// repeats the current one, so that listeners see each step of a procedure.
class ProgressBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressBarWidget(QWidget *parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    void setTextVisible(bool visible);
    [[nodiscard]] bool isTextVisible() const { return m_textVisible; }
    void setBarColor(const QColor &color);

    QSize sizeHint() const override;

public slots:
    // Clamped to the range; repaints at once so a busy caller still shows progress.
    void setValue(int value);

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_textVisible = true;
    QColor m_color;
};
