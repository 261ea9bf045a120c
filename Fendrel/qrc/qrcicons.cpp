#include "qrcicons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace QrcIcons {

QPixmap thumbnail(const QString &path, const QSize &box, bool onlyWhenWider, QSize *originalSize)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (originalSize)
        *originalSize = size;
    if (size.isValid()) {
        const QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
        const bool scale = onlyWhenWider ? size.width() >= box.width() : fitted != size;
        if (scale) {
            reader.setQuality(100);  // smooth scaling when the reader scales for us
            reader.setScaledSize(fitted);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    if (originalSize && !size.isValid())
        *originalSize = image.size();
    if (!size.isValid()) {
        // Formats that only know their size after decoding.
        const bool scale = onlyWhenWider ? image.width() >= box.width() : true;
        if (scale)
            image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(image);
}

QIcon systemIcon(const QString &path)
{
    static QHash<QString, QIcon> cache;
    static QFileIconProvider provider;
    const QFileInfo info(path);
    const QString key = info.isDir() ? QStringLiteral("/") : info.suffix().toLower();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QIcon icon = provider.icon(info);
    cache.insert(key, icon);
    return icon;
}

} // namespace QrcIcons
