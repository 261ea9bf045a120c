#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Reads the update metadata document (JSON, see docs/update-metadata.md) into one record per
// version.
class UpdateInfoHelper : public QObject
{
    Q_OBJECT
public:
    // Outcome of an update check.
    enum CheckResult {
        UnknownError = 0,   // metadata not fetched or parsed, or no version listed
        NoNetwork = 1,      // host of the metadata address does not resolve
        ParamError = 2,     // address or installed version empty
        NewVersion = 4,     // a newer version exists and is not ignored
        IgnoredVersion = 5, // a newer version exists and is the ignored one
        LatestVersion = 6   // nothing newer (or a newer one without any package)
    };
    enum PackageType {
        NoPackage = 0,
        UpgradePackage = 1,
        PortablePackage = 2,
        InstallerPackage = 3
    };

    // One version of the metadata; the first fifteen members keep this order. The digests and
    // signatures after them are optional (checked when the publisher's key is set).
    struct STUpdateInfo {
        QString version;
        QString packagePassword; // password of the upgrade archive; never shown
        QString releaseDate;     // already formatted text
        QString title;
        QString notes;
        QStringList features; // what is new in this version, one line each
        QString upgradeSize;
        QString upgradeUrl;
        QString upgradeMd5;
        QString portableSize; // non-empty when a portable package exists
        QString portableUrl;
        QString portableMd5;
        QString installerSize; // non-empty when an installer package exists
        QString installerUrl;
        QString installerMd5;
        QString upgradeSha256;    // hex
        QString upgradeSignature; // base64 ed25519 signature of the file
        QString portableSha256;
        QString portableSignature;
        QString installerSha256;
        QString installerSignature;
        // Exact byte lengths of the files; -1 when the document does not give them.
        qint64 upgradeLength = -1;
        qint64 portableLength = -1;
        qint64 installerLength = -1;
        // The version the upgrade archive applies to; empty when the document does not say.
        QString upgradeFrom;
    };

    // Bodies above this are refused by the parser (and by the network fetch).
    static constexpr qint64 MaxDocumentSize = 4 * 1024 * 1024;

    explicit UpdateInfoHelper(QObject *parent = nullptr);

    // Replaces the map with the versions of body; false (map emptied, errorString() set) for
    // anything that is not a well-formed document.
    [[nodiscard]] bool parsetJson(const QByteArray &body);
    QMap<QString, STUpdateInfo> getInfoMap() const { return m_map; }
    // The listed versions, oldest first by their numeric segments.
    QStringList versions() const;
    // Newest listed version; empty when none.
    QString latestVersion() const;
    QString errorString() const { return m_error; }
    // The document's own members: the application it is for, when it was published and when
    // it stops being valid; empty or invalid when it does not give them.
    QString appName() const { return m_appName; }
    QDateTime published() const { return m_published; }
    QDateTime expires() const { return m_expires; }

private:
    QMap<QString, STUpdateInfo> m_map;
    QString m_appName;
    QDateTime m_published;
    QDateTime m_expires;
    QString m_error;
};
