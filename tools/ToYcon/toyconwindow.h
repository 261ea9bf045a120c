#pragma once
#include <QWidget>

class QLabel;
class RoundedWidget;
class QPushButton;

// Window of the converter: choose or drop an image, get an .ico beside it or elsewhere.
class ToYconWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ToYconWindow(QWidget *parent = nullptr);
    // A new window in the kit's frame, centred on the screen; the frame owns the window.
    static RoundedWidget *createFrame();
    // Converts source into target (default: beside source), asking before it replaces an
    // existing file and never writing over source; false when nothing was written, with the
    // reason shown in the window.
    [[nodiscard]] bool convertFile(const QString &source, const QString &target = QString());
    QString statusText() const;

protected:
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void chooseSlot();
    void saveAsSlot();

private:
    // Asks where the icon of source goes, then converts.
    void convertTo(const QString &source);
    // Keeps the room the wrapped status line needs at the window's width, so that a long
    // text or a large font grows the window rather than running into the picture.
    void fitStatus();

    QLabel *m_preview;
    QLabel *m_status;
    QPushButton *m_saveAs;
    QString m_source;
};
