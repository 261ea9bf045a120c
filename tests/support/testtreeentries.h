#pragma once
// Reading a collection tree view in the tests (header only: the tests that use it link
// Widgets). An entry is a persistent index into the view's model, read through the same
// columns and roles the tests used to read from tree items, so assertions about the tree stay
// as they were while the tree shows a model.
#include <QAbstractItemModel>
#include <QBrush>
#include <QHeaderView>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <cstddef>

namespace TestSupport
{

class TreeEntry
{
public:
    TreeEntry() = default;
    TreeEntry(std::nullptr_t) {}
    TreeEntry(QTreeView *view, const QModelIndex &index)
        : m_view(view), m_index(index.isValid() ? index.sibling(index.row(), 0) : QModelIndex())
    {
    }

    // Written like the item pointers it stands for: entry->text(1).
    const TreeEntry *operator->() const { return this; }
    explicit operator bool() const { return m_index.isValid(); }
    // The index a click on the entry gives: column 1 of a file entry, column 0 of a prefix.
    operator QModelIndex() const { return index(m_index.parent().isValid() ? 1 : 0); }
    bool operator==(const TreeEntry &o) const { return m_index == o.m_index; }
    bool operator!=(const TreeEntry &o) const { return !(*this == o); }

    QModelIndex index(int column = 0) const
    {
        return m_index.isValid() ? m_index.sibling(m_index.row(), column) : QModelIndex();
    }
    QTreeView *view() const { return m_view; }
    QVariant data(int column, int role) const { return index(column).data(role); }
    QString text(int column) const { return data(column, Qt::DisplayRole).toString(); }
    QBrush foreground(int column) const { return data(column, Qt::ForegroundRole).value<QBrush>(); }
    QIcon icon(int column) const { return data(column, Qt::DecorationRole).value<QIcon>(); }
    Qt::ItemFlags flags(int column = 0) const
    {
        return m_index.isValid() ? m_index.model()->flags(index(column)) : Qt::ItemFlags();
    }
    int childCount() const { return m_index.isValid() ? m_index.model()->rowCount(index()) : 0; }
    TreeEntry child(int row) const
    {
        return m_index.isValid() ? TreeEntry(m_view, m_index.model()->index(row, 0, index()))
                                 : TreeEntry();
    }
    TreeEntry parent() const { return TreeEntry(m_view, m_index.parent()); }
    bool isExpanded() const { return m_view->isExpanded(index()); }
    void setExpanded(bool on) const { m_view->setExpanded(index(), on); }

private:
    QTreeView *m_view = nullptr;
    QPersistentModelIndex m_index;
};

// The view read as the tree widget it replaces: top-level entries, header texts, current entry.
class TreeOf
{
public:
    TreeOf(QTreeView *view = nullptr) : m_view(view) {}
    const TreeOf *operator->() const { return this; }
    QTreeView *view() const { return m_view; }
    operator QTreeView *() const { return m_view; }

    int topLevelItemCount() const { return m_view->model()->rowCount(); }
    TreeEntry topLevelItem(int row) const
    {
        return TreeEntry(m_view, m_view->model()->index(row, 0));
    }
    TreeEntry currentItem() const { return TreeEntry(m_view, m_view->currentIndex()); }
    // Current entry as a click makes it (column 1 for a file, as the tab's slots are given).
    void setCurrentItem(const TreeEntry &entry) const
    {
        m_view->setCurrentIndex(entry.index(entry.parent() ? 1 : 0));
    }
    QString headerText(int column) const
    {
        return m_view->model()->headerData(column, Qt::Horizontal).toString();
    }
    int columnCount() const { return m_view->model()->columnCount(); }
    QSize iconSize() const { return m_view->iconSize(); }
    QAbstractItemView::DragDropMode dragDropMode() const { return m_view->dragDropMode(); }

private:
    QTreeView *m_view;
};

} // namespace TestSupport
