#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Digests and ed25519 signatures of update packages (libsodium). Keys and signatures travel
// as base64 text; a signature covers the whole file.
class PackageSignature
{
    Q_DECLARE_TR_FUNCTIONS(PackageSignature)
public:
    // Hex SHA-256 of the file (lower case) into *hex; false (error set) when it cannot be read.
    [[nodiscard]] static bool sha256File(const QString &path, QString *hex,
                                         QString *error = nullptr);

    // A new key pair, both base64 (32-byte public key, 64-byte secret key).
    [[nodiscard]] static bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey,
                                              QString *error = nullptr);
    // The public key (base64) that belongs to a base64 secret key; false when the text is not
    // one.
    [[nodiscard]] static bool publicKeyOf(const QByteArray &secretKey, QByteArray *publicKey,
                                          QString *error = nullptr);
    // Base64 detached signature of the file into *signature (emptied on failure).
    [[nodiscard]] static bool signFile(const QString &path, const QByteArray &secretKey,
                                       QByteArray *signature, QString *error = nullptr);
    // Base64 detached signature of data (a metadata document, signed byte for byte).
    [[nodiscard]] static bool signData(const QByteArray &data, const QByteArray &secretKey,
                                       QByteArray *signature, QString *error = nullptr);
    // True when signature (base64) is a valid signature of data by publicKey (base64).
    [[nodiscard]] static bool verifyData(const QByteArray &data, const QByteArray &signature,
                                         const QByteArray &publicKey, QString *error = nullptr);
    // True when publicKey is base64 of a 32-byte ed25519 public key.
    [[nodiscard]] static bool isPublicKey(const QByteArray &publicKey);
    // True when signature (base64) is a valid signature of the file by publicKey (base64).
    [[nodiscard]] static bool verifyFile(const QString &path, const QByteArray &signature,
                                         const QByteArray &publicKey, QString *error = nullptr);

    // The rule for a downloaded package: without a key nothing is checked here (the caller
    // checks MD5); with one, the signature must be present and valid, and the SHA-256 must
    // match when the metadata gives one.
    [[nodiscard]] static bool checkPackage(const QString &path, const QString &publicKey,
                                           const QString &sha256, const QString &signature,
                                           QString *error = nullptr);
};
