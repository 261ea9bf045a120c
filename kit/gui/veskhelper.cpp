#include "veskhelper.h"
#include "filequery.h"
#include "platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QThread>
#include <QUrl>

bool VeskHelper::OpenFileInEx(const QString &path)
{
    if (path.isEmpty())
        return false;
    return Platform::showInFileManager(path);
}

void VeskHelper::Sleep(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    if (!QCoreApplication::instance()) {
        QThread::msleep(msecs);
        return;
    }
    while (timer.elapsed() < msecs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(msecs - timer.elapsed()));
        const qint64 left = msecs - timer.elapsed();
        if (left > 0)
            QThread::msleep(qMin<qint64>(left, 5));
    }
}

QStringList VeskHelper::GetDirAllFiles(const QString &folder, const QStringList &suffixes,
                                       bool onlyTopLevel, const QString &skipText)
{
    return FileQuery::dirFiles(folder, suffixes, onlyTopLevel, skipText);
}

bool VeskHelper::GetFileMd5(const QString &path, QString *md5, QString *error)
{
    return FileQuery::md5Hex(path, md5, error);
}

QString VeskHelper::FileSizeToText(qint64 bytes, int precision, bool binary)
{
    return FileQuery::sizeText(bytes, precision, binary);
}

QString VeskHelper::CheckClipboardIsTheFileSuffix(const QString &suffix)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return QString();
    const QMimeData *mime = clipboard->mimeData();
    if (!mime)
        return QString();
    QStringList candidates;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            candidates << url.toLocalFile();
    }
    const QString text = mime->text().trimmed();
    if (!text.isEmpty() && !text.contains('\n')) {
        const QUrl url(text);
        candidates << (url.isLocalFile() ? url.toLocalFile() : text);
    }
    for (const QString &path : candidates) {
        const QFileInfo info(path);
        if (info.isFile() && info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            return QDir::fromNativeSeparators(path);
    }
    return QString();
}

static Platform::ShortcutInfo shortcutInfo(const QString &name, const QString &target,
                                           bool withIcon)
{
    Platform::ShortcutInfo info;
    info.name = name;
    info.exePath = target;
    info.workingDir = QFileInfo(target).absolutePath();
    if (withIcon) {
        const QFileInfo t(target);
        for (const QString &ext :
             {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("ico")}) {
            const QString candidate = t.absolutePath() + "/" + t.completeBaseName() + "." + ext;
            if (QFileInfo::exists(candidate)) {
                info.iconPath = candidate;
                break;
            }
        }
    }
    return info;
}

bool VeskHelper::CreateShortCut(const QString &name, const QString &target, QString *file,
                                bool withIcon, QString *error)
{
    return Platform::createDesktopShortcut(shortcutInfo(name, target, withIcon), file, error);
}

bool VeskHelper::CreateStartMenuPath(const QString &name, const QString &target, QString *file,
                                     bool withIcon, QString *error)
{
    return Platform::createStartMenuEntry(shortcutInfo(name, target, withIcon), file, error);
}

bool VeskHelper::CanCreateTaskBarShortCut()
{
    return Platform::hasTaskbarShortcut();
}

bool VeskHelper::CreateTaskBarShortCut(const QString &name, const QString &target, QString *file,
                                       bool withIcon, QString *error)
{
    if (file)
        file->clear();
    return Platform::createTaskbarShortcut(shortcutInfo(name, target, withIcon), error);
}
