// Clipboard content that copies files into a Linux file manager.
#include "qrcfileclipboard.h"

#include <QDir>
#include <QList>
#include <QMimeData>
#include <QUrl>

static QList<QUrl> localUrls(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(QDir::fromNativeSeparators(path));
    return urls;
}

QByteArray QrcFileClipboard::gnomeCopiedFiles(const QStringList &absolutePaths)
{
    QByteArray data("copy");
    for (const QUrl &url : localUrls(absolutePaths))
        data += '\n' + url.toEncoded();
    return data;
}

QMimeData *QrcFileClipboard::mimeDataForFiles(const QStringList &absolutePaths)
{
    auto *mime = new QMimeData;
    // setUrls writes text/uri-list (KDE, Qt and most toolkits read it).
    mime->setUrls(localUrls(absolutePaths));
    // GNOME Files, Nemo, Caja and Thunar decide copy versus cut from this one.
    mime->setData(QStringLiteral("x-special/gnome-copied-files"), gnomeCopiedFiles(absolutePaths));
    QStringList plain;
    for (const QString &path : absolutePaths)
        plain << QDir::fromNativeSeparators(path);
    mime->setText(plain.join('\n'));
    return mime;
}
