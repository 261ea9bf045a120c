#include "desktopfiles.h"
#include "filehelper.h"
#include "platform.h"
#include "posixfiles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Writes only when the content differs; true when the file now holds the text.
bool writeIfChanged(const QString &path, const QString &text, bool *changed, QString *error)
{
    const QByteArray data = text.toUtf8();
    if (QFileInfo::exists(path) && readAll(path) == data) {
        if (changed)
            *changed = false;
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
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

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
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

} // namespace

bool registerOpenWith(const OpenWithInfo &info, QString *error)
{
    if (isWindowsProgramSuffix(info.suffix)) {
        if (error)
            *error = QStringLiteral("%1 files are Windows programs and cannot be opened here")
                         .arg(info.suffix);
        return false;
    }
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QMimeDatabase db;
    QString mime =
        db.mimeTypeForFile(QStringLiteral("x") + info.suffix, QMimeDatabase::MatchExtension).name();
    const QString ours = DesktopFiles::mimeTypeForSuffix(info.suffix);
    if (mime == QLatin1String("application/octet-stream") || mime.isEmpty() || mime == ours) {
        mime = ours;
        // An installed copy brings its MIME package; a per-user one would only shadow it.
        const QString pkgName = "vesk-" + ours.section('/', 1) + ".xml";
        if (!installedPackageDeclares(ours, pkgName)) {
            bool changed = false;
            const QString pkg = dataHome + "/mime/packages/" + pkgName;
            if (!writeIfChanged(pkg, DesktopFiles::mimePackage({{ours, info.suffix}}), &changed,
                                error))
                return false;
            if (changed)
                runQuietly(QStringLiteral("update-mime-database"), {dataHome + "/mime"});
        }
    }

    const QString ownId = desktopIdFor(info.appName);
    // An installed copy has its desktop entry in the data folders: associate that one.
    QString id = installedDesktopId(info.exePath, ownId);
    if (id.isEmpty()) {
        id = ownId;
        const QString desktopFile = appsDir() + "/" + id;
        QStringList types = existingMimeTypes(desktopFile);
        if (!types.contains(mime))
            types << mime;
        DesktopFiles::Entry entry;
        entry.name = info.appName;
        entry.comment = info.description.isEmpty() ? info.actionText : info.description;
        entry.exec = info.exePath;
        entry.fieldCode = QStringLiteral("%f");
        entry.mimeTypes = types;
        entry.categories = QStringList{QStringLiteral("Development")};
        entry.icon = info.appName.toLower();
        bool changed = false;
        if (!writeIfChanged(desktopFile, DesktopFiles::desktopEntry(entry), &changed, error))
            return false;
        if (changed)
            runQuietly(QStringLiteral("update-desktop-database"), {appsDir()});
    }

    const QString mimeApps =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
    const QString text =
        DesktopFiles::addAssociation(QString::fromUtf8(readAll(mimeApps)), mime, id);
    return writeIfChanged(mimeApps, text, nullptr, error);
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
            *error = QStringLiteral("no folder for the launcher");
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
            *error = QStringLiteral("cannot create %1").arg(dir);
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
        *error = QStringLiteral("no free launcher name in %1").arg(dir);
    return QString();
}

QString createDesktopShortcut(const ShortcutInfo &info, QString *error)
{
    return writeLauncher(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), info,
                         error);
}

QString createStartMenuEntry(const ShortcutInfo &info, QString *error)
{
    return writeLauncher(appsDir(), info, error);
}

bool createTaskbarShortcut(const ShortcutInfo &, QString *error)
{
    if (error)
        *error = QStringLiteral("this desktop has no standard place for taskbar launchers");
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

QString findProgram(const QString &name, const QString &preferredDir)
{
    if (!preferredDir.isEmpty()) {
        const QString local = preferredDir + "/" + name;
        if (isExecutableFile(local))
            return local;
    }
    return QStandardPaths::findExecutable(name);
}

bool isPackagedInstall(const QString &programDir)
{
    return !programDir.isEmpty() &&
           QFileInfo(programDir + QStringLiteral("/" VESK_BIN_TO_DATA)).isDir();
}

QStringList packagedPrograms()
{
    return QStringLiteral(VESK_PACKAGED_PROGRAMS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString exeSuffix()
{
    return QString();
}

} // namespace Platform
