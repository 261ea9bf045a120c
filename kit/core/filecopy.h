#pragma once
#include <QString>

class QTemporaryFile;

// The kit's copy of one file and its safe replacement of a file, below both the folder tree
// and the path helpers (QGlobalPath forwards to these): a new file is written beside its
// target under a temporary name and renamed over it, so the target is at every moment the
// whole old file or the whole new one.
namespace FileCopy
{
// Creates the folder and its parents; true when it exists afterwards. error, when given,
// receives the folder and why it cannot be there (a file in the way, the system's reason).
[[nodiscard]] bool makePath(const QString &path, QString *error = nullptr);
// Opens a temporary file beside target for its new content.
[[nodiscard]] bool stageFile(QTemporaryFile *staged, const QString &target,
                             QString *error = nullptr);
// Moves the finished staged file over target in one rename; a folder at target is refused.
[[nodiscard]] bool replaceFile(const QString &staged, const QString &target,
                               QString *error = nullptr);
// Copies src to dst through stageFile and replaceFile, creating dst's folder; an existing
// target is replaced only when overwrite is set. Permissions are kept.
[[nodiscard]] bool copyFile(const QString &src, const QString &dst, bool overwrite = true,
                            QString *error = nullptr);
} // namespace FileCopy
