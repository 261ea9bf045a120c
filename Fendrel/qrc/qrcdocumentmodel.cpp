// The collection tab's tree as a model over the collection document.
#include "qrcdocumentmodel.h"
#include "qrctreemapping.h"

#include <QBrush>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QSet>
#include <algorithm>

namespace
{
const char kMimeType[] = "application/x-fendrel-qrc-entries";

// File indexes carry their prefix row + 1; prefix indexes carry 0.
quintptr fileId(int prefixRow)
{
    return quintptr(prefixRow) + 1;
}

QStringList flatAttributes(const QrcAttributes &attrs)
{
    QStringList flat;
    for (const auto &a : attrs)
        flat << a.first << a.second;
    return flat;
}
} // namespace

QrcDocumentModel::QrcDocumentModel(QObject *parent) : QAbstractItemModel(parent) {}

void QrcDocumentModel::setFileHooks(std::function<bool(const QString &)> exists,
                                    std::function<QIcon(const QString &)> icon)
{
    m_exists = std::move(exists);
    m_icon = std::move(icon);
    m_icons.clear();
    checkFiles();
    if (!m_doc.prefixes.isEmpty())
        emit dataChanged(prefixIndex(0), prefixIndex(m_doc.prefixes.size() - 1, 1));
}

void QrcDocumentModel::checkFiles()
{
    m_missing.clear();
    for (const QrcPrefixEntry &p : qAsConst(m_doc.prefixes)) {
        QVector<bool> row;
        row.reserve(p.files.size());
        for (const QrcFileEntry &f : p.files)
            row << (m_exists && !m_exists(f.path));
        m_missing << row;
    }
}

void QrcDocumentModel::resetDocument(const QrcDocument &doc)
{
    beginResetModel();
    m_doc = doc;
    m_icons.clear();
    checkFiles();
    endResetModel();
}

void QrcDocumentModel::setDocument(const QrcDocument &doc, Follow follow)
{
    bool sameShape = follow == FollowEdit && doc.prefixes.size() == m_doc.prefixes.size();
    for (int i = 0; sameShape && i < doc.prefixes.size(); ++i)
        sameShape = doc.prefixes.at(i).files.size() == m_doc.prefixes.at(i).files.size();
    if (sameShape && !reordered(m_doc, doc)) {
        // Values changed in place (a rename, an alias, the lines just written).
        m_doc = doc;
        checkFiles();
        for (int i = 0; i < m_doc.prefixes.size(); ++i) {
            emit dataChanged(prefixIndex(i, 0), prefixIndex(i, 1));
            const int files = m_doc.prefixes.at(i).files.size();
            if (files > 0)
                emit dataChanged(fileIndex(i, 0, 0), fileIndex(i, files - 1, 1));
        }
        return;
    }
    // Entries came, went or moved: every index kept follows its entry, found by what it says.
    emit layoutAboutToBeChanged();
    const QModelIndexList old = persistentIndexList();
    const QrcDocument before = m_doc;
    m_doc = doc;
    checkFiles();
    QModelIndexList now;
    for (const QModelIndex &index : old) {
        const int p = isFile(index) ? index.parent().row() : index.row();
        const int f = isFile(index) ? index.row() : -1;
        int np = -1;
        int nf = -1;
        if (!findIn(m_doc, keyIn(before, p, f), &np, &nf) && follow == FollowEdit && f >= 0)
            followEditedFile(before, p, f, &np, &nf);
        QModelIndex again;
        if (np >= 0)
            again = nf < 0 ? prefixIndex(np, index.column()) : fileIndex(np, nf, index.column());
        now << again;
    }
    changePersistentIndexList(old, now);
    emit layoutChanged();
}

bool QrcDocumentModel::reordered(const QrcDocument &before, const QrcDocument &after)
{
    // An entry changed in place is new where it stands; one that stands where another stood
    // before is a move.
    for (int i = 0; i < after.prefixes.size(); ++i) {
        const QrcPrefixEntry &a = after.prefixes.at(i);
        const QrcPrefixEntry &b = before.prefixes.at(i);
        if (a.prefix != b.prefix || a.lang != b.lang) {
            for (int k = 0; k < before.prefixes.size(); ++k) {
                if (k != i && before.prefixes.at(k).prefix == a.prefix &&
                    before.prefixes.at(k).lang == a.lang)
                    return true;
            }
        }
        for (int j = 0; j < a.files.size(); ++j) {
            const QrcFileEntry &fa = a.files.at(j);
            const QrcFileEntry &fb = b.files.at(j);
            if (fa.path == fb.path && fa.alias == fb.alias)
                continue;
            for (int k = 0; k < b.files.size(); ++k) {
                if (k != j && b.files.at(k).path == fa.path && b.files.at(k).alias == fa.alias)
                    return true;
            }
        }
    }
    return false;
}

void QrcDocumentModel::followEditedFile(const QrcDocument &before, int p, int f, int *np,
                                        int *nf) const
{
    *np = -1;
    *nf = -1;
    const QrcFileEntry &entry = before.prefixes.at(p).files.at(f);
    // Moved to another prefix: the one entry anywhere with its path and alias.
    int hits = 0;
    for (int i = 0; i < m_doc.prefixes.size(); ++i) {
        const QList<QrcFileEntry> &files = m_doc.prefixes.at(i).files;
        for (int j = 0; j < files.size(); ++j) {
            if (files.at(j).path == entry.path && files.at(j).alias == entry.alias) {
                ++hits;
                *np = i;
                *nf = j;
            }
        }
    }
    if (hits == 1)
        return;
    *np = -1;
    *nf = -1;
    // Changed in place: same prefix, as many files as before, the same row.
    int pp = -1;
    int unused = -1;
    if (findIn(m_doc, keyIn(before, p, -1), &pp, &unused) &&
        m_doc.prefixes.at(pp).files.size() == before.prefixes.at(p).files.size()) {
        *np = pp;
        *nf = f;
    }
}

void QrcDocumentModel::recheckFiles(const std::function<bool(const QString &)> &affected)
{
    for (int i = 0; i < m_doc.prefixes.size(); ++i) {
        const QList<QrcFileEntry> &files = m_doc.prefixes.at(i).files;
        bool changed = false;
        for (int j = 0; j < files.size(); ++j) {
            if (!affected(files.at(j).path))
                continue;
            const bool missing = m_exists && !m_exists(files.at(j).path);
            if (missing == m_missing.at(i).at(j))
                continue;
            m_missing[i][j] = missing;
            changed = true;
            emit dataChanged(fileIndex(i, j, 0), fileIndex(i, j, 1));
        }
        if (changed)
            emit dataChanged(prefixIndex(i, 0), prefixIndex(i, 1));
    }
}

void QrcDocumentModel::refreshIcon(const QString &path)
{
    m_icons.remove(path);
    for (int i = 0; i < m_doc.prefixes.size(); ++i) {
        const QList<QrcFileEntry> &files = m_doc.prefixes.at(i).files;
        for (int j = 0; j < files.size(); ++j) {
            if (files.at(j).path == path) {
                const QModelIndex index = fileIndex(i, j);
                emit dataChanged(index, index, {Qt::DecorationRole});
            }
        }
    }
}

QStringList QrcDocumentModel::missingFiles() const
{
    QStringList missing;
    for (int i = 0; i < m_missing.size(); ++i) {
        for (int j = 0; j < m_missing.at(i).size(); ++j) {
            if (m_missing.at(i).at(j))
                missing << m_doc.prefixes.at(i).files.at(j).path;
        }
    }
    return missing;
}

bool QrcDocumentModel::prefixHasMissing(int prefixRow) const
{
    return prefixRow >= 0 && prefixRow < m_missing.size() && m_missing.at(prefixRow).contains(true);
}

bool QrcDocumentModel::isPrefix(const QModelIndex &index)
{
    return index.isValid() && index.internalId() == 0;
}

bool QrcDocumentModel::isFile(const QModelIndex &index)
{
    return index.isValid() && index.internalId() != 0;
}

QModelIndex QrcDocumentModel::prefixIndex(int row, int column) const
{
    return index(row, column);
}

QModelIndex QrcDocumentModel::fileIndex(int prefixRow, int row, int column) const
{
    return index(row, column, prefixIndex(prefixRow));
}

QModelIndex QrcDocumentModel::prefixOf(const QModelIndex &index)
{
    if (isFile(index))
        return index.parent();
    return isPrefix(index) ? index.sibling(index.row(), 0) : QModelIndex();
}

const QrcPrefixEntry *QrcDocumentModel::prefixAt(const QModelIndex &index) const
{
    if (!isPrefix(index) || index.model() != this || index.row() >= m_doc.prefixes.size())
        return nullptr;
    return &m_doc.prefixes.at(index.row());
}

const QrcFileEntry *QrcDocumentModel::fileAt(const QModelIndex &index) const
{
    if (!isFile(index) || index.model() != this)
        return nullptr;
    const int p = int(index.internalId() - 1);
    if (p >= m_doc.prefixes.size() || index.row() >= m_doc.prefixes.at(p).files.size())
        return nullptr;
    return &m_doc.prefixes.at(p).files.at(index.row());
}

QString QrcDocumentModel::resourcePathOf(const QModelIndex &index) const
{
    const QrcFileEntry *f = fileAt(index);
    if (!f)
        return QString();
    return QrcFile::resourcePath(prefixAt(index.parent())->prefix, f->alias, f->path);
}

QrcDocumentModel::EntryKey QrcDocumentModel::keyIn(const QrcDocument &doc, int prefixRow,
                                                   int fileRow)
{
    EntryKey key;
    if (prefixRow < 0 || prefixRow >= doc.prefixes.size())
        return key;
    const QrcPrefixEntry &p = doc.prefixes.at(prefixRow);
    key.valid = true;
    key.prefix = p.prefix;
    key.lang = p.lang;
    for (int i = 0; i < prefixRow; ++i) {
        if (doc.prefixes.at(i).prefix == p.prefix && doc.prefixes.at(i).lang == p.lang)
            ++key.prefixRank;
    }
    if (fileRow < 0)
        return key;
    if (fileRow >= p.files.size())
        return EntryKey();
    key.isFile = true;
    key.path = p.files.at(fileRow).path;
    key.alias = p.files.at(fileRow).alias;
    for (int j = 0; j < fileRow; ++j) {
        if (p.files.at(j).path == key.path && p.files.at(j).alias == key.alias)
            ++key.fileRank;
    }
    return key;
}

bool QrcDocumentModel::findIn(const QrcDocument &doc, const EntryKey &key, int *prefixRow,
                              int *fileRow)
{
    if (!key.valid)
        return false;
    int prefixRank = key.prefixRank;
    for (int i = 0; i < doc.prefixes.size(); ++i) {
        const QrcPrefixEntry &p = doc.prefixes.at(i);
        if (p.prefix != key.prefix || p.lang != key.lang || prefixRank-- > 0)
            continue;
        if (!key.isFile) {
            *prefixRow = i;
            *fileRow = -1;
            return true;
        }
        int fileRank = key.fileRank;
        for (int j = 0; j < p.files.size(); ++j) {
            if (p.files.at(j).path == key.path && p.files.at(j).alias == key.alias &&
                fileRank-- == 0) {
                *prefixRow = i;
                *fileRow = j;
                return true;
            }
        }
        return false;
    }
    return false;
}

QrcDocumentModel::EntryKey QrcDocumentModel::keyOf(const QModelIndex &index) const
{
    if (isFile(index))
        return keyIn(m_doc, index.parent().row(), index.row());
    if (isPrefix(index))
        return keyIn(m_doc, index.row(), -1);
    return EntryKey();
}

QModelIndex QrcDocumentModel::indexOf(const EntryKey &key) const
{
    int p = -1;
    int f = -1;
    if (!findIn(m_doc, key, &p, &f))
        return QModelIndex();
    return f < 0 ? prefixIndex(p) : fileIndex(p, f);
}

QStringList QrcDocumentModel::prefixDisplayNames() const
{
    return QrcTreeMapping::prefixDisplayNames(m_doc);
}

QModelIndex QrcDocumentModel::findPrefix(const QString &displayText) const
{
    const int row = QrcTreeMapping::findPrefix(m_doc, displayText);
    return row < 0 ? QModelIndex() : prefixIndex(row);
}

QModelIndexList QrcDocumentModel::findByResourcePath(const QString &resourcePath) const
{
    QString prefix;
    QString filePart;
    QrcFile::splitResourcePath(resourcePath, &prefix, &filePart);
    QModelIndexList hits;
    for (int i = 0; i < m_doc.prefixes.size(); ++i) {
        const QrcPrefixEntry &p = m_doc.prefixes.at(i);
        if (p.prefix != prefix)
            continue;
        for (int j = 0; j < p.files.size(); ++j) {
            if (p.files.at(j).path == filePart || p.files.at(j).alias == filePart)
                hits << fileIndex(i, j);
        }
    }
    return hits;
}

QModelIndexList QrcDocumentModel::filesOfPrefix(const QString &displayText) const
{
    QModelIndexList files;
    for (int i = 0; i < m_doc.prefixes.size(); ++i) {
        const QrcPrefixEntry &p = m_doc.prefixes.at(i);
        if (QrcFile::prefixDisplayText(p.prefix, p.lang) != displayText)
            continue;
        for (int j = 0; j < p.files.size(); ++j)
            files << fileIndex(i, j);
    }
    return files;
}

bool QrcDocumentModel::moveInDocument(const QrcDocument &doc, const QList<EntryKey> &entries,
                                      int row, int parentPrefixRow, QrcDocument *moved)
{
    if (entries.isEmpty())
        return false;
    const bool files = entries.first().isFile;
    // Files go into a prefix entry, prefix entries to the top level: never a third level.
    if (files != (parentPrefixRow >= 0) || parentPrefixRow >= doc.prefixes.size())
        return false;
    QList<QPair<int, int>> places;
    for (const EntryKey &key : entries) {
        int p = -1;
        int f = -1;
        if (key.isFile != files || !findIn(doc, key, &p, &f))
            return false;
        const QPair<int, int> place(p, f);
        if (places.contains(place))
            return false;
        places << place;
    }
    std::sort(places.begin(), places.end());
    const int count = files ? doc.prefixes.at(parentPrefixRow).files.size() : doc.prefixes.size();
    if (row < 0 || row > count)
        row = count;
    // Rows above the insertion point shrink by the entries taken out of the same parent.
    for (const auto &place : qAsConst(places)) {
        if (files ? (place.first == parentPrefixRow && place.second < row) : place.first < row)
            --row;
    }
    *moved = doc;
    if (files) {
        QList<QrcFileEntry> taken;
        for (int i = places.size() - 1; i >= 0; --i)
            taken.prepend(moved->prefixes[places.at(i).first].files.takeAt(places.at(i).second));
        QList<QrcFileEntry> &target = moved->prefixes[parentPrefixRow].files;
        for (int i = 0; i < taken.size(); ++i)
            target.insert(row + i, taken.at(i));
    } else {
        QList<QrcPrefixEntry> taken;
        for (int i = places.size() - 1; i >= 0; --i)
            taken.prepend(moved->prefixes.takeAt(places.at(i).first));
        for (int i = 0; i < taken.size(); ++i)
            moved->prefixes.insert(row + i, taken.at(i));
    }
    return true;
}

QModelIndex QrcDocumentModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > 1)
        return QModelIndex();
    if (!parent.isValid())
        return row < m_doc.prefixes.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (!isPrefix(parent) || parent.column() != 0 || parent.row() >= m_doc.prefixes.size() ||
        row >= m_doc.prefixes.at(parent.row()).files.size())
        return QModelIndex();
    return createIndex(row, column, fileId(parent.row()));
}

QModelIndex QrcDocumentModel::parent(const QModelIndex &child) const
{
    if (!isFile(child))
        return QModelIndex();
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int QrcDocumentModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_doc.prefixes.size();
    if (isPrefix(parent) && parent.column() == 0 && parent.row() < m_doc.prefixes.size())
        return m_doc.prefixes.at(parent.row()).files.size();
    return 0;
}

int QrcDocumentModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 2;
}

QVariant QrcDocumentModel::data(const QModelIndex &index, int role) const
{
    if (const QrcPrefixEntry *p = prefixAt(index)) {
        if (index.column() != 0)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return QrcFile::prefixDisplayText(p->prefix, p->lang);
        case LangRole:
            return p->lang;
        case PrefixRole:
            return p->prefix;
        case LineRole:
            return p->line;
        case Qt::ForegroundRole:
            return prefixHasMissing(index.row()) ? QVariant(QBrush(Qt::red)) : QVariant();
        default:
            return QVariant();
        }
    }
    const QrcFileEntry *f = fileAt(index);
    if (!f || index.column() != 1)
        return QVariant();
    const bool missing = m_missing.value(index.parent().row()).value(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QrcFile::fileDisplayText(f->path, f->alias);
    case AliasRole:
        return f->alias;
    case PathRole:
        return f->path;
    case ExtraRole:
        return f->extra.isEmpty() ? QVariant() : QVariant(flatAttributes(f->extra));
    case LineRole:
        return f->line;
    case Qt::ForegroundRole:
        return missing ? QVariant(QBrush(Qt::red)) : QVariant();
    case Qt::DecorationRole: {
        if (missing || !m_icon)
            return QVariant();
        auto it = m_icons.find(f->path);
        if (it == m_icons.end())
            it = m_icons.insert(f->path, m_icon(f->path));
        return *it;
    }
    default:
        return QVariant();
    }
}

QVariant QrcDocumentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return QCoreApplication::translate("QRCMainWidget", "前缀名");
    if (section == 1)
        return QCoreApplication::translate("QRCMainWidget", "文件名");
    return QVariant();
}

Qt::ItemFlags QrcDocumentModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags common = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // A file entry takes no drops, so a drag can never nest entries.
    return isPrefix(index) ? common | Qt::ItemIsDropEnabled : common;
}

QStringList QrcDocumentModel::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData *QrcDocumentModel::mimeData(const QModelIndexList &indexes) const
{
    // The entries by what they say: a drop after the file was read again finds them anew.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    QSet<QPair<int, int>> seen;
    QList<EntryKey> keys;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid() || index.model() != this)
            continue;
        const QPair<int, int> place = isFile(index) ? qMakePair(index.parent().row(), index.row())
                                                    : qMakePair(index.row(), -1);
        if (seen.contains(place))
            continue;
        seen.insert(place);
        keys << keyOf(index);
    }
    if (keys.isEmpty())
        return nullptr;
    out << int(keys.size());
    for (const EntryKey &k : qAsConst(keys))
        out << k.isFile << k.prefix << k.lang << k.prefixRank << k.path << k.alias << k.fileRank;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), bytes);
    return data;
}

bool QrcDocumentModel::movedDocument(const QMimeData *data, Qt::DropAction action, int row,
                                     const QModelIndex &parent, QrcDocument *moved) const
{
    if (!data || action != Qt::MoveAction || !data->hasFormat(QString::fromLatin1(kMimeType)))
        return false;
    QDataStream in(data->data(QString::fromLatin1(kMimeType)));
    int count = 0;
    in >> count;
    if (count <= 0 || count > 1000000)
        return false;
    QList<EntryKey> keys;
    for (int i = 0; i < count; ++i) {
        EntryKey k;
        k.valid = true;
        in >> k.isFile >> k.prefix >> k.lang >> k.prefixRank >> k.path >> k.alias >> k.fileRank;
        if (in.status() != QDataStream::Ok)
            return false;
        keys << k;
    }
    int parentRow = -1;
    if (parent.isValid()) {
        if (!isPrefix(parent) || parent.model() != this)
            return false;
        parentRow = parent.row();
    }
    return moveInDocument(m_doc, keys, row, parentRow, moved);
}

bool QrcDocumentModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                       int column, const QModelIndex &parent) const
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    Q_UNUSED(parent)
    // Entries of this collection, moved. Where they may go is for dropMimeData to say: the view
    // maps a place under the cursor (a prefix onto a prefix goes after it) before it drops, so
    // its drop indicator follows the cursor over every entry.
    return data && action == Qt::MoveAction && data->hasFormat(QString::fromLatin1(kMimeType));
}

bool QrcDocumentModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                    int column, const QModelIndex &parent)
{
    Q_UNUSED(column)
    QrcDocument moved;
    if (!movedDocument(data, action, row, parent, &moved))
        return false;
    // The edit writes the document; the model follows it (setDocument), not the drop.
    return m_edit && m_edit(moved);
}
