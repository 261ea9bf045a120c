#include "veskdialogframe.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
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
                m_offset = e->globalPos() - m_window->frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging && m_window)
                m_window->move(static_cast<QMouseEvent *>(event)->globalPos() - m_offset);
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

} // namespace

namespace VeskDialogFrame
{

bool isDecorated(const QDialog *dialog)
{
    return dialog && dialog->property(kDecorated).toBool();
}

void decorate(QDialog *dialog)
{
    if (!dialog || isDecorated(dialog))
        return;
    dialog->setProperty(kDecorated, true);
    // Flags and style first: a style change makes some dialogs (QMessageBox) build their
    // layout anew, which must happen before the content is moved into the body.
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                           Qt::FramelessWindowHint);
    dialog->setStyleSheet(dialog->styleSheet() +
                          QStringLiteral("QDialog{border:1px solid #2f6fd6;}"
                                         "#veskDialogTitleBar{background:#2f6fd6;}"
                                         "#veskDialogTitle{color:white;font-size:14px;"
                                         "min-height:0px;}"));

    // The dialog's own content moves into a body below the title bar.
    auto *body = new QWidget(dialog);
    body->setObjectName(QStringLiteral("veskDialogBody"));
    const QList<QWidget *> children =
        dialog->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QLayout *content = dialog->layout();
    if (content)
        body->setLayout(content); // takes the layout over from the dialog
    for (QWidget *child : children)
        if (child != body && !child->isWindow())
            child->setParent(body);

    auto *bar = new QWidget(dialog);
    bar->setObjectName(QStringLiteral("veskDialogTitleBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 6, 12, 6);
    auto *title = new QLabel(dialog->windowTitle(), bar);
    title->setObjectName(QStringLiteral("veskDialogTitle"));
    barLayout->addWidget(title, 1);
    new TitleDrag(bar, dialog);
    QObject::connect(dialog, &QWidget::windowTitleChanged, title, &QLabel::setText);

    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(bar);
    outer->addWidget(body, 1);
    if (content)
        outer->setSizeConstraint(content->sizeConstraint());
}

} // namespace VeskDialogFrame
