#include "filequery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace FileQuery
{

QStringList dirFiles(const QString &folder, const QStringList &suffixes, bool onlyTopLevel,
                     const QString &skipText)
{
    QStringList lowered;
    for (const QString &s : suffixes)
        lowered << s.toLower();
    QStringList result;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot,
                    onlyTopLevel ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!lowered.isEmpty() && !lowered.contains(it.fileInfo().suffix().toLower()))
            continue;
        const QString rel = base.relativeFilePath(path);
        if (!skipText.isEmpty() && rel.contains(skipText))
            continue;
        result << rel;
    }
    result.sort();
    return result;
}

QString md5Hex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return QString();
        if (n == 0)
            break;
        hash.addData(QByteArray::fromRawData(buffer.constData(), int(n)));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString sizeText(qint64 bytes, int precision, bool binary)
{
    const double base = binary ? 1024.0 : 1000.0;
    static const char *units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    double value = double(qMax<qint64>(0, bytes));
    int unit = 0;
    while (value >= base && unit < 5) {
        value /= base;
        ++unit;
    }
    if (unit == 0)
        return QStringLiteral("%1 B").arg(qMax<qint64>(0, bytes));
    return QStringLiteral("%1 %2").arg(value, 0, 'f', precision).arg(QLatin1String(units[unit]));
}

} // namespace FileQuery
