#include "copydropguard.h"
#include "veskguicompat.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QWindow>

namespace
{

template <class Event> void forwardAsCopy(QWindow *window, QDragMoveEvent *original)
{
    Event copy(VeskGuiCompat::dropPos(original).toPoint(), Qt::CopyAction, original->mimeData(),
               VeskGuiCompat::dropButtons(original), VeskGuiCompat::dropModifiers(original));
    copy.setDropAction(Qt::CopyAction);
    copy.setAccepted(original->isAccepted());
    QCoreApplication::sendEvent(window, &copy);
    original->setDropAction(copy.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction);
    if (copy.isAccepted())
        original->accept(copy.answerRect());
    else
        original->ignore(copy.answerRect());
}

} // namespace

void CopyDropGuard::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<CopyDropGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new CopyDropGuard(app));
}

bool CopyDropGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Window level only: there the event enters the program, and a replacement sent to the
    // window is handed on to the widgets exactly as the original would have been.
    auto *window = qobject_cast<QWindow *>(watched);
    auto *drop = static_cast<QDropEvent *>(event);
    if (!window || drop->source() || !(drop->possibleActions() & Qt::MoveAction))
        return false;
    if (!(drop->possibleActions() & Qt::CopyAction)) {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    if (type == QEvent::Drop) {
        QDropEvent copy(VeskGuiCompat::dropPos(drop), Qt::CopyAction, drop->mimeData(),
                        VeskGuiCompat::dropButtons(drop), VeskGuiCompat::dropModifiers(drop));
        QCoreApplication::sendEvent(window, &copy);
        drop->setDropAction(copy.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction);
        drop->setAccepted(copy.isAccepted());
        return true;
    }
    if (type == QEvent::DragEnter)
        forwardAsCopy<QDragEnterEvent>(window, static_cast<QDragMoveEvent *>(event));
    else
        forwardAsCopy<QDragMoveEvent>(window, static_cast<QDragMoveEvent *>(event));
    return true;
}
