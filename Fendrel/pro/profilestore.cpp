// Project files read for a command and written back in their own encoding.
#include "profilestore.h"

#include "errortext.h"

#include <QFile>
#include <QFileInfo>

QString ProFileStore::key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

QStringList ProFileStore::read(const QString &path)
{
    const QString k = key(path);
    ProDocument &doc = m_documents[k];
    if (doc.read(path) || !QFileInfo(path).isFile())
        m_unreadable.remove(k);
    else
        m_unreadable.insert(k);
    return doc.lines();
}

void ProFileStore::use(const QString &path, const ProDocument &doc)
{
    const QString k = key(path);
    m_documents.insert(k, doc);
    m_unreadable.remove(k);
}

bool ProFileStore::write(const QString &path, const QStringList &lines, QString *error)
{
    const QString k = key(path);
    // The lines of a file that could not be read are not its content: never save them over it.
    if (m_unreadable.contains(k)) {
        if (error)
            *error = QStringLiteral("%1 was not read, so its lines are not its content").arg(path);
        return false;
    }
    const ProDocument doc = m_documents.value(k);
    if (!doc.write(path, lines, error))
        return false;
    m_documents.remove(k);
    return true;
}

QByteArray ProFileStore::codec(const QString &path) const
{
    return m_documents.value(key(path)).codec();
}

bool ProFileStore::isReadable(const QString &path, QString *why)
{
    if (!QFileInfo(path).isFile())
        return true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return true;
    *why = ErrorText::lastFailure();
    return false;
}
