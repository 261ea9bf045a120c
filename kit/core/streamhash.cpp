#include "streamhash.h"

#include "errortext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>

namespace
{
const EVP_MD *digestOf(StreamHash::Algorithm algorithm)
{
    return algorithm == StreamHash::Md5 ? EVP_md5() : EVP_sha256();
}
} // namespace

StreamHash::StreamHash(Algorithm algorithm) : m_algorithm(algorithm), m_ctx(EVP_MD_CTX_new())
{
    reset();
}

StreamHash::~StreamHash()
{
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX *>(m_ctx));
}

void StreamHash::reset()
{
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX *>(m_ctx), digestOf(m_algorithm), nullptr);
}

void StreamHash::addData(const char *data, qint64 size)
{
    if (size > 0)
        EVP_DigestUpdate(static_cast<EVP_MD_CTX *>(m_ctx), data, size_t(size));
}

QByteArray StreamHash::result()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX *>(m_ctx), digest, &length);
    reset();
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

bool StreamHash::fileHex(const QString &path, Algorithm algorithm, QString *hex, QString *error)
{
    hex->clear();
    const auto unreadable = [&]() {
        if (error)
            *error = QCoreApplication::translate("StreamHash", "无法读取文件：%1（%2）")
                         .arg(QDir::toNativeSeparators(path), ErrorText::lastFailure());
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return unreadable();
    StreamHash hash(algorithm);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return unreadable();
        if (got == 0)
            break;
        hash.addData(block.constData(), got);
    }
    *hex = QString::fromLatin1(hash.result().toHex());
    return true;
}
