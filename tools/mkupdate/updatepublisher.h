#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Publishing one version of an application for the updater: the upgrade archive with its
// "DeltaInfo.xml", the portable archive and the metadata document (docs/update-metadata.md).
class UpdatePublisher
{
public:
    // One entry of an application folder, keyed by its path relative to the folder.
    struct Node {
        enum Kind { File, Folder, Link };
        Kind kind = File;
        QString linkTarget; // the link's text, for Link
        QByteArray digest;  // SHA-256 of the content, for File
        quint32 mode = 0;   // permission bits, for File
        bool operator==(const Node &o) const
        {
            return kind == o.kind && linkTarget == o.linkTarget && digest == o.digest &&
                   mode == o.mode;
        }
        bool operator!=(const Node &o) const { return !(*this == o); }
    };
    using Tree = QMap<QString, Node>;

    // One element of "DeltaInfo.xml".
    struct DeltaItem {
        QString state; // "add", "mod" or "del"
        bool isFile = true;
        QString fileName; // relative, with a leading "/"
        // The file's permission bits (0777), written out so that an unpacker's umask cannot
        // change them; 0 for folders, links and deletions.
        quint32 mode = 0;
        // state "patch": the binary patch in the archive, and the hex SHA-256 of the file it
        // applies to and of the result.
        QString patch = QString();
        QString fromSha256 = QString();
        QString toSha256 = QString();
        bool operator==(const DeltaItem &o) const
        {
            return state == o.state && isFile == o.isFile && fileName == o.fileName;
        }
    };

    struct Options {
        QString oldDir; // empty for a first version (portable archive only)
        QString newDir;
        QString version;
        QString urlBase;
        QString outDir;
        QString metadataFile; // existing document to extend; empty for a new one
        QString passwordFile;
        QString keyFile;
        QString featuresFile;
        QString releaseDate;  // empty: today
        QString appName;      // the application the document is for; empty: --new's folder name
        QDateTime published;  // invalid: now
        QDateTime expires;    // invalid: the document does not expire
        bool patches = true;  // binary patches for changed files where they are smaller
        bool portable = true; // also write the portable archive
    };
    struct Result {
        QString upgradeArchive;
        QString portableArchive;
        QString metadataFile;
        QString signatureFile; // the metadata's detached signature, when signed
        QList<DeltaItem> delta;
        QString publicKey; // of the signing key, when one was used
    };

    // Every entry under root, links not followed. Refuses a link whose target is absolute or
    // leaves root, and anything that is not a file, folder or link.
    [[nodiscard]] static bool scanTree(const QString &root, Tree *tree, QString *error);
    // The changes that turn oldTree into newTree, in the order they are to be applied:
    // deletions, new folders, then new and changed files and links.
    static QList<DeltaItem> computeDelta(const Tree &oldTree, const Tree &newTree);
    static QByteArray deltaXml(const QList<DeltaItem> &items);
    // The change list's name in the archive: "DeltaInfo.xml", or "DeltaInfo.v2.xml" when it
    // holds patches, so that an updater that knows no patches finds no list and stops cleanly
    // instead of skipping them.
    static QString deltaFileName(const QList<DeltaItem> &items);
    // Folder of the archive that holds the patches.
    static QString patchFolder() { return QStringLiteral(".deltapatches"); }
    // Files smaller than this are always carried whole.
    static constexpr qint64 MinPatchSize = 64 * 1024;
    // Where a link with this text, placed at linkPath (relative to the tree), leads: a
    // relative path inside the tree, or empty when it leaves it or is absolute.
    static QString linkLandsAt(const QString &linkPath, const QString &target);

    // url base + "/" + the percent-encoded file name.
    static QString packageUrl(const QString &urlBase, const QString &fileName);
    // Adds the version entry to the document (an empty body starts a new one). Refuses a
    // document the updater cannot read, a version already listed, or one not newer than
    // every listed version.
    [[nodiscard]] static bool addVersion(const QByteArray &document, const QJsonObject &entry,
                                         QByteArray *out, QString *error);
    // Sets the document's own members: the application it is for, when it is published and
    // when it expires (none when invalid). Refuses a document for another application, or one
    // whose published time is not older than the new one.
    [[nodiscard]] static bool stampDocument(const QByteArray &document, const QString &appName,
                                            const QDateTime &published, const QDateTime &expires,
                                            QByteArray *out, QString *error);
    // The first line of the file (without its line end); refuses an empty one.
    [[nodiscard]] static bool readPassword(const QString &path, QString *password, QString *error);
    // Non-empty lines of a UTF-8 text file, without their line ends.
    [[nodiscard]] static bool readFeatures(const QString &path, QStringList *lines, QString *error);

    [[nodiscard]] static bool publish(const Options &options, Result *result, QString *error);
    // Writes a new secret key (never over an existing file, mode 0600) and gives the public key.
    [[nodiscard]] static bool generateKey(const QString &secretFile, QByteArray *publicKey,
                                          QString *error);
    // The base64 secret key held in the file.
    [[nodiscard]] static bool readSecretKey(const QString &path, QByteArray *secretKey,
                                            QString *error);
};
