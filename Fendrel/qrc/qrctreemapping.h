#pragma once
// Finds the entries of a collection (QrcDocument) by what the tree shows of them, and maps
// entry paths to files and back. Nothing here touches a widget or the disk.
#include "qrcfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace QrcTreeMapping
{
// Display texts of the prefix entries in order.
QStringList prefixDisplayNames(const QrcDocument &doc);
// Row of the first prefix entry whose display text equals text ignoring case; -1 if none.
int findPrefix(const QrcDocument &doc, const QString &displayText);
// File entries of every prefix shown as displayText, in order.
QList<QrcFileEntry> filesOfPrefix(const QrcDocument &doc, const QString &displayText);

// Entry paths and absolute paths: relative entry paths are relative to the collection's folder.
QString absolutePath(const QString &qrcDir, const QString &path);
bool isInsideDir(const QString &qrcDir, const QString &absolute);
// The path relative to qrcDir when inside it, unchanged otherwise.
QString entryPath(const QString &qrcDir, const QString &absolute);
} // namespace QrcTreeMapping
