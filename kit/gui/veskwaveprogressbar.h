#pragma once
#include <QColor>
#include <QTimer>
#include <QWidget>

// Round progress indicator: a disc filled with a moving wave up to the current value, with
// the text and the percentage in the middle.
class VeskWaveProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit VeskWaveProgressBar(QWidget *parent = nullptr);

    void setMinRange(int min);
    void setMaxRange(int max);
    void setRange(int min, int max);
    void setValue(int value);
    // "下载 " (empty or ending in a blank) is followed by the percentage; any other text
    // ("升级完成") stands alone.
    void setText(const QString &text);
    void setWaveColor(const QColor &color);

    int minRange() const { return m_min; }
    int maxRange() const { return m_max; }
    int value() const { return m_value; }
    QString text() const { return m_text; }
    // Share of the range reached, 0 to 100; 0 for an empty range.
    int percent() const;
    [[nodiscard]] bool showsPercent() const;

    // What the middle of the disc says, and the font it says it in (shrunk to fit the disc).
    QString labelText() const;
    QFont labelFont() const;

    QSize sizeHint() const override { return QSize(300, 300); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    QString m_text;
    QColor m_color = QColor(0x2f, 0x6f, 0xd6);
    double m_phase = 0.0;
    QTimer m_timer;
};
