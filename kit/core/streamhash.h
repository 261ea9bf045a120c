#pragma once
#include <QByteArray>
#include <QString>

// A digest fed piece by piece as data streams past (a download, a file read in blocks), by
// libcrypto, which uses the processor's SHA instructions where there are any.
class StreamHash
{
public:
    enum Algorithm { Sha256, Md5 };
    explicit StreamHash(Algorithm algorithm);
    ~StreamHash();
    StreamHash(const StreamHash &) = delete;
    StreamHash &operator=(const StreamHash &) = delete;

    void reset();
    void addData(const char *data, qint64 size);
    void addData(const QByteArray &data) { addData(data.constData(), data.size()); }
    // The raw digest of everything added since the last reset; the hash is reset after it.
    QByteArray result();

    // Hex digest (lower case) of the whole file, read in blocks, into *hex; false (hex emptied,
    // error set) when it cannot be read.
    [[nodiscard]] static bool fileHex(const QString &path, Algorithm algorithm, QString *hex,
                                      QString *error = nullptr);

private:
    Algorithm m_algorithm;
    void *m_ctx = nullptr;
};
