#pragma once
#include <QString>
#include <QStringList>

// Questions about files that need no widgets: listings, digests, sizes as text.
namespace FileQuery
{

// Files of folder whose suffix (compared in lower case, without dot) is in suffixes (all when
// empty), relative to folder with "/" separators, sorted; subfolders are searched unless
// onlyTopLevel. Paths containing skipText are left out when skipText is not empty.
QStringList dirFiles(const QString &folder, const QStringList &suffixes, bool onlyTopLevel = false,
                     const QString &skipText = QString());
// MD5 of the file as lower-case hex into *hex, read in chunks; false (hex emptied, error set)
// when it cannot be read.
[[nodiscard]] bool md5Hex(const QString &path, QString *hex, QString *error = nullptr);
// "1.50 KB"-style text; binary units (1024) when binary, with `precision` decimals.
QString sizeText(qint64 bytes, int precision = 2, bool binary = true);

} // namespace FileQuery
