// Tree of a resource collection whose drags keep prefix and file entries on two levels.
#include "qrctreewidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

QrcTreeWidget::QrcTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setDropIndicatorShown(true);
}

bool QrcTreeWidget::dropPlace(const QList<QTreeWidgetItem *> &items, QTreeWidgetItem *target,
                              MovePosition pos, QTreeWidgetItem **parent, int *row) const
{
    if (items.isEmpty())
        return false;
    const bool files = items.first()->parent() != nullptr;
    for (QTreeWidgetItem *item : items) {
        if ((item->parent() != nullptr) != files || item->treeWidget() != this)
            return false;
    }
    if (files) {
        if (!target || items.contains(target))
            return false;
        if (!target->parent()) {
            // Onto a prefix entry: last child; just below an open one: first child.
            if (pos == MoveOn) {
                *parent = target;
                *row = target->childCount();
                return true;
            }
            if (pos == MoveBelow && target->isExpanded() && target->childCount() > 0) {
                *parent = target;
                *row = 0;
                return true;
            }
            return false;
        }
        *parent = target->parent();
        *row = target->parent()->indexOfChild(target) + (pos == MoveAbove ? 0 : 1);
        return true;
    }
    *parent = nullptr;
    if (!target || pos == MoveOnViewport) {
        *row = topLevelItemCount();
        return true;
    }
    if (target->parent()) {
        target = target->parent();
        pos = MoveBelow;
    }
    if (items.contains(target))
        return false;
    *row = indexOfTopLevelItem(target) + (pos == MoveAbove ? 0 : 1);
    return true;
}

bool QrcTreeWidget::canMoveItems(const QList<QTreeWidgetItem *> &items, QTreeWidgetItem *target,
                                 MovePosition pos) const
{
    QTreeWidgetItem *parent = nullptr;
    int row = 0;
    return dropPlace(items, target, pos, &parent, &row);
}

bool QrcTreeWidget::moveItems(QList<QTreeWidgetItem *> items, QTreeWidgetItem *target,
                              MovePosition pos)
{
    if (m_moveGuard && !m_moveGuard(&items, &target))
        return false;
    QTreeWidgetItem *parent = nullptr;
    int row = 0;
    if (!dropPlace(items, target, pos, &parent, &row))
        return false;
    auto rowOf = [this](QTreeWidgetItem *item) {
        return item->parent() ? item->parent()->indexOfChild(item) : indexOfTopLevelItem(item);
    };
    auto orderKey = [this, &rowOf](QTreeWidgetItem *item) {
        const int top = item->parent() ? indexOfTopLevelItem(item->parent()) : rowOf(item);
        return qMakePair(top, item->parent() ? rowOf(item) : -1);
    };
    std::sort(items.begin(), items.end(),
              [&](QTreeWidgetItem *a, QTreeWidgetItem *b) { return orderKey(a) < orderKey(b); });
    // Rows above the insertion point shrink by the items taken out of the same parent.
    for (QTreeWidgetItem *item : items) {
        if (item->parent() == parent && rowOf(item) < row)
            --row;
    }
    QList<bool> expanded;
    for (QTreeWidgetItem *item : items) {
        expanded << item->isExpanded();
        if (QTreeWidgetItem *p = item->parent())
            p->removeChild(item);
        else
            takeTopLevelItem(indexOfTopLevelItem(item));
    }
    for (int i = 0; i < items.size(); ++i) {
        if (parent)
            parent->insertChild(row + i, items.at(i));
        else
            insertTopLevelItem(row + i, items.at(i));
        items.at(i)->setExpanded(expanded.at(i));
    }
    if (parent)
        parent->setExpanded(true);
    setCurrentItem(items.first());
    emit itemsMovedSig();
    return true;
}

QrcTreeWidget::MovePosition QrcTreeWidget::movePosition(DropIndicatorPosition pos)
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

void QrcTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidget::dragMoveEvent(event);
    if (event->source() != this ||
        !canMoveItems(selectedItems(), itemAt(event->pos()), movePosition(dropIndicatorPosition())))
        event->ignore();
}

void QrcTreeWidget::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    moveItems(selectedItems(), itemAt(event->pos()), movePosition(dropIndicatorPosition()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QrcTreeWidget::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions)
    const QList<QTreeWidgetItem *> items = selectedItems();
    if (items.isEmpty())
        return;
    QMimeData *data = mimeData(items);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect rect = visualItemRect(items.first());
    if (rect.isValid()) {
        drag->setPixmap(viewport()->grab(rect));
        drag->setHotSpot(QPoint(qMin(20, rect.width()), rect.height() / 2));
    }
    // dropEvent has already moved the entries. The view's own startDrag would take a move
    // result as "remove the source rows" and delete the entries just moved, so the result
    // is not used at all.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}
