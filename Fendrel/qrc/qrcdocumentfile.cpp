// One collection file as a tab has read it, and writing it over the bytes read.
#include "qrcdocumentfile.h"
#include "filehelper.h"
#include "qrclinewriter.h"

void QrcDocumentFile::read(const QString &path)
{
    m_path = path;
    m_stamp = FileStamp::of(path);
    m_reading = QrcFileState::read(path);
}

QByteArray QrcDocumentFile::bytesFor(const QrcDocument &doc) const
{
    return QrcLineWriter::write(m_reading.bytes, doc);
}

bool QrcDocumentFile::write(const QByteArray &bytes, QString *error)
{
    if (!FileHelper::writeFileData(m_path, bytes, error))
        return false;
    m_stamp = FileStamp::of(m_path);
    m_reading = QrcFileState::readBytes(bytes);
    return true;
}
