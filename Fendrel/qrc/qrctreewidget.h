#pragma once
#include <QTreeWidget>
#include <functional>

// Tree of a resource collection: prefix entries at the top, file entries under them.
// Dragging rearranges entries but never breaks these two levels.
class QrcTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    // Where a drop lands relative to the item under the cursor.
    enum MovePosition { MoveAbove, MoveBelow, MoveOn, MoveOnViewport };

    explicit QrcTreeWidget(QWidget *parent = nullptr);

    // Moves items relative to target as a drop at pos would; false (and nothing changed)
    // when the result would not keep the two levels. target null means below all entries.
    bool moveItems(QList<QTreeWidgetItem *> items, QTreeWidgetItem *target, MovePosition pos);
    // Asked before a move with the items and the target, which it may replace by the same
    // entries of a tree read again; false refuses the move.
    using MoveGuard = std::function<bool(QList<QTreeWidgetItem *> *, QTreeWidgetItem **)>;
    void setMoveGuard(MoveGuard guard) { m_moveGuard = std::move(guard); }
    bool canMoveItems(const QList<QTreeWidgetItem *> &items, QTreeWidgetItem *target,
                      MovePosition pos) const;

    // A drag from this tree is under way (its items must stay as they are).
    bool isDragging() const { return state() == DraggingState; }

signals:
    // Emitted after a drag changed the order or the parent of entries.
    void itemsMovedSig();

protected:
    static MovePosition movePosition(DropIndicatorPosition pos);
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    MoveGuard m_moveGuard;
    // Where the items go: parent (null = top level) and row in it, before removal.
    bool dropPlace(const QList<QTreeWidgetItem *> &items, QTreeWidgetItem *target, MovePosition pos,
                   QTreeWidgetItem **parent, int *row) const;
};
