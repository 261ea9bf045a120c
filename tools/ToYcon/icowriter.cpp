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
    QImage out(size, size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QImage scaled = image.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        fitted(image, size).save(&buffer, "PNG");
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
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QCoreApplication::translate("IcoWriter", "无法读取图片：%1（%2）")
                         .arg(source, reader.errorString());
        return false;
    }
    QString why;
    if (!FileHelper::writeFileData(target, icoData(image), &why)) {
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
