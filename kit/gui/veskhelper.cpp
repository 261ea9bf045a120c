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
#include <QTimer>
#include <QUrl>

bool VeskHelper::OpenFileInEx(const QString &path)
{
    if (path.isEmpty())
        return false;
    return Platform::showInFileManager(path);
}

void VeskHelper::Sleep(int msecs)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(msecs);
        return;
    }
    // Events are handled while waiting, and the wait itself blocks: a timer wakes the loop
    // when the time is up, so the thread does not spin in between.
    QElapsedTimer timer;
    timer.start();
    QTimer wake;
    wake.setSingleShot(true);
    for (qint64 left = msecs; left > 0; left = msecs - timer.elapsed()) {
        wake.start(int(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
