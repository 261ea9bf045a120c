// The project tab's remembered values, as settings files.
#include "prosettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

QString ProSettings::userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/promyinfo.ini");
}

ProSettings::UserInfo ProSettings::readUser(const QString &path)
{
    UserInfo info;
    QSettings settings(path, QSettings::IniFormat);
    const int n = settings.beginReadArray("MyInfo");
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        info.entries << Entry{settings.value("company", "").toString(),
                              settings.value("copyRight", "").toString()};
    }
    settings.endArray();
    info.lastProject = settings.value("lastProFile", "").toString();
    return info;
}

void ProSettings::writeUser(const QString &path, const UserInfo &info)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.remove("MyInfo");
    settings.beginWriteArray("MyInfo", info.entries.size());
    for (int i = 0; i < info.entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue("company", info.entries.at(i).company);
        settings.setValue("copyRight", info.entries.at(i).copyRight);
    }
    settings.endArray();
    settings.setValue("lastProFile", info.lastProject);
    settings.sync();
}

bool ProSettings::readProject(const QString &iniPath, ProVersionInfo *info, bool *useScript)
{
    if (!QFile::exists(iniPath))
        return false;
    QSettings settings(iniPath, QSettings::IniFormat);
    info->version = settings.value("version", "").toString();
    info->icon = settings.value("icon", "").toString();
    info->product = settings.value("product", "").toString();
    info->company = settings.value("company", "").toString();
    info->description = settings.value("description", "").toString();
    info->copyRight = settings.value("copyRight", "").toString();
    info->language = settings.value("language", "").toString();
    *useScript = settings.value("isUseRcFile", false).toBool();
    return true;
}

void ProSettings::writeProject(const QString &iniPath, const ProVersionInfo &info, bool useScript)
{
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setValue("version", info.version);
    settings.setValue("icon", info.icon);
    settings.setValue("product", info.product);
    settings.setValue("company", info.company);
    settings.setValue("description", info.description);
    settings.setValue("copyRight", info.copyRight);
    settings.setValue("language", info.language);
    settings.setValue("isUseRcFile", useScript);
    settings.sync();
}
