#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace TestSupport
{

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

bool writeFile(const QString &path, const QByteArray &data, QFile::Permissions mode)
{
    if (!writeFile(path, data))
        return false;
    return mode == QFile::Permissions() || QFile::setPermissions(path, mode);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString readText(const QString &path)
{
    return QString::fromUtf8(readFile(path));
}

QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out.insert(QDir(root).relativeFilePath(p),
                   it.fileInfo().isDir() ? QByteArray("<dir>") : readFile(p));
    }
    return out;
}

} // namespace TestSupport
