#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Extraction through the 7-Zip console program. The password is written to the program's
// standard input (7z asks for it there when -p is left out), so it never appears in a command
// line, a log or a message.
class Q7Zip : public QObject
{
    Q_OBJECT
public:
    explicit Q7Zip(QObject *parent = nullptr);

    // The 7z program in appDir when present, else the one on the PATH; empty when none.
    static QString find7Zip(const QString &appDir);

    void set7ZipExePath(const QString &path) { m_exe = path; }
    QString exePath() const { return m_exe; }
    void setArchiveFilePath(const QString &path) { m_archive = path; }
    QString archiveFilePath() const { return m_archive; }
    // Upper bound for one run of 7z.
    void setTimeout(int msecs) { m_timeoutMs = msecs; }

    // Entry paths of the archive as 7z lists them; false on failure (wrong password, not an
    // archive). Each of these gives its reason in error and keeps it in errorString().
    [[nodiscard]] bool listEntries(const QString &password, QStringList *entries,
                                   QString *error = nullptr);
    // Unpacks into outDir. Refuses, before writing anything, an archive with an entry that
    // would land outside outDir; afterwards refuses (and removes outDir) when a link inside
    // points outside it.
    [[nodiscard]] bool extract(const QString &outDir, const QString &password,
                               QString *error = nullptr);
    // Writes a new 7z archive at archiveFilePath() (replacing one that exists only once the new
    // one is complete) from the entries, paths relative to workDir. Links are stored as links,
    // file modes are kept. A non-empty password encrypts the data and the entry names.
    [[nodiscard]] bool create(const QString &workDir, const QStringList &entries,
                              const QString &password, QString *error = nullptr);
    QString errorString() const { return m_error; }
    // Arguments of the last run, for diagnostics; never holds the password.
    QStringList lastArguments() const { return m_lastArgs; }

    // Paths of the "Path = " records after the "----------" line of `7z l -slt` output.
    static QStringList parseSltListing(const QByteArray &output);
    // Where a link with this target text, placed in folder, leads: each part that exists is
    // followed to its real path, the rest is taken as written (as `realpath -m`). Empty for an
    // absolute text or a chain of links that leads nowhere.
    static QString resolveLinkText(const QString &folder, const QString &text);
    // A relative path without ".." components, drive letters or a leading "/".
    [[nodiscard]] static bool isSafeEntryPath(const QString &path);

private:
    [[nodiscard]] bool listInto(const QString &password, QStringList *entries);
    [[nodiscard]] bool extractInto(const QString &outDir, const QString &password);
    [[nodiscard]] bool createFrom(const QString &workDir, const QStringList &entries,
                                  const QString &password);
    // result, with m_error handed to error when it is false.
    [[nodiscard]] bool reported(bool result, QString *error) const;
    [[nodiscard]] bool run(const QStringList &args, const QString &password, QByteArray *output,
                           const QString &workDir = QString());

    QString m_exe;
    QString m_archive;
    QString m_error;
    QStringList m_lastArgs;
    int m_timeoutMs = 30 * 60 * 1000;
};
