#pragma once
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class QElapsedTimer;

// Key/value store shared by every program of the kit. The values live in one INI file in the
// kit's configuration folder (user-only permissions); each write takes a lock file, re-reads
// the file and writes it back, so writers in several processes never lose each other's keys.
class QSystemData
{
public:
    using Params = QVector<QPair<QString, QVariant>>;

    static QSystemData *instance();

    // Writes the value through to the shared file at once, so other processes see it.
    // persist=true also flushes the file to disk before returning (fsync). A failed write is
    // tried again; false (with error set) only when it still fails.
    [[nodiscard]] bool setSysParam(const QString &key, const QVariant &value, bool persist = true,
                                   QString *error = nullptr);
    // Many keys under one lock and one write; values already stored are skipped, and when
    // nothing changes the file is not written at all.
    [[nodiscard]] bool setSysParams(const Params &values, bool persist = true,
                                    QString *error = nullptr);
    QVariant getSysParam(const QString &key, const QVariant &defaultValue = QVariant()) const;

    QString storeFile() const;

    // Removes lockPath when no live process owns it: nobody holds it (every QLockFile owner
    // keeps an flock on its file) and it names no owner that still runs (empty, unreadable,
    // or a process that is gone). true when the file is gone afterwards.
    [[nodiscard]] static bool removeStaleLock(const QString &lockPath);

private:
    QSystemData() = default;
    [[nodiscard]] bool writeOnce(const Params &values, bool persist, QElapsedTimer &clock,
                                 QString *error);
};
