#pragma once
#include <QString>

// A folder built under a hidden temporary name beside its final place and renamed into
// place only when complete, so a failed build never leaves a half-filled folder that looks
// finished. The temporary folder is removed when the object goes without commit().
class StagedFolder
{
public:
    explicit StagedFolder(const QString &finalPath);
    ~StagedFolder();
    StagedFolder(const StagedFolder &) = delete;
    StagedFolder &operator=(const StagedFolder &) = delete;

    [[nodiscard]] bool isValid() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    // Where to build; empty when the temporary folder could not be made.
    QString path() const { return m_path; }
    QString finalPath() const { return m_finalPath; }

    // Renames the built folder to finalPath. A folder (or link) already there is moved aside
    // first and removed only once the new one is in place; a file there is refused.
    [[nodiscard]] bool commit(QString *error = nullptr);

    // Removes the temporary folders an earlier run for finalPath left behind when it was
    // killed (".<name>.partial-XXXXXX" beside it); returns how many were removed. Only for a
    // caller that knows no other build of finalPath runs at the same time.
    static int removeLeftovers(const QString &finalPath);

private:
    QString m_finalPath;
    QString m_path;
    QString m_error;
    bool m_committed = false;
};
