#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

// Start-up splash: a title, a progress value and a line of text. It hides itself shortly
// after the value reaches 100, and grows with its texts so none is cut.
class VeskLoading : public QWidget
{
    Q_OBJECT
public:
    static VeskLoading *instance();
    void setTitle(const QString &title);
    void setLoadValue(int value, const QString &text);
    int loadValue() const;
    QString loadText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VeskLoading();
    void fitToContent();
    QLabel *m_title;
    QLabel *m_text;
    QProgressBar *m_bar;
};
