#pragma once
#include <QString>

// Which application an updater run is for. An application folder may carry its own
// "ostrel.ini" ([Update] Name, Version, Url), written by its publisher and replaced with each
// version; then that is the identity, whatever program of the kit started last. Without it,
// the kit store's shared keys (softName, softVersion, softUpdateUrl) are read, as for a
// single application.
struct AppIdentity {
    QString name;
    QString version;
    QString updateUrl;
    bool fromFolder = false; // read from the folder's own file

    static QString fileName() { return QStringLiteral("ostrel.ini"); }
    // The identity of the application in appDir (the file's values, or the store's); a name
    // the store does not give is the folder's name, less the "_<version>" of an upgraded copy.
    static AppIdentity load(const QString &appDir);
    // Reads the folder's own file; false when there is none or it lacks any of the three.
    [[nodiscard]] static bool readFile(const QString &path, AppIdentity *identity);
};
