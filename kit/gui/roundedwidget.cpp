#include "roundedwidget.h"
#include "veskdialogseam.h"
#include "veskguicompat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace
{
std::function<void(RoundedWidget *)> &execHook()
{
    static std::function<void(RoundedWidget *)> hook;
    return hook;
}
constexpr int kShadow = 8;
constexpr int kRadius = 10;
} // namespace

QMap<QString, QPointer<RoundedWidget>> &RoundedWidget::registry()
{
    static QMap<QString, QPointer<RoundedWidget>> map;
    return map;
}

RoundedWidget::RoundedWidget(QWidget *content, const QString &title, bool showIcon, int buttons,
                             bool dialog)
    : QWidget(nullptr), m_content(content)
{
    setObjectName(QStringLiteral("RoundedWidget"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(title);

    int mask = CloseButton;
    if (buttons == 2)
        mask = CloseButton | MinimizeButton;
    else if (buttons == 3)
        mask = CloseButton | MinimizeButton | MaximizeButton;
    else if (buttons > 3)
        mask = buttons;

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("RoundedWidgetTitleBar"));
    // Sized by the text, so that a larger font (QT_FONT_DPI, the desktop's font) grows the bar.
    const int line = m_titleBar->fontMetrics().height();
    m_titleBar->setMinimumHeight(qMax(40, 2 * line + 8));
    m_titleBar->setStyleSheet(
        QStringLiteral("#RoundedWidgetTitleBar{background:#2f6fd6;border-top-left-radius:%1px;"
                       "border-top-right-radius:%1px;}"
                       "QLabel{color:white;min-height:0px;}"
                       "QToolButton{color:white;border:none;min-width:%2px;min-height:%3px;}"
                       "QToolButton:focus{border:1px solid white;}"
                       "QToolButton:hover{background:rgba(255,255,255,60);}"
                       "QToolButton#rwClose:hover{background:#e04343;}"
                       "QToolButton:disabled{color:rgba(255,255,255,90);}")
            .arg(kRadius)
            .arg(qMax(36, 2 * line + 4))
            .arg(qMax(30, line + 12)));
    auto *bar = new QHBoxLayout(m_titleBar);
    bar->setContentsMargins(12, 0, 6, 0);
    bar->setSpacing(4);
    m_icon = new QLabel(m_titleBar);
    const int iconSide = qMax(20, line + 4);
    m_icon->setFixedSize(iconSide, iconSide);
    // Drawn for the screen's pixel ratio, so that it stays sharp at a scale of 2.
    m_icon->setPixmap(QApplication::windowIcon().pixmap(QSize(iconSide, iconSide)));
    m_icon->setVisible(showIcon);
    bar->addWidget(m_icon);
    m_title = new QLabel(title, m_titleBar);
    m_title->setObjectName(QStringLiteral("rwTitle"));
    bar->addWidget(m_title, 1);
    auto makeButton = [this, bar](const QString &name, const QString &text, const QString &tip) {
        auto *b = new QToolButton(m_titleBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        // The symbols ("—", "✕") mean nothing read aloud: the button says what it does.
        b->setAccessibleName(tip);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    m_min = makeButton(QStringLiteral("rwMin"), QStringLiteral("—"), tr("最小化"));
    m_max = makeButton(QStringLiteral("rwMax"), QStringLiteral("□"), tr("最大化"));
    m_close = makeButton(QStringLiteral("rwClose"), QStringLiteral("✕"), tr("关闭"));
    m_min->setVisible(mask & MinimizeButton);
    m_max->setVisible(mask & MaximizeButton);
    m_close->setVisible(mask & CloseButton);
    connect(m_min, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(m_max, &QToolButton::clicked, this, &RoundedWidget::toggleMaximized);
    connect(m_close, &QToolButton::clicked, this, &RoundedWidget::onCloseClicked);
    m_layout->addWidget(m_titleBar);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("RoundedWidgetBody"));
    body->setStyleSheet(QStringLiteral("#RoundedWidgetBody{background:palette(window);"
                                       "border-bottom-left-radius:%1px;"
                                       "border-bottom-right-radius:%1px;}")
                            .arg(kRadius));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(8, 8, 8, 8);
    if (content) {
        content->setParent(body);
        bodyLayout->addWidget(content);
        content->show();
    }
    m_layout->addWidget(body, 1);
    if (dialog)
        setWindowFlag(Qt::Dialog, true);
    m_dialog = dialog;
    // The frame's cursor shows the resize grip in its margin only; title bar and body keep
    // the arrow for everything inside them.
    setMouseTracking(true);
    m_titleBar->setCursor(Qt::ArrowCursor);
    body->setCursor(Qt::ArrowCursor);
    updateMargins();
    if (content)
        resize(content->size() + QSize(2 * kShadow + 16, 2 * kShadow + 56));
}

RoundedWidget::~RoundedWidget()
{
    if (m_loop)
        m_loop->quit();
}

RoundedWidget *RoundedWidget::CreateApp(QWidget *content, const QString &title, bool showIcon,
                                        int buttons, bool dialog)
{
    auto *frame = Create(content, title, showIcon, buttons, dialog);
    SaveRWidget(QStringLiteral("app"), frame);
    return frame;
}

RoundedWidget *RoundedWidget::Create(QWidget *content, const QString &title, bool showIcon,
                                     int buttons, bool dialog)
{
    return new RoundedWidget(content, title, showIcon, buttons, dialog);
}

void RoundedWidget::SaveRWidget(const QString &name, RoundedWidget *frame)
{
    registry().insert(name, frame);
}

RoundedWidget *RoundedWidget::GetRWidget(const QString &name)
{
    return registry().value(name).data();
}

void RoundedWidget::CloseRWidget(const QString &name, bool release)
{
    RoundedWidget *frame = GetRWidget(name);
    if (!frame)
        return;
    frame->m_closingByCode = true;
    frame->close();
    frame->m_closingByCode = false;
    if (release) {
        registry().remove(name);
        frame->deleteLater();
    }
}

void RoundedWidget::appWidgetRelease(RoundedWidget *frame)
{
    auto &map = registry();
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == frame || it.value().isNull())
            it = map.erase(it);
        else
            ++it;
    }
}

QString RoundedWidget::title() const
{
    return m_title->text();
}

void RoundedWidget::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

void RoundedWidget::setShowInCenter()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void RoundedWidget::setCloseButtonEnabled(bool enabled)
{
    m_close->setEnabled(enabled);
}

bool RoundedWidget::isCloseButtonEnabled() const
{
    return m_close->isEnabled();
}

void RoundedWidget::showMaxi()
{
    // Without a window manager a frameless window ignores the maximised state, so the
    // geometry is set as well. Restoring comes back to a centred window of a usable size.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (!m_normalGeometry.isValid()) {
            const QSize size =
                (area.size() * 4 / 5).expandedTo(minimumSizeHint()).boundedTo(area.size());
            m_normalGeometry = QRect(QPoint(), size);
            m_normalGeometry.moveCenter(area.center());
        }
        setGeometry(area);
    }
    showMaximized();
}

void RoundedWidget::setExecHook(const std::function<void(RoundedWidget *)> &hook)
{
    execHook() = hook;
}

int RoundedWidget::exec()
{
    if (VeskDialogSeam::active()) {
        VeskDialogSeam::record({QStringLiteral("exec"), title(), QString(), {}, QVariant()});
        if (execHook())
            execHook()(this);
        return 0;
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    m_loop = &loop;
    QPointer<RoundedWidget> guard(this);
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        m_loop = nullptr;
    return 0;
}

void RoundedWidget::onCloseClicked()
{
    close();
}

void RoundedWidget::toggleMaximized()
{
    if (isMaximized()) {
        showNormal();
        if (m_normalGeometry.isValid())
            setGeometry(m_normalGeometry);
    } else {
        m_normalGeometry = geometry();
        if (QScreen *screen = this->screen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    }
}

Qt::Edges RoundedWidget::edgesAt(const QPoint &pos) const
{
    Qt::Edges edges;
    if (m_dialog || isMaximized() || isFullScreen())
        return edges;
    if (pos.x() < kShadow)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= width() - kShadow)
        edges |= Qt::RightEdge;
    if (pos.y() < kShadow)
        edges |= Qt::TopEdge;
    else if (pos.y() >= height() - kShadow)
        edges |= Qt::BottomEdge;
    return edges;
}

void RoundedWidget::updateCursor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool mainDiagonal =
            edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        setCursor(mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void RoundedWidget::leaveEvent(QEvent *event)
{
    if (!m_resizeEdges)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void RoundedWidget::updateMargins()
{
    const int m = isMaximized() ? 0 : kShadow;
    m_layout->setContentsMargins(m, m, m, m);
    m_max->setText(isMaximized() ? QStringLiteral("❐") : QStringLiteral("□"));
    m_max->setToolTip(isMaximized() ? tr("还原") : tr("最大化"));
    m_max->setAccessibleName(m_max->toolTip());
}

void RoundedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Keyboard focus starts on the content's first control; the window asks to be active,
    // which without a window manager is the only way it gets the keyboard at all.
    if (m_content && !focusWidget()) {
        QWidget *first = m_content;
        if (first->focusPolicy() == Qt::NoFocus && !first->focusProxy()) {
            first = nullptr;
            for (QWidget *w = m_content->nextInFocusChain(); w && w != m_content;
                 w = w->nextInFocusChain()) {
                if (m_content->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
                    (w->focusPolicy() & Qt::TabFocus)) {
                    first = w;
                    break;
                }
            }
        }
        if (first)
            first->setFocus(Qt::ActiveWindowFocusReason);
    }
    activateWindow();
}

void RoundedWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        updateMargins();
    QWidget::changeEvent(event);
}

void RoundedWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int m = isMaximized() ? 0 : kShadow;
    // soft shadow
    for (int i = 0; i < m; ++i) {
        QColor c(0, 0, 0, 6 * (m - i) / 2);
        p.setPen(c);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(i, i, -i, -i), kRadius + m - i, kRadius + m - i);
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(m, m, -m, -m), isMaximized() ? 0 : kRadius,
                        isMaximized() ? 0 : kRadius);
    p.fillPath(path, palette().window());
}

void RoundedWidget::closeEvent(QCloseEvent *event)
{
    if (!m_closingByCode && !m_close->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_loop)
        m_loop->quit();
    if (!m_closingByCode)
        emit closeSig();
}

void RoundedWidget::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = event->button() == Qt::LeftButton ? edgesAt(event->pos()) : Qt::Edges();
    if (edges) {
        // A window manager resizes it as any other window; without one, it is done here.
        if (windowHandle() && windowHandle()->startSystemResize(edges))
            return;
        m_resizeEdges = edges;
        m_resizeStart = geometry();
        m_resizePress = VeskGuiCompat::globalPos(event);
        return;
    }
    if (event->button() == Qt::LeftButton && m_titleBar->geometry().contains(event->pos())) {
        m_dragging = true;
        m_dragOffset = VeskGuiCompat::globalPos(event) - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void RoundedWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizeEdges && (event->buttons() & Qt::LeftButton)) {
        const QSize least = minimumSize().expandedTo(minimumSizeHint());
        const QPoint d = VeskGuiCompat::globalPos(event) - m_resizePress;
        QRect g = m_resizeStart;
        if (m_resizeEdges & Qt::LeftEdge)
            g.setLeft(qMin(g.left() + d.x(), g.right() + 1 - least.width()));
        if (m_resizeEdges & Qt::RightEdge)
            g.setRight(qMax(g.right() + d.x(), g.left() - 1 + least.width()));
        if (m_resizeEdges & Qt::TopEdge)
            g.setTop(qMin(g.top() + d.y(), g.bottom() + 1 - least.height()));
        if (m_resizeEdges & Qt::BottomEdge)
            g.setBottom(qMax(g.bottom() + d.y(), g.top() - 1 + least.height()));
        setGeometry(g);
        return;
    }
    if (!event->buttons())
        updateCursor(edgesAt(event->pos()));
    if (m_dragging && (event->buttons() & Qt::LeftButton) && !isMaximized())
        move(VeskGuiCompat::globalPos(event) - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void RoundedWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    m_resizeEdges = Qt::Edges();
    QWidget::mouseReleaseEvent(event);
}

void RoundedWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_max->isVisible() && m_titleBar->geometry().contains(event->pos()))
        toggleMaximized();
    QWidget::mouseDoubleClickEvent(event);
}
