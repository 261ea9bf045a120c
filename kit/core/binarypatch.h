#pragma once
#include <QCoreApplication>
#include <QString>

// Binary patches between two versions of a file: the new file compressed by zstd with the old
// one as its prefix and long-distance matching (what `zstd --patch-from --long` writes), so a
// patch holds only what changed. A patch is a plain zstd frame with its content size and
// checksum; applying it needs the very old file it was made against.
class BinaryPatch
{
    Q_DECLARE_TR_FUNCTIONS(BinaryPatch)
public:
    // Writes the patch that turns oldFile into newFile to patchFile (replaced through a save
    // file). Both files are mapped, never read into memory; false with error on failure.
    [[nodiscard]] static bool create(const QString &oldFile, const QString &newFile,
                                     const QString &patchFile, int level = 3,
                                     QString *error = nullptr);
    // Writes the result of patchFile applied to oldFile to outFile (a new file), streamed;
    // false with error when the patch is damaged or was made against another file.
    [[nodiscard]] static bool apply(const QString &oldFile, const QString &patchFile,
                                    const QString &outFile, QString *error = nullptr);
    // Files larger than this are not patched (the window would not hold them).
    static qint64 maxFileSize();
};
