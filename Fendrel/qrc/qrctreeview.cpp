// Tree of a resource collection whose drags keep prefix and file entries on two levels.
#include "qrctreeview.h"
#include "qrcdocumentmodel.h"
#include "veskguicompat.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

QrcTreeView::QrcTreeView(QWidget *parent) : QTreeView(parent)
{
    setDropIndicatorShown(true);
}

void QrcTreeView::setDocumentModel(QrcDocumentModel *model)
{
    m_model = model;
    setModel(model);
}

QModelIndexList QrcTreeView::selectedEntries() const
{
    QModelIndexList entries;
    if (!selectionModel())
        return entries;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        const QModelIndex first = index.sibling(index.row(), 0);
        if (!entries.contains(first))
            entries << first;
    }
    return entries;
}

bool QrcTreeView::dropPlace(const QModelIndexList &entries, QModelIndex target, MovePosition pos,
                            QModelIndex *parent, int *row) const
{
    if (entries.isEmpty() || !m_model)
        return false;
    const bool files = QrcDocumentModel::isFile(entries.first());
    for (const QModelIndex &entry : entries) {
        if (QrcDocumentModel::isFile(entry) != files || entry.model() != m_model)
            return false;
    }
    if (target.isValid())
        target = target.sibling(target.row(), 0);
    auto contains = [&entries](const QModelIndex &index) {
        for (const QModelIndex &entry : entries) {
            if (entry.row() == index.row() && entry.parent() == index.parent())
                return true;
        }
        return false;
    };
    if (files) {
        if (!target.isValid() || contains(target))
            return false;
        if (QrcDocumentModel::isPrefix(target)) {
            // Onto a prefix entry: last child; just below an open one: first child.
            if (pos == MoveOn) {
                *parent = target;
                *row = m_model->rowCount(target);
                return true;
            }
            if (pos == MoveBelow && isExpanded(target) && m_model->rowCount(target) > 0) {
                *parent = target;
                *row = 0;
                return true;
            }
            return false;
        }
        *parent = target.parent();
        *row = target.row() + (pos == MoveAbove ? 0 : 1);
        return true;
    }
    *parent = QModelIndex();
    if (!target.isValid() || pos == MoveOnViewport) {
        *row = m_model->rowCount();
        return true;
    }
    if (QrcDocumentModel::isFile(target)) {
        target = target.parent();
        pos = MoveBelow;
    }
    if (contains(target))
        return false;
    *row = target.row() + (pos == MoveAbove ? 0 : 1);
    return true;
}

bool QrcTreeView::canMoveEntries(const QModelIndexList &entries, const QModelIndex &target,
                                 MovePosition pos) const
{
    QModelIndex parent;
    int row = 0;
    return dropPlace(entries, target, pos, &parent, &row);
}

bool QrcTreeView::moveEntries(QModelIndexList entries, QModelIndex target, MovePosition pos)
{
    if (m_moveGuard && !m_moveGuard(&entries, &target))
        return false;
    QModelIndex parent;
    int row = 0;
    if (!dropPlace(entries, target, pos, &parent, &row))
        return false;
    const std::unique_ptr<QMimeData> data(m_model->mimeData(entries));
    QList<QPersistentModelIndex> moved;
    for (const QModelIndex &entry : qAsConst(entries))
        moved << QPersistentModelIndex(entry);
    const QPersistentModelIndex into(parent);
    if (!data || !m_model->dropMimeData(data.get(), Qt::MoveAction, row, 0, parent))
        return false;
    // The model followed the edit: the entries moved keep their indexes.
    if (into.isValid())
        setExpanded(into, true);
    if (moved.first().isValid())
        setCurrentIndex(moved.first());
    emit itemsMovedSig();
    return true;
}

QrcTreeView::MovePosition QrcTreeView::movePosition(DropIndicatorPosition pos)
{
    switch (pos) {
    case AboveItem:
        return MoveAbove;
    case BelowItem:
        return MoveBelow;
    case OnItem:
        return MoveOn;
    default:
        return MoveOnViewport;
    }
}

void QrcTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeView::dragMoveEvent(event);
    if (event->source() != this ||
        !canMoveEntries(selectedEntries(), indexAt(VeskGuiCompat::dropPos(event).toPoint()),
                        movePosition(dropIndicatorPosition())))
        event->ignore();
}

void QrcTreeView::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // A move the tab refuses leaves the tree as the file is; the drop ends the same way.
    (void)moveEntries(selectedEntries(), indexAt(VeskGuiCompat::dropPos(event).toPoint()),
                      movePosition(dropIndicatorPosition()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QrcTreeView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions)
    const QModelIndexList entries = selectedEntries();
    if (entries.isEmpty() || !m_model)
        return;
    QMimeData *data = m_model->mimeData(entries);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const QModelIndex shown = QrcDocumentModel::isFile(entries.first())
                                  ? entries.first().sibling(entries.first().row(), 1)
                                  : entries.first();
    const QRect rect = visualRect(shown);
    if (rect.isValid()) {
        drag->setPixmap(viewport()->grab(rect));
        drag->setHotSpot(QPoint(qMin(20, rect.width()), rect.height() / 2));
    }
    // dropEvent has already edited the document. The view's own startDrag would take a move
    // result as "remove the source rows", so the result is not used at all.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}
