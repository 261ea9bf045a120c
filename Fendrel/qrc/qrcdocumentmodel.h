#pragma once
#include "qrcfile.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QVector>
#include <functional>

// The collection tab's tree as a model over a QrcDocument: prefix entries at the top (their
// values in column 0), file entries under them (their values in column 1). The model never
// changes the document itself: it shows the document it is given, and a drop of entries is
// handed to the edit hook as the document with the entries moved; the model follows once that
// edit has been made.
class QrcDocumentModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        LangRole = Qt::UserRole + 1,   // prefix entry, column 0
        PrefixRole = Qt::UserRole + 2, // prefix entry, column 0
        AliasRole = Qt::UserRole + 1,  // file entry, column 1
        PathRole = Qt::UserRole + 2,   // file entry, column 1: path as written
        ExtraRole = Qt::UserRole + 3,  // file entry, column 1: other <file> attributes
        LineRole = Qt::UserRole + 4,   // both: the entry's line in the file read (-1: new)
    };

    // Where an entry is, by what it says rather than by row: its prefix (prefix, language and
    // how many equal prefixes come before it) and for a file the same of its path and alias.
    struct EntryKey {
        bool valid = false;
        QString prefix, lang;
        int prefixRank = 0;
        bool isFile = false;
        QString path, alias;
        int fileRank = 0;
    };

    explicit QrcDocumentModel(QObject *parent = nullptr);

    // exists tells whether an entry's file is there (missing ones are red, and so is their
    // prefix), icon gives the icon of one that is.
    void setFileHooks(std::function<bool(const QString &)> exists,
                      std::function<QIcon(const QString &)> icon);
    // The document edited by a drop; true when the edit was made.
    void setEditHook(std::function<bool(const QrcDocument &)> hook) { m_edit = std::move(hook); }

    enum Follow {
        // doc is an edit of the document shown: an entry whose values the edit changed, or
        // that it moved to another prefix, keeps its index.
        FollowEdit,
        // doc was read from the file again: only entries found by what they say stay.
        FollowReading,
    };
    // Shows doc. Entries still there (found by EntryKey) keep their indexes, so a view keeps
    // its open prefixes and its current entry; the files are looked at again.
    void setDocument(const QrcDocument &doc, Follow follow = FollowEdit);
    // Shows doc as a new reading: no index is kept and every icon is made again.
    void resetDocument(const QrcDocument &doc);
    // Looks again at the files of the entries whose path affected() accepts; the rows whose
    // file came or went (and their prefixes) report a change.
    void recheckFiles(const std::function<bool(const QString &)> &affected);
    // The file of path changed (same name, new content): its icon is made again.
    void refreshIcon(const QString &path);
    const QrcDocument &document() const { return m_doc; }
    // Paths of the entries whose file is missing, in order.
    QStringList missingFiles() const;
    [[nodiscard]] bool prefixHasMissing(int prefixRow) const;

    static bool isPrefix(const QModelIndex &index);
    static bool isFile(const QModelIndex &index);
    QModelIndex prefixIndex(int row, int column = 0) const;
    QModelIndex fileIndex(int prefixRow, int row, int column = 1) const;
    // The prefix entry of a file entry, the entry itself for a prefix entry.
    static QModelIndex prefixOf(const QModelIndex &index);
    // Values of the entry at index (any column); null for anything else.
    const QrcPrefixEntry *prefixAt(const QModelIndex &index) const;
    const QrcFileEntry *fileAt(const QModelIndex &index) const;
    // ":prefix/alias-or-path" of a file entry; empty for anything else.
    QString resourcePathOf(const QModelIndex &index) const;

    EntryKey keyOf(const QModelIndex &index) const;
    // The entry of key in the document shown (column 0 for a prefix, 1 for a file).
    QModelIndex indexOf(const EntryKey &key) const;
    static EntryKey keyIn(const QrcDocument &doc, int prefixRow, int fileRow);
    [[nodiscard]] static bool findIn(const QrcDocument &doc, const EntryKey &key, int *prefixRow,
                                     int *fileRow);

    // Display texts of the prefix entries in order.
    QStringList prefixDisplayNames() const;
    // First prefix entry whose display text equals text ignoring case.
    QModelIndex findPrefix(const QString &displayText) const;
    // File entries matching a resource path ":prefix/alias-or-path".
    QModelIndexList findByResourcePath(const QString &resourcePath) const;
    // File entries of every prefix shown as displayText, in order.
    QModelIndexList filesOfPrefix(const QString &displayText) const;

    // doc with entries (all prefixes or all files) moved before row of parent (-1: at the
    // end), rows counted before the entries are taken out, as dropMimeData counts them. False
    // when the move would not keep the two levels.
    [[nodiscard]] static bool moveInDocument(const QrcDocument &doc, const QList<EntryKey> &entries,
                                             int row, int parentPrefixRow, QrcDocument *moved);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // Entries of this model moved; the place is checked by dropMimeData.
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    [[nodiscard]] bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                    int column, const QModelIndex &parent) override;

private:
    [[nodiscard]] bool movedDocument(const QMimeData *data, Qt::DropAction action, int row,
                                     const QModelIndex &parent, QrcDocument *moved) const;
    void checkFiles();
    // after holds entries of before in another order.
    [[nodiscard]] static bool reordered(const QrcDocument &before, const QrcDocument &after);
    void followEditedFile(const QrcDocument &before, int p, int f, int *np, int *nf) const;

    QrcDocument m_doc;
    // Per prefix, per file: the file is missing.
    QVector<QVector<bool>> m_missing;
    mutable QHash<QString, QIcon> m_icons;
    std::function<bool(const QString &)> m_exists;
    std::function<QIcon(const QString &)> m_icon;
    std::function<bool(const QrcDocument &)> m_edit;
};
