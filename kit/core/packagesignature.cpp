#include "packagesignature.h"
#include "streamhash.h"

#include <QCryptographicHash>
#include <QFile>

#include <sodium.h>

namespace
{
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Decodes strict base64 of exactly `size` bytes; empty otherwise.
QByteArray decodeExact(const QByteArray &text, int size)
{
    const QByteArray trimmed = text.trimmed();
    const auto result =
        QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != size)
        return QByteArray();
    return result.decoded;
}

// The file's bytes without copying them: a mapping for a non-empty file.
class MappedFile
{
public:
    explicit MappedFile(const QString &path) : m_file(path) {}
    bool open(QString *error)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return setError(error, PackageSignature::tr("无法读取文件：%1").arg(m_file.fileName()));
        if (m_file.size() == 0)
            return true;
        m_data = m_file.map(0, m_file.size());
        if (!m_data)
            return setError(error, PackageSignature::tr("无法读取文件：%1").arg(m_file.fileName()));
        return true;
    }
    const unsigned char *data() const
    {
        static const unsigned char empty = 0;
        return m_data ? m_data : &empty;
    }
    unsigned long long size() const { return m_data ? (unsigned long long)m_file.size() : 0; }

private:
    QFile m_file;
    uchar *m_data = nullptr;
};
} // namespace

bool PackageSignature::sha256File(const QString &path, QString *hex, QString *error)
{
    return StreamHash::fileHex(path, StreamHash::Sha256, hex, error);
}

bool PackageSignature::generateKeyPair(QByteArray *publicKey, QByteArray *secretKey, QString *error)
{
    if (!sodiumReady())
        return setError(error, PackageSignature::tr("无法初始化签名库"));
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    if (crypto_sign_keypair(pk, sk) != 0)
        return setError(error, PackageSignature::tr("无法生成密钥"));
    *publicKey = QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toBase64();
    *secretKey = QByteArray(reinterpret_cast<const char *>(sk), sizeof sk).toBase64();
    sodium_memzero(sk, sizeof sk);
    return true;
}

// The secret key's bytes, or empty (error set) when the library cannot start or the key is
// malformed.
static QByteArray secretKeyBytes(const QByteArray &secretKey, QString *error)
{
    if (!sodiumReady()) {
        setError(error, PackageSignature::tr("无法初始化签名库"));
        return QByteArray();
    }
    const QByteArray sk = decodeExact(secretKey, crypto_sign_SECRETKEYBYTES);
    if (sk.isEmpty())
        setError(error, PackageSignature::tr("私钥格式不正确"));
    return sk;
}

bool PackageSignature::publicKeyOf(const QByteArray &secretKey, QByteArray *publicKey,
                                   QString *error)
{
    publicKey->clear();
    QByteArray sk = secretKeyBytes(secretKey, error);
    if (sk.isEmpty())
        return false;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    const int rc =
        crypto_sign_ed25519_sk_to_pk(pk, reinterpret_cast<const unsigned char *>(sk.constData()));
    sodium_memzero(sk.data(), size_t(sk.size()));
    if (rc != 0)
        return setError(error, PackageSignature::tr("私钥格式不正确"));
    *publicKey = QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toBase64();
    return true;
}

bool PackageSignature::signFile(const QString &path, const QByteArray &secretKey,
                                QByteArray *signature, QString *error)
{
    signature->clear();
    QByteArray sk = secretKeyBytes(secretKey, error);
    if (sk.isEmpty())
        return false;
    MappedFile file(path);
    if (file.open(error)) {
        unsigned char sig[crypto_sign_BYTES];
        if (crypto_sign_detached(sig, nullptr, file.data(), file.size(),
                                 reinterpret_cast<const unsigned char *>(sk.constData())) == 0)
            *signature = QByteArray(reinterpret_cast<const char *>(sig), sizeof sig).toBase64();
        else
            setError(error, PackageSignature::tr("无法签名文件：%1").arg(path));
    }
    sodium_memzero(sk.data(), size_t(sk.size()));
    return !signature->isEmpty();
}

// The public key's and the signature's bytes, or false (error set) when the library cannot
// start or either is malformed.
static bool verifierInputs(const QByteArray &publicKey, const QByteArray &signature, QByteArray *pk,
                           QByteArray *sig, QString *error)
{
    if (!sodiumReady())
        return setError(error, PackageSignature::tr("无法初始化签名库"));
    *pk = decodeExact(publicKey, crypto_sign_PUBLICKEYBYTES);
    if (pk->isEmpty())
        return setError(error, PackageSignature::tr("公钥格式不正确"));
    *sig = decodeExact(signature, crypto_sign_BYTES);
    if (sig->isEmpty())
        return setError(error, PackageSignature::tr("签名格式不正确"));
    return true;
}

bool PackageSignature::verifyFile(const QString &path, const QByteArray &signature,
                                  const QByteArray &publicKey, QString *error)
{
    QByteArray pk, sig;
    if (!verifierInputs(publicKey, signature, &pk, &sig, error))
        return false;
    MappedFile file(path);
    if (!file.open(error))
        return false;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                    file.data(), file.size(),
                                    reinterpret_cast<const unsigned char *>(pk.constData())) != 0)
        return setError(error, PackageSignature::tr("签名与文件不符"));
    return true;
}

bool PackageSignature::signData(const QByteArray &data, const QByteArray &secretKey,
                                QByteArray *signature, QString *error)
{
    signature->clear();
    QByteArray sk = secretKeyBytes(secretKey, error);
    if (sk.isEmpty())
        return false;
    unsigned char sig[crypto_sign_BYTES];
    const int rc = crypto_sign_detached(
        sig, nullptr, reinterpret_cast<const unsigned char *>(data.constData()),
        (unsigned long long)data.size(), reinterpret_cast<const unsigned char *>(sk.constData()));
    sodium_memzero(sk.data(), size_t(sk.size()));
    if (rc != 0)
        return setError(error, PackageSignature::tr("无法签名数据"));
    *signature = QByteArray(reinterpret_cast<const char *>(sig), sizeof sig).toBase64();
    return true;
}

bool PackageSignature::verifyData(const QByteArray &data, const QByteArray &signature,
                                  const QByteArray &publicKey, QString *error)
{
    QByteArray pk, sig;
    if (!verifierInputs(publicKey, signature, &pk, &sig, error))
        return false;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                    reinterpret_cast<const unsigned char *>(data.constData()),
                                    (unsigned long long)data.size(),
                                    reinterpret_cast<const unsigned char *>(pk.constData())) != 0)
        return setError(error, PackageSignature::tr("签名与数据不符"));
    return true;
}

bool PackageSignature::isPublicKey(const QByteArray &publicKey)
{
    return !decodeExact(publicKey, crypto_sign_PUBLICKEYBYTES).isEmpty();
}

bool PackageSignature::checkPackage(const QString &path, const QString &publicKey,
                                    const QString &sha256, const QString &signature, QString *error)
{
    if (publicKey.trimmed().isEmpty())
        return true;
    if (signature.trimmed().isEmpty())
        return setError(error, PackageSignature::tr("更新信息缺少签名"));
    if (!sha256.trimmed().isEmpty()) {
        QString actual;
        if (!sha256File(path, &actual, error))
            return false;
        if (actual.compare(sha256.trimmed(), Qt::CaseInsensitive) != 0)
            return setError(error, PackageSignature::tr("SHA-256 校验值不一致"));
    }
    return verifyFile(path, signature.toLatin1(), publicKey.toLatin1(), error);
}
