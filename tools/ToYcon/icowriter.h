#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Builds Windows .ico files with PNG-compressed entries.
class IcoWriter
{
public:
    static QList<int> defaultSizes() { return {16, 24, 32, 48, 64, 128, 256}; }
    // Largest picture read, in pixels (8192 x 8192: 256 MiB as 32-bit pixels); a picture
    // declaring more is refused before it is read.
    static qint64 maxSourcePixels() { return qint64(8192) * 8192; }
    // The image fitted (aspect ratio kept, transparent margin) into a size x size square; a
    // null image when a conversion failed (out of memory).
    static QImage fitted(const QImage &image, int size);
    // Empty when an entry could not be made.
    static QByteArray icoData(const QImage &image, const QList<int> &sizes = defaultSizes());
    // Reads source and writes the icon to target; false with a message on any failure,
    // including a picture larger than maxSourcePixels() and a conversion that failed.
    // A target that is the source file itself is refused: the picture would be lost.
    [[nodiscard]] static bool convert(const QString &source, const QString &target, QString *error);
    // True when both paths name the same file (through links and "..").
    [[nodiscard]] static bool sameFile(const QString &a, const QString &b);
    // source with its suffix replaced by ".ico".
    static QString defaultTarget(const QString &source);
};
