#pragma once
#include <QString>
#include <functional>

// The target folder rule of the installer: the chosen path always ends in a folder named
// after the application, keeps its root ("/" or a drive) and stays absolute.
class InstallPath
{
public:
    enum Status { Ok, Empty, NoParts, RootMissing, NotAbsolute };
    struct Result {
        Status status = Empty;
        QString root; // "/" for an absolute path, else the first part ("C:")
        QString path; // normalised path when status is Ok
    };

    // Splits text at "/" dropping empty parts, appends appName unless it is already the last
    // part (an empty appName appends nothing) and joins the parts again under the root.
    // folderExists decides whether the root is there (QFileInfo::isDir by default).
    static Result normalize(const QString &text, const QString &appName,
                            const std::function<bool(const QString &)> &folderExists = {});
    // "~" and a leading "~/" stand for home, as in install.dat and a shell; anything else is
    // returned as it is ("~user" too).
    static QString expandHome(const QString &text, const QString &home);
};
