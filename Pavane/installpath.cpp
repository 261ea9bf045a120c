#include "installpath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

InstallPath::Result InstallPath::normalize(const QString &text, const QString &appName,
                                           const std::function<bool(const QString &)> &folderExists)
{
    Result r;
    if (text.isEmpty())
        return r;
    QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        r.status = NoParts;
        return r;
    }
    const bool rooted = text.startsWith(QLatin1Char('/'));
    r.root = rooted ? QStringLiteral("/") : parts.first();
    // A drive alone ("C:") names the drive's current folder; its root is meant.
    const QString rootFolder =
        (!rooted && r.root.endsWith(QLatin1Char(':'))) ? r.root + QLatin1Char('/') : r.root;
    const bool exists = folderExists ? folderExists(rootFolder) : QFileInfo(rootFolder).isDir();
    if (!exists) {
        r.status = RootMissing;
        return r;
    }
    if (!appName.isEmpty() && parts.last() != appName)
        parts << appName;
    const QString joined =
        (rooted ? QStringLiteral("/") : QString()) + parts.join(QLatin1Char('/'));
    if (!QDir::isAbsolutePath(joined)) {
        r.status = NotAbsolute;
        return r;
    }
    r.status = Ok;
    r.path = joined;
    return r;
}

QString InstallPath::expandHome(const QString &text, const QString &home)
{
    if (text == QLatin1String("~"))
        return home;
    if (text.startsWith(QLatin1String("~/")))
        return home + text.mid(1);
    return text;
}
