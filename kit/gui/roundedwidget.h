#pragma once
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

// Frameless top-level window with rounded corners that hosts one content widget under a
// title bar (icon, title, minimise/maximise/close). Frames are found again by name.
class RoundedWidget : public QWidget
{
    Q_OBJECT
public:
    enum Button { CloseButton = 1, MinimizeButton = 2, MaximizeButton = 4 };

    // buttons: 1 close only, 2 close + minimise, 3 close + minimise + maximise (or a mask of
    // Button values above 3). dialog: a fixed-size window meant for exec().
    explicit RoundedWidget(QWidget *content, const QString &title, bool showIcon, int buttons,
                           bool dialog);
    ~RoundedWidget() override;

    // The application frame: created and registered as "app".
    static RoundedWidget *CreateApp(QWidget *content, const QString &title, bool showIcon,
                                    int buttons, bool dialog);
    static RoundedWidget *Create(QWidget *content, const QString &title, bool showIcon, int buttons,
                                 bool dialog);
    static void SaveRWidget(const QString &name, RoundedWidget *frame);
    static RoundedWidget *GetRWidget(const QString &name);
    // Closes the named frame; release also unregisters and deletes it.
    static void CloseRWidget(const QString &name, bool release);
    static void appWidgetRelease(RoundedWidget *frame);

    QWidget *content() const { return m_content; }
    QString title() const;
    void setTitle(const QString &title);
    void setShowInCenter();
    void setCloseButtonEnabled(bool enabled);
    [[nodiscard]] bool isCloseButtonEnabled() const;
    void showMaxi();
    // Runs the frame application-modal until it is closed. Under the dialog seam it returns at
    // once after calling the exec hook (if any).
    int exec();
    static void setExecHook(const std::function<void(RoundedWidget *)> &hook);

signals:
    // The user closed the frame (close button or window manager).
    void closeSig();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onCloseClicked();
    void toggleMaximized();
    void updateMargins();
    // Window edges under pos (frame coordinates): the shadow margin is the resize grip.
    Qt::Edges edgesAt(const QPoint &pos) const;
    void updateCursor(Qt::Edges edges);

    QPointer<QWidget> m_content;
    QWidget *m_titleBar = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_min = nullptr;
    QToolButton *m_max = nullptr;
    QToolButton *m_close = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_dialog = false;
    // Resizing by hand, where no window manager takes it over.
    Qt::Edges m_resizeEdges;
    QRect m_resizeStart;
    QPoint m_resizePress;
    // Geometry to come back to from the maximised state.
    QRect m_normalGeometry;
    bool m_closingByCode = false;
    class QEventLoop *m_loop = nullptr;

    static QMap<QString, QPointer<RoundedWidget>> &registry();
};
