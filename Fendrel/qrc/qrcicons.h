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

} // namespace QrcIcons
