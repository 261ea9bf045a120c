#pragma once
#include <QModelIndexList>
#include <QTreeView>
#include <functional>

class QrcDocumentModel;

// Tree of a resource collection over its QrcDocumentModel: prefix entries at the top, file
// entries under them. A drag hands the move to the model as a drop, which edits the document;
// it never breaks the two levels.
class QrcTreeView : public QTreeView
{
    Q_OBJECT
public:
    // Where a drop lands relative to the entry under the cursor.
    enum MovePosition { MoveAbove, MoveBelow, MoveOn, MoveOnViewport };

    explicit QrcTreeView(QWidget *parent = nullptr);

    void setDocumentModel(QrcDocumentModel *model);
    QrcDocumentModel *documentModel() const { return m_model; }

    // Moves entries relative to target as a drop at pos would; false (and nothing changed)
    // when the result would not keep the two levels or the edit failed. An invalid target
    // means below all entries.
    [[nodiscard]] bool moveEntries(QModelIndexList entries, QModelIndex target, MovePosition pos);
    // Asked before a move with the entries and the target, which it may replace by the same
    // entries of a collection read again; false refuses the move.
    using MoveGuard = std::function<bool(QModelIndexList *, QModelIndex *)>;
    void setMoveGuard(MoveGuard guard) { m_moveGuard = std::move(guard); }
    bool canMoveEntries(const QModelIndexList &entries, const QModelIndex &target,
                        MovePosition pos) const;
    // The selected entries, one index (column 0) per row.
    QModelIndexList selectedEntries() const;

    // A drag from this tree is under way (its entries must stay as they are).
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
    // Where the entries go: parent (invalid = top level) and row in it, before removal.
    [[nodiscard]] bool dropPlace(const QModelIndexList &entries, QModelIndex target,
                                 MovePosition pos, QModelIndex *parent, int *row) const;

    QrcDocumentModel *m_model = nullptr;
    MoveGuard m_moveGuard;
};
