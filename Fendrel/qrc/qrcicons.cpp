// Thumbnails and file-type icons of resource files, and the cache they share.
#include "qrcicons.h"
#include "posixfiles.h"

#include <QApplication>
#include <QCache>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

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

namespace
{
// About 3,600 thumbnails of 48 x 48: many screenfuls of a tree.
const int kThumbnailCacheKb = 32 * 1024;

QCache<QString, QPixmap> &thumbnailCache()
{
    static QCache<QString, QPixmap> cache(kThumbnailCacheKb); // cost in KB
    return cache;
}

class ThumbnailIconEngine : public QIconEngine
{
public:
    ThumbnailIconEngine(const QString &path, int extent) : m_path(path), m_extent(extent)
    {
        m_key = QString::number(extent) + QLatin1Char('|') + QrcIcons::fileChangeKey(path) +
                QLatin1Char('|') + path;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state)
        QPixmap pm = picture();
        if (pm.width() > size.width() || pm.height() > size.height())
            pm = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull())
                pm = generated;
        }
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        QRect target(QPoint(), pm.size());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, pm);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(mode)
        Q_UNUSED(state)
        const QSize fitted = fittedSize();
        if (fitted.width() > size.width() || fitted.height() > size.height())
            return fitted.scaled(size, Qt::KeepAspectRatio);
        return fitted;
    }

    // const in Qt 5 only.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
#else
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
#endif
    {
        Q_UNUSED(mode)
        Q_UNUSED(state)
        return {const_cast<ThumbnailIconEngine *>(this)->fittedSize()};
    }

    QIconEngine *clone() const override
    {
        return new ThumbnailIconEngine(*this);
    }
    QString key() const override
    {
        return QStringLiteral("QrcThumbnail");
    }

    void virtual_hook(int id, void *data) override
    {
        // Never null: a file that is no image still paints its type's icon.
        if (id == QIconEngine::IsNullHook) {
            *reinterpret_cast<bool *>(data) = false;
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    // The size the thumbnail has, from the image's header while it is not decoded.
    QSize fittedSize()
    {
        if (m_size.isValid())
            return m_size;
        if (const QPixmap *cached = thumbnailCache().object(m_key))
            return m_size = cached->size();
        const QSize header = QImageReader(m_path).size();
        if (header.isValid() && !header.isEmpty())
            return m_size = header.scaled(m_extent, m_extent, Qt::KeepAspectRatio);
        return m_size = picture().size();
    }

    QPixmap picture()
    {
        if (const QPixmap *cached = thumbnailCache().object(m_key))
            return *cached;
        QPixmap pm = thumbnail(m_path, QSize(m_extent, m_extent));
        if (pm.isNull())
            pm = systemIcon(m_path).pixmap(m_extent, m_extent);
        m_size = pm.size();
        const int cost = qMax(1, pm.width() * pm.height() * pm.depth() / 8 / 1024);
        thumbnailCache().insert(m_key, new QPixmap(pm), cost);
        return pm;
    }

    QString m_path;
    QString m_key;
    int m_extent;
    QSize m_size;
};
} // namespace

QIcon thumbnailIcon(const QString &path, int extent)
{
    return QIcon(new ThumbnailIconEngine(path, extent));
}

QString fileChangeKey(const QString &path)
{
    const PosixFiles::Status st = PosixFiles::status(path);
    return QString::number(st.size) + QLatin1Char('|') + QString::number(st.mtimeSec) +
           QLatin1Char('.') + QString::number(st.mtimeNsec);
}

int thumbnailCacheLimit()
{
    return kThumbnailCacheKb * 1024;
}

} // namespace QrcIcons
