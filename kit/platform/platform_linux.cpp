#include "desktopfiles.h"
#include "filehelper.h"
#include "platform.h"
#include "posixfiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

namespace Platform
{

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes only when the content differs; true when the file now holds the bytes.
bool writeIfChanged(const QString &path, const QByteArray &data, bool *changed, QString *error)
{
    if (QFileInfo::exists(path) && readAll(path) == data) {
        if (changed)
            *changed = false;
        return true;
    }
    // A folder that cannot be made fails the write below, which gives the reason.
    (void)QDir().mkpath(QFileInfo(path).absolutePath());
    if (changed)
        *changed = true;
    return FileHelper::writeFileData(path, data, error);
}

void runQuietly(const QString &program, const QStringList &args)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    p.waitForFinished(10000);
}

// The whole file: a NUL in it must not cut off the rest when it is written back.
QString utf8Text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QStringList &handledSuffixes()
{
    static QStringList suffixes;
    return suffixes;
}

bool isHandled(const QString &suffix)
{
    return handledSuffixes().isEmpty() || handledSuffixes().contains(suffix, Qt::CaseInsensitive);
}

// Type the suffix is registered under: the one the MIME database knows, or this kit's own.
QString mimeTypeOf(const QString &suffix)
{
    const QString known =
        QMimeDatabase()
            .mimeTypeForFile(QStringLiteral("x") + suffix, QMimeDatabase::MatchExtension)
            .name();
    if (known.isEmpty() || known == QLatin1String("application/octet-stream"))
        return DesktopFiles::mimeTypeForSuffix(suffix);
    return known;
}

// The program's window icon as a PNG in the user's icon theme folder, so the per-user entry
// names an icon that exists; empty when the program has no icon (or no GUI) or it could not be
// written: the entry then names none, which the desktop shows as a generic program.
QString writeIcon(const QString &baseName)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    const QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    // Icons in a theme folder must have its size.
    const QImage image = icon.pixmap(QSize(256, 256))
                             .toImage()
                             .scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QString();
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/icons/hicolor/256x256/apps/") + baseName +
                         QStringLiteral(".png");
    return writeIfChanged(file, png, nullptr, nullptr) ? file : QString();
}

QString appsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString desktopIdFor(const QString &appName)
{
    return appName.toLower().remove(QRegularExpression(QStringLiteral("[^a-z0-9_-]"))) +
           QStringLiteral(".desktop");
}

QStringList existingMimeTypes(const QString &desktopFile)
{
    const QStringList lines = utf8Text(readAll(desktopFile)).split('\n');
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

// Windows programs and installers: nothing here can open them, so no handler is offered.
bool isWindowsProgramSuffix(const QString &suffix)
{
    static const QStringList suffixes{QStringLiteral(".exe"), QStringLiteral(".msi"),
                                      QStringLiteral(".com"), QStringLiteral(".bat")};
    return suffixes.contains(suffix.toLower());
}

// Data folders in XDG order, each with the file this layer writes itself (to be skipped there).
struct DataDir {
    QString path;
    bool ours;
};
QList<DataDir> dataDirs()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QList<DataDir> dirs;
    for (const QString &dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs.append({dir, dir == home});
    return dirs;
}

// Desktop id of an installed entry (a package's, not one written here) that starts exePath.
QString installedDesktopId(const QString &exePath, const QString &ownId)
{
    const QString wanted = QFileInfo(exePath).canonicalFilePath();
    if (wanted.isEmpty())
        return QString();
    for (const DataDir &dir : dataDirs()) {
        const QDir apps(dir.path + QStringLiteral("/applications"));
        for (const QString &name : apps.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            if (dir.ours && name == ownId)
                continue;
            QString program = DesktopFiles::execProgram(utf8Text(readAll(apps.filePath(name))));
            if (!program.isEmpty() && !program.contains(QLatin1Char('/')))
                program = QStandardPaths::findExecutable(program);
            if (!program.isEmpty() && QFileInfo(program).canonicalFilePath() == wanted)
                return name;
        }
    }
    return QString();
}

// True when an installed MIME package (not the one written here) declares the type.
bool installedPackageDeclares(const QString &mimeType, const QString &ownPackage)
{
    for (const DataDir &dir : dataDirs()) {
        const QDir packages(dir.path + QStringLiteral("/mime/packages"));
        for (const QString &name : packages.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            if (dir.ours && name == ownPackage)
                continue;
            if (DesktopFiles::packageDeclares(utf8Text(readAll(packages.filePath(name))), mimeType))
                return true;
        }
    }
    return false;
}

// The per-user MIME package for a type of our own, unless an installed copy brings one.
bool declareOwnMimeType(const OpenWithInfo &info, const QString &mime, QString *error)
{
    const QString ours = DesktopFiles::mimeTypeForSuffix(info.suffix);
    if (mime != ours)
        return true;
    // An installed copy brings its MIME package; a per-user one would only shadow it.
    const QString pkgName = "vesk-" + ours.section('/', 1) + ".xml";
    if (installedPackageDeclares(ours, pkgName))
        return true;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    bool changed = false;
    const QString pkg = dataHome + "/mime/packages/" + pkgName;
    if (!writeIfChanged(pkg, DesktopFiles::mimePackage({{ours, info.suffix}}).toUtf8(), &changed,
                        error))
        return false;
    if (changed)
        runQuietly(QStringLiteral("update-mime-database"), {dataHome + "/mime"});
    return true;
}

// The types the desktop entry offers the program for.
QStringList offeredMimeTypes(const QString &desktopFile, const QString &mime)
{
    QStringList types;
    if (handledSuffixes().isEmpty()) {
        types = existingMimeTypes(desktopFile);
        if (!types.contains(mime))
            types << mime;
    } else {
        // Exactly the types the program opens: one an earlier version offered is dropped.
        for (const QString &suffix : qAsConst(handledSuffixes())) {
            if (!types.contains(mimeTypeOf(suffix)))
                types << mimeTypeOf(suffix);
        }
    }
    return types;
}

// The user's own desktop entry for the program.
bool writeOwnDesktopEntry(const OpenWithInfo &info, const QString &ownId, const QString &mime,
                          QString *error)
{
    const QString desktopFile = appsDir() + "/" + ownId;
    DesktopFiles::Entry entry;
    entry.name = info.appName;
    entry.comment = info.description.isEmpty() ? info.actionText : info.description;
    entry.exec = info.exePath;
    entry.fieldCode = QStringLiteral("%f");
    entry.mimeTypes = offeredMimeTypes(desktopFile, mime);
    entry.categories = QStringList{QStringLiteral("Development")};
    entry.icon = writeIcon(ownId.chopped(int(qstrlen(".desktop"))));
    bool changed = false;
    if (!writeIfChanged(desktopFile, DesktopFiles::desktopEntry(entry).toUtf8(), &changed, error))
        return false;
    if (changed)
        runQuietly(QStringLiteral("update-desktop-database"), {appsDir()});
    return true;
}

// The program as the default for the type in the user's mimeapps.list.
bool associateInMimeApps(const QString &mime, const QString &ownId, QString *error)
{
    const QString mimeApps =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
    QByteArray current;
    QString why;
    const QFileInfo listInfo(mimeApps);
    QFile list(mimeApps);
    if (listInfo.isSymLink()) {
        // Written through, the link would change a file it was not made for.
        why = QCoreApplication::translate("Platform", "是符号链接，文件未修改");
    } else if (listInfo.exists() && !list.open(QIODevice::ReadOnly)) {
        why = list.errorString();
    } else if (list.isOpen()) {
        current = list.readAll();
    }
    QByteArray edited;
    if (!why.isEmpty() || !DesktopFiles::addAssociation(current, mime, ownId, &edited, &why)) {
        if (error)
            *error = QDir::toNativeSeparators(mimeApps) + QStringLiteral(": ") + why;
        return false;
    }
    return writeIfChanged(mimeApps, edited, nullptr, error);
}
} // namespace

void setHandledSuffixes(const QStringList &suffixes)
{
    handledSuffixes() = suffixes;
}

bool registerOpenWith(const OpenWithInfo &info, QString *error)
{
    if (isWindowsProgramSuffix(info.suffix)) {
        if (error)
            *error = QStringLiteral("%1 files are Windows programs and cannot be opened here")
                         .arg(info.suffix);
        return false;
    }
    if (!isHandled(info.suffix)) {
        if (error)
            *error = QStringLiteral("%1 does not open %2 files").arg(info.appName, info.suffix);
        return false;
    }
    const QString mime = mimeTypeOf(info.suffix);
    if (!declareOwnMimeType(info, mime, error))
        return false;
    const QString ownId = desktopIdFor(info.appName);
    // An installed copy's own desktop entry offers it for its types already (MimeType=);
    // lines of its own in the user's mimeapps.list would outlive the package.
    if (!installedDesktopId(info.exePath, ownId).isEmpty())
        return true;
    return writeOwnDesktopEntry(info, ownId, mime, error) &&
           associateInMimeApps(mime, ownId, error);
}

bool showInFileManager(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1"))) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    const QString folder = info.isDir() ? absolute : info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

static QString writeLauncher(const QString &dir, const ShortcutInfo &info, QString *error)
{
    if (dir.isEmpty() || info.exePath.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("Platform", "没有放快捷方式的文件夹");
        return QString();
    }
    DesktopFiles::Entry entry;
    entry.name = info.name;
    entry.comment = info.comment;
    entry.exec = info.exePath;
    entry.icon = info.iconPath;
    entry.path = info.workingDir;
    const QByteArray data = DesktopFiles::desktopEntry(entry).toUtf8();
    QString base = info.name;
    base.replace('/', '_');
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QCoreApplication::translate("Platform", "无法创建文件夹 %1")
                         .arg(QDir::toNativeSeparators(dir));
        return QString();
    }
    // A launcher of the same name that starts another program is someone else's (the user's
    // own, another application's), and a link there leads anywhere: neither is replaced, the
    // launcher takes the next free name instead. One that starts this program is replaced.
    for (int n = 1; n < 100; ++n) {
        const QString file =
            dir + "/" + base + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + ".desktop";
        const PosixFiles::Kind kind = PosixFiles::linkStatus(file).kind;
        if (kind != PosixFiles::Kind::Missing) {
            if (kind != PosixFiles::Kind::File)
                continue;
            QByteArray old;
            const int fd = PosixFiles::openReadNoFollow(file);
            const bool read = fd >= 0 && PosixFiles::readStart(fd, &old, 1024 * 1024);
            if (fd >= 0)
                PosixFiles::closeDescriptor(fd);
            if (!read || DesktopFiles::execProgram(utf8Text(old)) != info.exePath)
                continue;
            if (old == data)
                return file;
        }
        if (!FileHelper::replaceOwnFile(file, data, 0766, error))
            return QString();
        return file;
    }
    if (error)
        *error = QCoreApplication::translate("Platform", "%1 中没有可用的快捷方式名称")
                     .arg(QDir::toNativeSeparators(dir));
    return QString();
}

bool createDesktopShortcut(const ShortcutInfo &info, QString *file, QString *error)
{
    const QString written = writeLauncher(
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), info, error);
    if (file)
        *file = written;
    return !written.isEmpty();
}

bool createStartMenuEntry(const ShortcutInfo &info, QString *file, QString *error)
{
    const QString written = writeLauncher(appsDir(), info, error);
    if (file)
        *file = written;
    return !written.isEmpty();
}

bool createTaskbarShortcut(const ShortcutInfo &, QString *error)
{
    if (error)
        *error = QCoreApplication::translate("Platform", "此桌面没有放任务栏快捷方式的标准位置");
    return false;
}

bool hasTaskbarShortcut()
{
    return false;
}

qint64 freeSpace(const QString &path)
{
    if (path.isEmpty())
        return -1;
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString dir = info.absoluteFilePath();
    while (!QFileInfo(dir).isDir()) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            return -1;
        dir = parent;
    }
    QStorageInfo storage(dir);
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
        return -1;
    return storage.bytesAvailable();
}

} // namespace Platform
