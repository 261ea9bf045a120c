#include "qrcicons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace QrcIcons
{

static inline quint32 premultiplied(quint32 p)
{
    const quint32 a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    return qPremultiply(p);
}

// Average of 2 x 2 pixels per channel. The result is premultiplied (or opaque); an
// unpremultiplied ARGB32 source is premultiplied on the way, in the same pass.
static QImage halve(const QImage &src)
{
    const int w = src.width() / 2;
    const int h = src.height() / 2;
    const bool straightAlpha = src.format() == QImage::Format_ARGB32;
    QImage dst(w, h, straightAlpha ? QImage::Format_ARGB32_Premultiplied : src.format());
    auto avg = [](quint32 a, quint32 b) { return (a & b) + (((a ^ b) & 0xfefefefeU) >> 1); };
    for (int y = 0; y < h; ++y) {
        const quint32 *r0 = reinterpret_cast<const quint32 *>(src.constScanLine(2 * y));
        const quint32 *r1 = reinterpret_cast<const quint32 *>(src.constScanLine(2 * y + 1));
        quint32 *out = reinterpret_cast<quint32 *>(dst.scanLine(y));
        if (straightAlpha) {
            for (int x = 0; x < w; ++x)
                out[x] = avg(avg(premultiplied(r0[2 * x]), premultiplied(r0[2 * x + 1])),
                             avg(premultiplied(r1[2 * x]), premultiplied(r1[2 * x + 1])));
        } else {
            for (int x = 0; x < w; ++x)
                out[x] = avg(avg(r0[2 * x], r0[2 * x + 1]), avg(r1[2 * x], r1[2 * x + 1]));
        }
    }
    return dst;
}

// Smooth downscale: cheap box halving while the image is at least twice the target, then
// Qt's smooth filter over the small remainder.
static QImage scaledSmooth(QImage image, const QSize &target)
{
    if (target.width() < image.width() / 2 && target.height() < image.height() / 2) {
        if (image.format() != QImage::Format_ARGB32 &&
            image.format() != QImage::Format_ARGB32_Premultiplied &&
            image.format() != QImage::Format_RGB32)
            image =
                image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
        while (image.width() >= 2 * target.width() && image.height() >= 2 * target.height())
            image = halve(image);
    }
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap thumbnail(const QString &path, const QSize &box, bool onlyWhenWider, QSize *originalSize)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (originalSize)
        *originalSize = size;
    QSize target;
    if (size.isValid()) {
        const QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
        const bool scale = onlyWhenWider ? size.width() >= box.width() : fitted != size;
        if (scale)
            target = fitted;
    }
    // JPEG decodes straight at a smaller size. Other handlers that accept a scaled size (PNG)
    // only decode in full and then run a slow smooth filter, so they are scaled here instead.
    const bool readerScales = target.isValid() && reader.format() == "jpeg" &&
                              reader.supportsOption(QImageIOHandler::ScaledSize);
    if (readerScales) {
        reader.setQuality(100);
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    if (!size.isValid()) {
        // Formats that only know their size after decoding.
        if (originalSize)
            *originalSize = image.size();
        if (!onlyWhenWider || image.width() >= box.width())
            target = image.size().scaled(box, Qt::KeepAspectRatio);
    }
    if (target.isValid() && image.size() != target && !target.isEmpty())
        image = scaledSmooth(image, target);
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
