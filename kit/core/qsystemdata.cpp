#include "qsystemdata.h"
#include "qglobalpath.h"

#include <QFile>
#include <QLockFile>
#include <QSettings>

#include <fcntl.h>
#include <unistd.h>

QSystemData *QSystemData::instance()
{
    static QSystemData data;
    return &data;
}

QString QSystemData::storeFile() const
{
    return QGlobalPath::ConfigFile(QStringLiteral("sysdata.ini"));
}

bool QSystemData::setSysParam(const QString &key, const QVariant &value, bool persist)
{
    const QString file = storeFile();
    // QSettings itself locks "<file>.lock" while it syncs, so ours needs another name.
    QLockFile lock(file + ".writer-lock");
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        return false;
    bool ok;
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.setValue(key, value);
        settings.sync();
        ok = settings.status() == QSettings::NoError;
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (ok && persist) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return ok;
}

QVariant QSystemData::getSysParam(const QString &key, const QVariant &defaultValue) const
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key, defaultValue);
}
