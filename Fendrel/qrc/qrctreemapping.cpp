// Finds the entries of a collection by their display texts and maps entry paths to files.
#include "qrctreemapping.h"

#include <QFileInfo>

namespace QrcTreeMapping
{
QStringList prefixDisplayNames(const QrcDocument &doc)
{
    QStringList names;
    for (const QrcPrefixEntry &p : doc.prefixes)
        names << QrcFile::prefixDisplayText(p.prefix, p.lang);
    return names;
}

int findPrefix(const QrcDocument &doc, const QString &displayText)
{
    for (int i = 0; i < doc.prefixes.size(); ++i) {
        const QrcPrefixEntry &p = doc.prefixes.at(i);
        if (QrcFile::prefixDisplayText(p.prefix, p.lang)
                .compare(displayText, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<QrcFileEntry> filesOfPrefix(const QrcDocument &doc, const QString &displayText)
{
    QList<QrcFileEntry> files;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        if (QrcFile::prefixDisplayText(p.prefix, p.lang) == displayText)
            files << p.files;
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
