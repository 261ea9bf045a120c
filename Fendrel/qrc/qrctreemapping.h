#pragma once
// Maps a collection (QrcDocument) onto the editor's tree items and back, and finds entries.
#include "qrcfile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <qnamespace.h>

class QTreeWidget;
class QTreeWidgetItem;
class QIcon;
class QVariant;

// Prefix entries are the top-level items of the tree and keep their data in column 0; file
// entries are their children and keep theirs in column 1 (column 0 of a file entry stays
// empty). Nothing here touches the disk except through the callbacks given.
namespace QrcTreeMapping
{
enum Role {
    LangRole = Qt::UserRole + 1,   // prefix entry, column 0
    PrefixRole = Qt::UserRole + 2, // prefix entry, column 0
    AliasRole = Qt::UserRole + 1,  // file entry, column 1
    PathRole = Qt::UserRole + 2,   // file entry, column 1: path as written
    ExtraRole = Qt::UserRole + 3,  // file entry, column 1: other <file> attributes
    // Both kinds: the entry's line in the file as last read or written (-1 or none: new),
    // so that a write changes only the lines of the entries that changed.
    LineRole = Qt::UserRole + 4,
};

bool isFileEntry(const QTreeWidgetItem *item);
bool isPrefixEntry(const QTreeWidgetItem *item);
QString entryFilePath(const QTreeWidgetItem *fileItem);
QString entryAlias(const QTreeWidgetItem *fileItem);
QrcAttributes entryExtra(const QTreeWidgetItem *fileItem);
QString entryPrefix(const QTreeWidgetItem *prefixItem);
QString entryLang(const QTreeWidgetItem *prefixItem);
// ":prefix/alias-or-path" of a file entry; empty for anything else.
QString resourcePathOf(const QTreeWidgetItem *fileItem);

// Other <file> attributes as item data (a flat name, value list) and back.
QVariant attributesToVariant(const QrcAttributes &attrs);
QrcAttributes attributesFromVariant(const QVariant &v);

QTreeWidgetItem *createPrefixItem(const QString &prefix, const QString &lang);
// A file entry without icon; it takes no drops, so a drag can never nest entries.
QTreeWidgetItem *createFileItem(const QString &path, const QString &alias,
                                const QrcAttributes &extra = QrcAttributes());
// New values of an entry, with the display text that goes with them.
void setPrefixValues(QTreeWidgetItem *prefixItem, const QString &prefix, const QString &lang);
void setFileValues(QTreeWidgetItem *fileItem, const QString &path, const QString &alias);

// The collection as the tree holds it, in the tree's order.
QrcDocument document(const QTreeWidget *tree);
// The lines of written, a reading of what the tree was written as, become the entries' lines;
// false (nothing changed) when written does not hold the tree's collection.
bool takeLines(QTreeWidget *tree, const QrcDocument &written);

// Items of a collection: exists tells whether an entry's file is there, icon gives the icon
// of one that is. Entries whose file is missing are red, and so is their prefix, which then
// asks to be expanded (expand); missing receives their paths in order.
struct BuiltTree {
    QList<QTreeWidgetItem *> prefixes;
    QList<QTreeWidgetItem *> expand;
    QStringList missing;
};
BuiltTree buildItems(const QrcDocument &doc, const std::function<bool(const QString &)> &exists,
                     const std::function<QIcon(const QString &)> &icon);

// Display texts of the top-level items in order.
QStringList prefixDisplayNames(const QTreeWidget *tree);
// First prefix entry whose display text equals text ignoring case.
QTreeWidgetItem *findPrefixItem(const QTreeWidget *tree, const QString &displayText);
// File entries matching a resource path ":prefix/alias-or-path".
QList<QTreeWidgetItem *> findByResourcePath(const QTreeWidget *tree, const QString &resourcePath);
// File entries of every prefix shown as displayText, in order.
QList<QTreeWidgetItem *> filesOfPrefix(const QTreeWidget *tree, const QString &displayText);

// Entry paths and absolute paths: relative entry paths are relative to the collection's folder.
QString absolutePath(const QString &qrcDir, const QString &path);
bool isInsideDir(const QString &qrcDir, const QString &absolute);
// The path relative to qrcDir when inside it, unchanged otherwise.
QString entryPath(const QString &qrcDir, const QString &absolute);
} // namespace QrcTreeMapping
