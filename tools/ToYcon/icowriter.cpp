#include "icowriter.h"
#include "filehelper.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

QImage IcoWriter::fitted(const QImage &image, int size)
{
    if (image.isNull() || size <= 0)
        return QImage();
    // Each step allocates; a failed one gives a null image that would paint as nothing.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return QImage();
    const QImage scaled = argb.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage out(size, size, QImage::Format_ARGB32);
    if (scaled.isNull() || out.isNull())
        return QImage();
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return out;
}

static void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

static void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QByteArray IcoWriter::icoData(const QImage &image, const QList<int> &sizes)
{
    QList<QByteArray> pngs;
    for (int size : sizes) {
        const QImage entry = fitted(image, size);
        QByteArray png;
        QBuffer buffer(&png);
        if (entry.isNull() || !buffer.open(QIODevice::WriteOnly) || !entry.save(&buffer, "PNG"))
            return QByteArray();
        pngs << png;
    }
    QByteArray out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // icon
    putLe16(out, quint16(sizes.size()));
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        const int size = sizes.at(i);
        out.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        putLe16(out, 1);  // planes
        putLe16(out, 32); // bits per pixel
        putLe32(out, quint32(pngs.at(i).size()));
        putLe32(out, offset);
        offset += quint32(pngs.at(i).size());
    }
    for (const QByteArray &png : qAsConst(pngs))
        out += png;
    return out;
}

bool IcoWriter::sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool IcoWriter::convert(const QString &source, const QString &target, QString *error)
{
    if (sameFile(source, target)) {
        if (error)
            *error = QCoreApplication::translate("IcoWriter", "图标不能写到输入图片上：%1")
                         .arg(QDir::toNativeSeparators(target));
        return false;
    }
    QImageReader reader(source);
    // Checked before the pixels are read: a small file can declare a picture too large to hold.
    const auto tooLarge = [&](const QSize &size) {
        if (qint64(size.width()) * size.height() <= maxSourcePixels())
            return false;
        if (error)
            *error = QCoreApplication::translate("IcoWriter",
                                                 "图片太大：%1（%2×%3 像素，最多 %4 百万像素）")
                         .arg(source)
                         .arg(size.width())
                         .arg(size.height())
                         .arg(maxSourcePixels() / 1000000);
        return true;
    };
    if (tooLarge(reader.size()))
        return false;
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QCoreApplication::translate("IcoWriter", "无法读取图片：%1（%2）")
                         .arg(source, reader.errorString());
        return false;
    }
    if (tooLarge(image.size()))
        return false;
    const QByteArray ico = icoData(image);
    if (ico.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("IcoWriter", "无法转换图片：%1（内存不足）")
                         .arg(source);
        return false;
    }
    QString why;
    if (!FileHelper::writeFileData(target, ico, &why)) {
        if (error)
            *error =
                QCoreApplication::translate("IcoWriter", "无法写入图标：%1（%2）").arg(target, why);
        return false;
    }
    return true;
}

QString IcoWriter::defaultTarget(const QString &source)
{
    const QFileInfo info(source);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ico");
}
