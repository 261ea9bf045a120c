#pragma once
#include <QString>
#include <QVariant>

// Key/value store shared by every program of the kit. The values live in one INI file in the
// kit's configuration folder (user-only permissions); each write takes a lock file, re-reads
// the file and writes it back, so writers in several processes never lose each other's keys.
class QSystemData
{
public:
    static QSystemData *instance();

    // Writes the value through to the shared file at once, so other processes see it.
    // persist=true also flushes the file to disk before returning (fsync).
    bool setSysParam(const QString &key, const QVariant &value, bool persist = true);
    QVariant getSysParam(const QString &key, const QVariant &defaultValue = QVariant()) const;

    QString storeFile() const;

private:
    QSystemData() = default;
};
