// Maps a collection (QrcDocument) onto the editor's tree items and back, and finds entries.
#include "qrctreemapping.h"

#include <QFileInfo>
#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace QrcTreeMapping
{
bool isFileEntry(const QTreeWidgetItem *item)
{
    return item && item->parent();
}

bool isPrefixEntry(const QTreeWidgetItem *item)
{
    return item && !item->parent();
}

QString entryFilePath(const QTreeWidgetItem *fileItem)
{
    return fileItem ? fileItem->data(1, PathRole).toString() : QString();
}

QString entryAlias(const QTreeWidgetItem *fileItem)
{
    return fileItem ? fileItem->data(1, AliasRole).toString() : QString();
}

QrcAttributes entryExtra(const QTreeWidgetItem *fileItem)
{
    return fileItem ? attributesFromVariant(fileItem->data(1, ExtraRole)) : QrcAttributes();
}

QString entryPrefix(const QTreeWidgetItem *prefixItem)
{
    return prefixItem ? prefixItem->data(0, PrefixRole).toString() : QString();
}

QString entryLang(const QTreeWidgetItem *prefixItem)
{
    return prefixItem ? prefixItem->data(0, LangRole).toString() : QString();
}

QString resourcePathOf(const QTreeWidgetItem *fileItem)
{
    if (!isFileEntry(fileItem))
        return QString();
    return QrcFile::resourcePath(entryPrefix(fileItem->parent()), entryAlias(fileItem),
                                 entryFilePath(fileItem));
}

QVariant attributesToVariant(const QrcAttributes &attrs)
{
    if (attrs.isEmpty())
        return QVariant();
    QStringList flat;
    for (const auto &a : attrs)
        flat << a.first << a.second;
    return flat;
}

QrcAttributes attributesFromVariant(const QVariant &v)
{
    QrcAttributes attrs;
    const QStringList flat = v.toStringList();
    for (int i = 0; i + 1 < flat.size(); i += 2)
        attrs.append({flat.at(i), flat.at(i + 1)});
    return attrs;
}

QTreeWidgetItem *createPrefixItem(const QString &prefix, const QString &lang)
{
    auto *item = new QTreeWidgetItem;
    setPrefixValues(item, prefix, lang);
    return item;
}

QTreeWidgetItem *createFileItem(const QString &path, const QString &alias,
                                const QrcAttributes &extra)
{
    auto *item = new QTreeWidgetItem;
    setFileValues(item, path, alias);
    if (!extra.isEmpty())
        item->setData(1, ExtraRole, attributesToVariant(extra));
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    return item;
}

void setPrefixValues(QTreeWidgetItem *prefixItem, const QString &prefix, const QString &lang)
{
    prefixItem->setData(0, LangRole, lang);
    prefixItem->setData(0, PrefixRole, prefix);
    prefixItem->setText(0, QrcFile::prefixDisplayText(prefix, lang));
}

void setFileValues(QTreeWidgetItem *fileItem, const QString &path, const QString &alias)
{
    fileItem->setData(1, AliasRole, alias);
    fileItem->setData(1, PathRole, path);
    fileItem->setText(1, QrcFile::fileDisplayText(path, alias));
}

QrcDocument document(const QTreeWidget *tree)
{
    QrcDocument doc;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *p = tree->topLevelItem(i);
        QrcPrefixEntry section;
        section.prefix = entryPrefix(p);
        section.lang = entryLang(p);
        section.line = p->data(0, LineRole).isValid() ? p->data(0, LineRole).toInt() : -1;
        for (int j = 0; j < p->childCount(); ++j) {
            const QTreeWidgetItem *f = p->child(j);
            QrcFileEntry entry{entryFilePath(f), entryAlias(f), entryExtra(f)};
            entry.line = f->data(1, LineRole).isValid() ? f->data(1, LineRole).toInt() : -1;
            section.files.append(entry);
        }
        doc.prefixes.append(section);
    }
    return doc;
}

bool takeLines(QTreeWidget *tree, const QrcDocument &written)
{
    if (!(document(tree) == written))
        return false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *p = tree->topLevelItem(i);
        const QrcPrefixEntry &section = written.prefixes.at(i);
        p->setData(0, LineRole, section.line);
        for (int j = 0; j < p->childCount(); ++j)
            p->child(j)->setData(1, LineRole, section.files.at(j).line);
    }
    return true;
}

BuiltTree buildItems(const QrcDocument &doc, const std::function<bool(const QString &)> &exists,
                     const std::function<QIcon(const QString &)> &icon)
{
    BuiltTree built;
    for (const QrcPrefixEntry &section : doc.prefixes) {
        QTreeWidgetItem *p = createPrefixItem(section.prefix, section.lang);
        p->setData(0, LineRole, section.line);
        QList<QTreeWidgetItem *> children;
        bool missing = false;
        for (const QrcFileEntry &entry : section.files) {
            QTreeWidgetItem *f = createFileItem(entry.path, entry.alias, entry.extra);
            f->setData(1, LineRole, entry.line);
            if (exists(entry.path)) {
                f->setIcon(1, icon(entry.path));
            } else {
                f->setForeground(1, Qt::red);
                missing = true;
                built.missing << entry.path;
            }
            children << f;
        }
        p->addChildren(children);
        if (missing) {
            p->setForeground(0, Qt::red);
            built.expand << p;
        }
        built.prefixes << p;
    }
    return built;
}

QStringList prefixDisplayNames(const QTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

QTreeWidgetItem *findPrefixItem(const QTreeWidget *tree, const QString &displayText)
{
    const QList<QTreeWidgetItem *> hits = tree->findItems(displayText, Qt::MatchFixedString, 0);
    for (QTreeWidgetItem *hit : hits) {
        if (isPrefixEntry(hit))
            return hit;
    }
    return nullptr;
}

QList<QTreeWidgetItem *> findByResourcePath(const QTreeWidget *tree, const QString &resourcePath)
{
    QString prefix;
    QString filePart;
    QrcFile::splitResourcePath(resourcePath, &prefix, &filePart);
    QList<QTreeWidgetItem *> hits;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *p = tree->topLevelItem(i);
        if (entryPrefix(p) != prefix)
            continue;
        for (int j = 0; j < p->childCount(); ++j) {
            QTreeWidgetItem *f = p->child(j);
            if (entryFilePath(f) == filePart || entryAlias(f) == filePart)
                hits << f;
        }
    }
    return hits;
}

QList<QTreeWidgetItem *> filesOfPrefix(const QTreeWidget *tree, const QString &displayText)
{
    QList<QTreeWidgetItem *> files;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *p = tree->topLevelItem(i);
        if (p->text(0) != displayText)
            continue;
        for (int j = 0; j < p->childCount(); ++j)
            files << p->child(j);
    }
    return files;
}

QString absolutePath(const QString &qrcDir, const QString &path)
{
    if (QFileInfo(path).isAbsolute())
        return path;
    return qrcDir + QLatin1Char('/') + path;
}

bool isInsideDir(const QString &qrcDir, const QString &absolute)
{
    return !qrcDir.isEmpty() && absolute.startsWith(qrcDir + QLatin1Char('/'));
}

QString entryPath(const QString &qrcDir, const QString &absolute)
{
    if (!isInsideDir(qrcDir, absolute))
        return absolute;
    return absolute.mid(qrcDir.size() + 1);
}
} // namespace QrcTreeMapping
