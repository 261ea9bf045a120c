#pragma once
// Picture files for the tests (header only: the tests that use it link Gui).
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace TestSupport
{

// A PNG of w x h filled with color at path, its folders created; true when it was saved.
inline bool writePng(const QString &path, int w = 8, int h = 6, const QColor &color = Qt::blue)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image.save(path, "PNG");
}

} // namespace TestSupport
