#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Xml
{
class XmlHandle;
}

// The change list of an upgrade archive ("DeltaInfo.xml") and its application to the
// upgraded copy of the application folder.
class DeltaUpgrade
{
public:
    struct Entry {
        QString state;    // "add", "mod", "del"; anything else is skipped
        QString isFile;   // "1" for a file, else a folder
        QString fileName; // relative to both folders, with or without a leading "/"
        // Octal permission bits for a file ("0644"); empty: as unpacked. Only the 0777 bits
        // count, so a package never makes a set-id program.
        QString mode = QString();
        // state "patch": the binary patch in the archive and the hex SHA-256 of the file it
        // applies to (the installed one) and of the result.
        QString patch = QString();
        QString from = QString();
        QString to = QString();
    };
    // The bits of an entry's mode text, or -1 when it gives none or is not octal.
    static int modeBits(const QString &mode);
    struct Report {
        int total = 0;
        int applied = 0;
        int skippedUnknown = 0;
        QStringList refused; // names that would reach outside a folder
        QStringList failed;  // copies or folders that could not be made
        // Patches whose installed file is not the one they were made against (changed by the
        // user, or another version): the package cannot build the new version from it.
        QStringList patchMismatch;
    };

    // One entry per child element of the root, in document order.
    static QList<Entry> readEntries(const Xml::XmlHandle &xml);
    // folder + fileName, with exactly one "/" between them.
    static QString joinPath(const QString &folder, const QString &fileName);
    // The joined path when fileName stays inside base: relative, without "..", not base itself,
    // and not reaching outside through a link. Empty otherwise.
    static QString resolveInside(const QString &base, const QString &fileName);
    // base + fileName when that is a symbolic link in a folder inside base (the link itself,
    // which may point anywhere); empty otherwise.
    static QString linkItself(const QString &base, const QString &fileName);
    // True when the archive's entry is a symbolic link (copied as a link, never followed).
    static bool isLinkEntry(const QString &extractDir, const QString &fileName);
    // Recreates the archive's link in the upgrade folder with the same target text:
    // 1 done, 0 failed, -1 refused (its folder or its target lies outside).
    static int placeLink(const QString &extractDir, const QString &upgradeDir,
                         const QString &fileName);
    // Applies a "patch" entry to the file in the upgrade folder: 1 done, 0 failed, -1 refused
    // (a path outside), -2 the file there is not the one the patch was made against.
    static int applyPatch(const Entry &entry, const QString &extractDir, const QString &upgradeDir);
    // Applies the entries in order; progress gets j * 100 / n before entry j.
    static Report apply(const QList<Entry> &entries, const QString &extractDir,
                        const QString &upgradeDir,
                        const std::function<void(int)> &progress = nullptr);
};
