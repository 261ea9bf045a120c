// Health check of a resource collection as a build script needs it.
#include "qrccheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace QrcCheck
{

QString entryFile(const QString &qrcDir, const QString &path)
{
    if (QFileInfo(path).isAbsolute())
        return QDir::cleanPath(path);
    return QDir::cleanPath(qrcDir + QLatin1Char('/') + path);
}

namespace
{

// rcc joins the prefix and the name with one slash and ignores a trailing slash of the
// prefix, so "/img" and "/img/" give the same resource paths.
QString resourcePathOf(const QString &prefix, const QString &alias, const QString &path)
{
    QString p = QrcFile::normalizedPrefix(prefix.trimmed());
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const QString name = QDir::cleanPath(alias.isEmpty() ? path : alias);
    if (p == QLatin1String("/"))
        return QLatin1Char(':') + p + name;
    return QLatin1Char(':') + p + QLatin1Char('/') + name;
}

template <typename F> void forEachEntry(const QrcDocument &doc, F f)
{
    for (const QrcPrefixEntry &section : doc.prefixes)
        for (const QrcFileEntry &file : section.files)
            f(Entry{section.prefix, section.lang, file.path, file.alias});
}

} // namespace

Report check(const QrcDocument &doc, const QString &qrcDir)
{
    Report report;
    const QString root = QDir::cleanPath(qrcDir);
    QSet<QString> named;
    QHash<QString, int> duplicateIndex;
    QHash<QString, Entry> firstByKey;

    forEachEntry(doc, [&](const Entry &e) {
        const QString file = entryFile(root, e.path);
        named.insert(file);
        if (!QFileInfo::exists(file))
            report.missing << e;
        if (!file.startsWith(root + QLatin1Char('/')))
            report.outside << e;

        const QString rp = resourcePathOf(e.prefix, e.alias, e.path);
        const QString key = e.lang + QLatin1Char('\n') + rp;
        const auto first = firstByKey.constFind(key);
        if (first == firstByKey.constEnd()) {
            firstByKey.insert(key, e);
            return;
        }
        auto at = duplicateIndex.constFind(key);
        if (at == duplicateIndex.constEnd()) {
            at = duplicateIndex.insert(key, report.duplicates.size());
            report.duplicates << Duplicate{rp, e.lang, {first.value()}};
        }
        report.duplicates[at.value()].entries << e;
    });

    const QString resourceDir = root + QStringLiteral("/resource");
    if (QFileInfo(resourceDir).isDir()) {
        QDirIterator it(resourceDir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        const QDir base(root);
        while (it.hasNext()) {
            const QString file = QDir::cleanPath(it.next());
            if (!named.contains(file))
                report.notAdded << base.relativeFilePath(file);
        }
        report.notAdded.sort();
    }
    return report;
}

QrcDocument withoutMissing(const QrcDocument &doc, const QString &qrcDir, QVector<Entry> *removed)
{
    QrcDocument out = doc;
    for (QrcPrefixEntry &section : out.prefixes) {
        QList<QrcFileEntry> kept;
        for (const QrcFileEntry &file : qAsConst(section.files)) {
            if (QFileInfo::exists(entryFile(qrcDir, file.path)))
                kept << file;
            else if (removed)
                *removed << Entry{section.prefix, section.lang, file.path, file.alias};
        }
        section.files = kept;
    }
    return out;
}

} // namespace QrcCheck
