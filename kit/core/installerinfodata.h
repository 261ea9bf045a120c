#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Records exchanged between a package, the installer and the uninstaller, stored as readable
// UTF-8 text: one "key=value" line per field in field order, "#" comment lines, values escaped
// with \\ \n \r \t, \u{HHHH} for control characters, and \s or \u{HHHH} for a space of any
// kind at either end, where readers trim. Layout and examples: docs/install-data.md.
class InstallerInfoData
{
public:
    struct InstallData {
        QString appName; // program file name without suffix; folder name of the install
        QString displayName;
        QString installPath; // default target folder ("~/" = the user's home)
        QString regText1;
        QString regText2;
        QString regText3;
        QString licenseFile; // relative paths are resolved against the package folder
        QString runArgument;
    };

    // Size and SHA-256 of a file as it was installed, to tell the user's changes from ours.
    struct FileDigest {
        qint64 size = -1;
        QByteArray sha256; // lower-case hex
        [[nodiscard]] bool isValid() const { return size >= 0 && sha256.size() == 64; }
        bool operator==(const FileDigest &o) const { return size == o.size && sha256 == o.sha256; }
    };

    struct UninstallData {
        QString appName;
        QString displayName;
        QString installPath;
        QString desktopShortcut;
        QString startMenuShortcut;
        QString taskBarShortcut;
        // false while the installation is still running (or was stopped part-way): the
        // record is then a journal that lists each file before it is written.
        bool complete = true;
        QStringList installedFiles;
        QHash<QString, FileDigest> digests; // by installedFiles entry; links have none
        // Folders the package brings (empty ones too), removed at uninstall once empty.
        QStringList installedFolders;
    };

    struct UnstallRegConfig {
        QString exePath;
        QString displayName;
        QString regText1;
        QString regText3;
        QString installPath;
        QString regText2;
        QString uninstallPath;
        qint32 sizeKB = 0;
        QString extra1;
        QString extra2;
        QString extra3;
        QString extra4;
    };

    // Reads "install.dat". A relative licenseFile is made absolute against the file's folder
    // and a leading "~" of installPath becomes the home folder. On failure data is left empty.
    [[nodiscard]] static bool LoadInstallData(const QString &path, InstallData &data,
                                              QString *error = nullptr);
    [[nodiscard]] static bool SaveInstallData(const QString &path, const InstallData &data,
                                              QString *error = nullptr);
    [[nodiscard]] static bool SaveUninstallData(const QString &path, const UninstallData &data,
                                                QString *error = nullptr);
    [[nodiscard]] static bool LoadUninstallData(const QString &path, UninstallData &data,
                                                QString *error = nullptr);
    // The registration record of one application, a file in the kit's data folder.
    [[nodiscard]] static bool WriteUnstallRegConfig(const QString &key,
                                                    const UnstallRegConfig &config,
                                                    QString *error = nullptr);
    [[nodiscard]] static bool ReadUnstallRegConfig(const QString &key, UnstallRegConfig &config,
                                                   QString *error = nullptr);
    [[nodiscard]] static bool RemoveUnstallRegConfig(const QString &key, QString *error = nullptr);
    // File holding the registration of key; empty when key cannot name a record.
    static QString regConfigPath(const QString &key);
    // Folder holding all registrations.
    static QString regConfigDir();

    // A name usable as one folder or file name: not empty, not "." or "..", no separator or
    // control character. appName must be one, since it becomes a folder that may be emptied.
    [[nodiscard]] static bool isPlainName(const QString &name);

    // Pure text forms of the records.
    static QString installDataToText(const InstallData &data);
    [[nodiscard]] static bool installDataFromText(const QString &text, InstallData &data,
                                                  QString *error = nullptr);
    static QString uninstallDataToText(const UninstallData &data);
    // Lines appended to a record that is not complete yet, one installed file at a time.
    static QString installedFileLine(const QString &path);
    static QString installedFolderLine(const QString &path);
    static QString fileDigestLine(const FileDigest &digest);
    [[nodiscard]] static bool uninstallDataFromText(const QString &text, UninstallData &data,
                                                    QString *error = nullptr);
    static QString regConfigToText(const QString &key, const UnstallRegConfig &config);
    [[nodiscard]] static bool regConfigFromText(const QString &text, UnstallRegConfig &config,
                                                QString *key = nullptr, QString *error = nullptr);

    static QString escapeValue(const QString &value);
    static QString unescapeValue(const QString &value);
};
