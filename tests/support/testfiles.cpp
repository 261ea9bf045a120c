#include "testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport
{

namespace
{

const QDir::Filters kEverything =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        qWarning("cannot write %s", qPrintable(path));
        return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &data, QFile::Permissions mode)
{
    if (!writeFile(path, data))
        return false;
    return mode == QFile::Permissions() || QFile::setPermissions(path, mode);
}

bool writeExecutable(const QString &path, const QByteArray &data)
{
    return writeFile(path, data) && addPermissions(path, QFile::ExeOwner | QFile::ExeUser |
                                                             QFile::ExeGroup | QFile::ExeOther);
}

bool addPermissions(const QString &path, QFile::Permissions extra)
{
    return QFile::setPermissions(path, QFile::permissions(path) | extra);
}

bool writeLink(const QString &target, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) !=
        0) {
        qWarning("cannot make the link %s", qPrintable(path));
        return false;
    }
    return true;
}

bool writeTree(const QString &root, const QMap<QString, QByteArray> &entries)
{
    if (!QDir().mkpath(root))
        return false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        bool made;
        if (it.value() == "<dir>") {
            made = QDir().mkpath(path);
        } else if (it.value().startsWith("<link>")) {
            made = writeLink(QString::fromUtf8(it.value().mid(6)), path);
        } else {
            made = writeFile(path, it.value());
        }
        if (!made)
            return false;
    }
    return true;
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

QString linkText(const QString &path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(n)));
}

QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, kEverything, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QByteArray value;
        if (it.fileInfo().isDir()) {
            value = "<dir>";
        } else {
            QFile f(p);
            value = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<other>");
        }
        out.insert(QDir(root).relativeFilePath(p), value);
    }
    return out;
}

QMap<QString, QString> describeTree(const QString &root, TreeDetails details)
{
    QMap<QString, QString> out;
    QDirIterator it(root, kEverything, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {
        };
        ::lstat(QFile::encodeName(path).constData(), &st);
        const char *kind = S_ISDIR(st.st_mode)   ? "dir"
                           : S_ISREG(st.st_mode) ? "file"
                           : S_ISLNK(st.st_mode) ? "link"
                                                 : "other";
        QString line = QLatin1String(kind) + QLatin1Char(' ') + QString::number(st.st_mode, 8);
        if (S_ISLNK(st.st_mode)) {
            line += QStringLiteral(" -> ") + linkText(path);
        } else {
            if (details & TreeTimes)
                line += QLatin1Char(' ') + QString::number(qint64(st.st_mtim.tv_sec));
            if ((details & TreeContent) && S_ISREG(st.st_mode))
                line +=
                    QLatin1Char(' ') +
                    QString::fromLatin1(
                        QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
        }
        out.insert(QDir(root).relativeFilePath(path), line);
    }
    return out;
}

} // namespace TestSupport
