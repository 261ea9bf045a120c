#include "appidentity.h"
#include "posixfiles.h"
#include "qsystemdata.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

bool AppIdentity::readFile(const QString &path, AppIdentity *identity)
{
    // Read only as a plain file in the folder, never through a link.
    if (PosixFiles::linkStatus(path).kind != PosixFiles::Kind::File)
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    ini.beginGroup(QStringLiteral("Update"));
    AppIdentity id;
    id.name = ini.value(QStringLiteral("Name")).toString().trimmed();
    id.version = ini.value(QStringLiteral("Version")).toString().trimmed();
    id.updateUrl = ini.value(QStringLiteral("Url")).toString().trimmed();
    id.fromFolder = true;
    if (id.name.isEmpty() || id.version.isEmpty() || id.updateUrl.isEmpty())
        return false;
    *identity = id;
    return true;
}

AppIdentity AppIdentity::load(const QString &appDir)
{
    AppIdentity id;
    if (readFile(QDir(appDir).filePath(fileName()), &id))
        return id;
    QSystemData *store = QSystemData::instance();
    id.name = store->getSysParam(QStringLiteral("softName"), QVariant()).toString();
    id.version = store->getSysParam(QStringLiteral("softVersion"), QVariant()).toString();
    id.updateUrl = store->getSysParam(QStringLiteral("softUpdateUrl"), QVariant()).toString();
    if (id.name.isEmpty()) {
        // The folder's name, without the "_<version>" an earlier upgrade gave its copy.
        id.name = QFileInfo(QDir::cleanPath(appDir)).fileName();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(.+)_\\d+(\\.\\d+)*$")).match(id.name);
        if (m.hasMatch())
            id.name = m.captured(1);
    }
    return id;
}
