#include "binarypatch.h"

#include <QFile>
#include <QSaveFile>

#include <zstd.h>

#include <memory>

namespace
{
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The zstd window must reach back over the whole old file: log2 of the larger size.
int windowLogFor(qint64 size)
{
    int log = 20;
    while (log < 31 && (qint64(1) << log) < size)
        ++log;
    return log;
}

// A file's bytes without copying them; an empty file is no mapping.
class Mapped
{
public:
    explicit Mapped(const QString &path) : m_file(path) {}
    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        if (m_file.size() == 0)
            return true;
        m_data = m_file.map(0, m_file.size());
        return m_data != nullptr;
    }
    const void *data() const { return m_data ? static_cast<const void *>(m_data) : ""; }
    size_t size() const { return m_data ? size_t(m_file.size()) : 0; }
    qint64 fileSize() const { return m_file.size(); }

private:
    QFile m_file;
    uchar *m_data = nullptr;
};

struct CCtxFree {
    void operator()(ZSTD_CCtx *c) const { ZSTD_freeCCtx(c); }
};
struct DCtxFree {
    void operator()(ZSTD_DCtx *d) const { ZSTD_freeDCtx(d); }
};
} // namespace

qint64 BinaryPatch::maxFileSize()
{
    return qint64(1) << 31;
}

bool BinaryPatch::create(const QString &oldFile, const QString &newFile, const QString &patchFile,
                         int level, QString *error)
{
    Mapped oldData(oldFile), newData(newFile);
    if (!oldData.open())
        return fail(error, tr("无法读取文件：%1").arg(oldFile));
    if (!newData.open())
        return fail(error, tr("无法读取文件：%1").arg(newFile));
    if (oldData.fileSize() > maxFileSize() || newData.fileSize() > maxFileSize())
        return fail(error, tr("文件过大，无法生成补丁：%1").arg(newFile));
    std::unique_ptr<ZSTD_CCtx, CCtxFree> cctx(ZSTD_createCCtx());
    const int windowLog = windowLogFor(qMax(oldData.fileSize(), newData.fileSize()));
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, level);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_windowLog, windowLog);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_enableLongDistanceMatching, 1);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_contentSizeFlag, 1);
    if (ZSTD_isError(ZSTD_CCtx_refPrefix(cctx.get(), oldData.data(), oldData.size())))
        return fail(error, tr("无法生成补丁：%1").arg(newFile));
    // One call over the whole mapped file: zstd keeps no copy of its input. The output buffer
    // is only touched as far as the patch reaches.
    const size_t bound = ZSTD_compressBound(newData.size());
    std::unique_ptr<char[]> out(new char[bound]);
    const size_t written =
        ZSTD_compress2(cctx.get(), out.get(), bound, newData.data(), newData.size());
    if (ZSTD_isError(written))
        return fail(error, tr("无法生成补丁：%1（%2）")
                               .arg(newFile, QString::fromLatin1(ZSTD_getErrorName(written))));
    QSaveFile save(patchFile);
    if (!save.open(QIODevice::WriteOnly) ||
        save.write(out.get(), qint64(written)) != qint64(written) || !save.commit())
        return fail(error, tr("无法写入文件：%1").arg(patchFile));
    return true;
}

bool BinaryPatch::apply(const QString &oldFile, const QString &patchFile, const QString &outFile,
                        QString *error)
{
    Mapped oldData(oldFile);
    if (!oldData.open())
        return fail(error, tr("无法读取文件：%1").arg(oldFile));
    QFile patch(patchFile);
    if (!patch.open(QIODevice::ReadOnly))
        return fail(error, tr("无法读取文件：%1").arg(patchFile));
    QFile out(outFile);
    if (out.exists() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(error, tr("无法写入文件：%1").arg(outFile));
    auto broken = [&]() {
        out.close();
        (void)out.remove(); // the new file this made; the caller's own clean-up follows
        return fail(error, tr("补丁无法应用：%1").arg(patchFile));
    };
    std::unique_ptr<ZSTD_DCtx, DCtxFree> dctx(ZSTD_createDCtx());
    ZSTD_DCtx_setParameter(dctx.get(), ZSTD_d_windowLogMax, 31);
    if (ZSTD_isError(ZSTD_DCtx_refPrefix(dctx.get(), oldData.data(), oldData.size())))
        return broken();
    QByteArray inBuf(int(ZSTD_DStreamInSize()), Qt::Uninitialized);
    QByteArray outBuf(int(ZSTD_DStreamOutSize()), Qt::Uninitialized);
    size_t last = 1;
    for (;;) {
        const qint64 got = patch.read(inBuf.data(), inBuf.size());
        if (got < 0)
            return broken();
        if (got == 0)
            break;
        ZSTD_inBuffer in{inBuf.constData(), size_t(got), 0};
        while (in.pos < in.size) {
            ZSTD_outBuffer o{outBuf.data(), size_t(outBuf.size()), 0};
            last = ZSTD_decompressStream(dctx.get(), &o, &in);
            if (ZSTD_isError(last))
                return broken();
            if (out.write(outBuf.constData(), qint64(o.pos)) != qint64(o.pos)) {
                out.close();
                (void)out.remove(); // the new file this made; the caller's own clean-up follows
                return fail(error, tr("无法写入文件：%1").arg(outFile));
            }
        }
    }
    // A frame that ended early, or bytes after it, is no patch of ours.
    if (last != 0)
        return broken();
    if (!out.flush()) {
        out.close();
        (void)out.remove(); // the new file this made; the caller's own clean-up follows
        return fail(error, tr("无法写入文件：%1").arg(outFile));
    }
    out.close();
    return true;
}
