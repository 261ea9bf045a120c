#include "veskhelper.h"
#include "platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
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
    QStringList lowered;
    for (const QString &s : suffixes)
        lowered << s.toLower();
    QStringList result;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot,
                    onlyTopLevel ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!lowered.isEmpty() && !lowered.contains(it.fileInfo().suffix().toLower()))
            continue;
        const QString rel = base.relativeFilePath(path);
        if (!skipText.isEmpty() && rel.contains(skipText))
            continue;
        result << rel;
    }
    result.sort();
    return result;
}

QString VeskHelper::GetFileMd5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return QString();
        if (n == 0)
            break;
        hash.addData(buffer.constData(), int(n));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString VeskHelper::FileSizeToText(qint64 bytes, int precision, bool binary)
{
    const double base = binary ? 1024.0 : 1000.0;
    static const char *units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    double value = double(qMax<qint64>(0, bytes));
    int unit = 0;
    while (value >= base && unit < 5) {
        value /= base;
        ++unit;
    }
    if (unit == 0)
        return QStringLiteral("%1 B").arg(qMax<qint64>(0, bytes));
    return QStringLiteral("%1 %2").arg(value, 0, 'f', precision).arg(QLatin1String(units[unit]));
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
        for (const QString &ext : {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("ico")}) {
            const QString candidate = t.absolutePath() + "/" + t.completeBaseName() + "." + ext;
            if (QFileInfo::exists(candidate)) {
                info.iconPath = candidate;
                break;
            }
        }
    }
    return info;
}

QPair<bool, QString> VeskHelper::CreateShortCut(const QString &name, const QString &target,
                                                bool withIcon)
{
    const QString file = Platform::createDesktopShortcut(shortcutInfo(name, target, withIcon));
    return {!file.isEmpty(), file};
}

QPair<bool, QString> VeskHelper::CreateStartMenuPath(const QString &name, const QString &target,
                                                     bool withIcon)
{
    const QString file = Platform::createStartMenuEntry(shortcutInfo(name, target, withIcon));
    return {!file.isEmpty(), file};
}

bool VeskHelper::CanCreateTaskBarShortCut()
{
    return Platform::hasTaskbarShortcut();
}

QPair<bool, QString> VeskHelper::CreateTaskBarShortCut(const QString &name, const QString &target,
                                                       bool withIcon)
{
    const bool ok = Platform::createTaskbarShortcut(shortcutInfo(name, target, withIcon));
    return {ok, QString()};
}
