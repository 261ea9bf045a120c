// Health check of a resource collection as a build script needs it.
#include "qrccheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace QrcCheck
{

QString entryFile(const QString &qrcDir, const QString &path)
{
    if (QFileInfo(path).isAbsolute())
        return QDir::cleanPath(path);
    return QDir::cleanPath(qrcDir + QLatin1Char('/') + path);
}

QString resourcePathOf(const QString &prefix, const QString &name)
{
    QString n = QDir::cleanPath(name);
    while (n.startsWith(QLatin1String("../")))
        n.remove(0, 3);
    const QString joined = QLatin1Char('/') + prefix + QLatin1Char('/') + n;
    return QLatin1String(":/") +
           joined.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

QStringList folderFiles(const QString &folder)
{
    // QDir's own filter, as rcc iterates a QDir: no hidden entries, none of the system's.
    const QDir dir(folder);
    QStringList files;
    QDirIterator it(dir, QDirIterator::FollowSymlinks | QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isDir())
            files << dir.relativeFilePath(it.filePath());
    }
    std::sort(files.begin(), files.end());
    return files;
}

namespace
{

// rcc tells languages apart by QLocale's language and country, where a two-letter lang means
// any country: "de" and "de_DE" are two, "de_DE" and "de-DE" one.
QString languageKey(const QString &lang)
{
    if (lang.isEmpty())
        return QString();
    const QLocale locale(lang);
    const int country = lang.size() == 2 ? int(QLocale::AnyCountry) : int(locale.country());
    return QStringLiteral("%1_%2").arg(int(locale.language())).arg(country);
}

template <typename F> void forEachEntry(const QrcDocument &doc, F f)
{
    for (const QrcPrefixEntry &section : doc.prefixes)
        for (const QrcFileEntry &file : section.files)
            f(Entry{section.prefix, section.lang, file.path, file.alias, QString()});
}

} // namespace

Report check(const QrcDocument &doc, const QString &qrcDir)
{
    Report report;
    const QString root = QDir::cleanPath(qrcDir);
    QSet<QString> named;
    QHash<QString, int> duplicateIndex;
    QHash<QString, Entry> firstByKey;

    const auto addName = [&](const Entry &e, const QString &name, const QString &file) {
        const QString rp = resourcePathOf(e.prefix, name);
        if (!file.isEmpty())
            report.compiled << qMakePair(rp, file);
        const QString key = languageKey(e.lang) + QLatin1Char('\n') + rp;
        const auto first = firstByKey.constFind(key);
        if (first == firstByKey.constEnd()) {
            firstByKey.insert(key, e);
            return;
        }
        auto at = duplicateIndex.constFind(key);
        if (at == duplicateIndex.constEnd()) {
            at = duplicateIndex.insert(key, report.duplicates.size());
            report.duplicates << Duplicate{rp, first.value().lang, {first.value()}};
        }
        report.duplicates[at.value()].entries << e;
    };

    forEachEntry(doc, [&](const Entry &e) {
        const QString file = entryFile(root, e.path);
        const QFileInfo info(file);
        if (!file.startsWith(root + QLatin1Char('/')))
            report.outside << e;
        const QString name = e.alias.isEmpty() ? e.path : e.alias;
        if (!info.exists()) {
            report.missing << e;
            addName(e, name, QString());
        } else if (info.isDir()) {
            // rcc names each file below the folder by its file name alone, right under the
            // folder's name: "icons/sub/b.png" becomes "icons/b.png".
            for (const QString &rel : folderFiles(file)) {
                named.insert(QDir::cleanPath(file + QLatin1Char('/') + rel));
                const QString leaf = rel.section(QLatin1Char('/'), -1);
                Entry child = e;
                child.folder = e.path;
                child.path = e.path + QLatin1Char('/') + rel;
                if (!child.alias.isEmpty())
                    child.alias = e.alias + QLatin1Char('/') + leaf;
                addName(child, name + QLatin1Char('/') + leaf,
                        QDir::cleanPath(file + QLatin1Char('/') + rel));
            }
        } else {
            named.insert(file);
            addName(e, name, file);
        }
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
                *removed << Entry{section.prefix, section.lang, file.path, file.alias, QString()};
        }
        section.files = kept;
    }
    return out;
}

} // namespace QrcCheck
