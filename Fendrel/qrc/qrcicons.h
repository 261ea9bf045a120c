#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Thumbnails and file-type icons for resource files. An image is decoded once, scaled while
// decoding where the format allows, so memory follows the thumbnail and not the image.
namespace QrcIcons
{

// The image scaled to fit box (aspect ratio kept, smooth); with onlyWhenWider, images
// narrower than box are returned unscaled. Null when the file is not a readable image.
QPixmap thumbnail(const QString &path, const QSize &box, bool onlyWhenWider = false,
                  QSize *originalSize = nullptr);
// The desktop's icon for the file type (cached per suffix).
QIcon systemIcon(const QString &path);
// Icon of an image file for a list or tree: its thumbnail fitted into extent x extent. Only
// the path is held; the picture is decoded when first painted and kept in a cache shared by
// all such icons (bounded, keyed by the file's path, size and time), so a long list holds
// the thumbnails of what was shown lately, each once, and never the images themselves. A
// file that is no readable image paints its systemIcon.
QIcon thumbnailIcon(const QString &path, int extent);
// "size|seconds.nanoseconds" of the file's last change, straight from the file system: a cache
// key part that needs no time-zone conversion (QFileInfo::lastModified makes one per file).
QString fileChangeKey(const QString &path);
// Bytes the thumbnail cache of thumbnailIcon may hold.
int thumbnailCacheLimit();

} // namespace QrcIcons
