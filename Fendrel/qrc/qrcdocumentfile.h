#pragma once
#include "filestamp.h"
#include "qrcfile.h"
#include "qrcfilestate.h"

#include <QByteArray>
#include <QString>

// One collection file as a tab has read it: its bytes, its stamp, the collection they hold
// and whether it may be written. Every write goes over the bytes read (QrcLineWriter), so an
// edit changes only its lines, and never over a file changed since it was read.
class QrcDocumentFile
{
public:
    // Reads path now. The stamp is taken first: a change made while reading shows as a change.
    void read(const QString &path);

    // A path that was never there is a new, empty collection the first edit writes.
    void startNew() { m_reading = QrcFileState::Reading(); }

    QString path() const { return m_path; }
    QrcFileState::State state() const { return m_reading.state; }
    QString detail() const { return m_reading.detail; }
    const QByteArray &bytes() const { return m_reading.bytes; }
    const QrcDocument &document() const { return m_reading.document; }
    FileStamp stamp() const { return m_stamp; }
    // Only a file read whole may be written.
    [[nodiscard]] bool writable() const { return m_reading.state == QrcFileState::Ok; }
    // The file on disk is no longer the one read (changed, replaced, gone or come).
    [[nodiscard]] bool changedOnDisk() const { return FileStamp::of(m_path) != m_stamp; }

    // The bytes doc gives, written over the bytes read.
    QByteArray bytesFor(const QrcDocument &doc) const;
    // Writes bytes through the safe replace; afterwards they are what was read. False with
    // error when the write fails; the file and this reading are then as they were.
    [[nodiscard]] bool write(const QByteArray &bytes, QString *error);

private:
    QString m_path;
    QrcFileState::Reading m_reading;
    FileStamp m_stamp;
};
