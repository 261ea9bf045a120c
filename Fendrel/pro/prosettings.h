#pragma once
#include "proversioninfo.h"

#include <QList>
#include <QString>

// The values the project tab remembers: each project's form in its settings file (see
// ProCheck::projectSettingsPath), and the user's company and copyright entries with the last
// project in one file of the user's.
class ProSettings
{
public:
    // A company or a copyright text the user keeps for the form (the other one empty).
    struct Entry {
        QString company;
        QString copyRight;
    };
    struct UserInfo {
        QList<Entry> entries;
        QString lastProject;
    };

    // The user's file, in the application's configuration folder.
    static QString userFile();
    static UserInfo readUser(const QString &path);
    static void writeUser(const QString &path, const UserInfo &info);

    // False when there is no such file, and the form keeps what it shows.
    [[nodiscard]] static bool readProject(const QString &iniPath, ProVersionInfo *info,
                                          bool *useScript);
    static void writeProject(const QString &iniPath, const ProVersionInfo &info, bool useScript);
};
