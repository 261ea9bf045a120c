#include "veskdialogframe.h"
#include "veskguicompat.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const char kDecorated[] = "veskDialogFrame";

// Moves the dialog while its title bar is dragged.
class TitleDrag : public QObject
{
public:
    TitleDrag(QWidget *bar, QWidget *window) : QObject(bar), m_window(window)
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton) {
                m_dragging = true;
                m_offset = VeskGuiCompat::globalPos(e) - m_window->frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging && m_window)
                m_window->move(VeskGuiCompat::globalPos(static_cast<QMouseEvent *>(event)) -
                               m_offset);
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_dragging = false;
    QPoint m_offset;
};

// Keeps the title bar across the top of the dialog as the dialog changes size.
class BarPlacer : public QObject
{
public:
    BarPlacer(QWidget *bar, QWidget *dialog, int height)
        : QObject(bar), m_bar(bar), m_height(height)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            auto *dialog = static_cast<QWidget *>(watched);
            m_bar->setGeometry(1, 1, qMax(0, dialog->width() - 2), m_height);
            m_bar->raise();
        }
        return false;
    }

private:
    QWidget *m_bar;
    int m_height;
};

} // namespace

namespace VeskDialogFrame
{

bool isDecorated(const QDialog *dialog)
{
    return dialog && dialog->property(kDecorated).toBool();
}

void decorate(QDialog *dialog, bool closeButton)
{
    if (!dialog || isDecorated(dialog))
        return;
    dialog->setProperty(kDecorated, true);
    // Flags and style first: a style change makes some dialogs (QMessageBox) build their
    // layout anew.
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                           Qt::FramelessWindowHint);
    dialog->setStyleSheet(dialog->styleSheet() +
                          QStringLiteral("QDialog{border:1px solid #2f6fd6;}"));

    // The title bar sits above the dialog's own layout, in the room the top contents margin
    // keeps free. The dialog's layout itself is left in place: moving it into a child widget
    // breaks the sizing that QMessageBox does while it is shown (it measures its label through
    // a cached size and ends narrower than its text).
    auto *bar = new QWidget(dialog);
    bar->setObjectName(QStringLiteral("veskDialogTitleBar"));
    // The bar's own sheet: nearer than the dialog's, so that rules of a dialog's own sheet
    // (such as "QLabel{min-height:36px;}") do not reach into the title bar.
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#veskDialogTitleBar{background:#2f6fd6;}"
                                      "QLabel{color:white;min-height:0px;}"
                                      "QToolButton{color:white;border:none;min-width:30px;"
                                      "min-height:24px;}"
                                      "QToolButton:hover{background:#e04343;}"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 6, 12, 6);
    auto *title = new QLabel(dialog->windowTitle(), bar);
    title->setObjectName(QStringLiteral("veskDialogTitle"));
    barLayout->addWidget(title, 1);
    if (closeButton) {
        auto *close = new QToolButton(bar);
        close->setObjectName(QStringLiteral("veskDialogClose"));
        close->setText(QStringLiteral("✕"));
        // The frame window's own close button has this text already.
        close->setToolTip(QCoreApplication::translate("RoundedWidget", "关闭"));
        close->setAccessibleName(close->toolTip());
        close->setFocusPolicy(Qt::NoFocus);
        QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
        barLayout->addWidget(close);
    }
    new TitleDrag(bar, dialog);
    QObject::connect(dialog, &QWidget::windowTitleChanged, title, &QLabel::setText);
    bar->ensurePolished();
    const int barHeight = bar->sizeHint().height();
    const QMargins m = dialog->contentsMargins();
    dialog->setContentsMargins(m.left() + 1, m.top() + 1 + barHeight, m.right() + 1,
                               m.bottom() + 1);
    new BarPlacer(bar, dialog, barHeight);
    bar->setGeometry(1, 1, qMax(0, dialog->width() - 2), barHeight);
}

} // namespace VeskDialogFrame
