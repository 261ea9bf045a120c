#pragma once
#include "prodocument.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Project files as the commands read and write them: each file is written back in the
// encoding it was read in, and one that exists but could not be read is never written from
// the lines its read gave.
class ProFileStore
{
public:
    // Lines of the file; remembers its encoding for the next write of that path.
    QStringList read(const QString &path);
    // Takes doc as what path holds, read by its owner a moment ago, instead of reading it again.
    void use(const QString &path, const ProDocument &doc);
    // False when the last read of path failed on an existing file, or the write failed
    // (error, when given, tells why). A file never read here is written as UTF-8.
    [[nodiscard]] bool write(const QString &path, const QStringList &lines,
                             QString *error = nullptr);
    // Encoding the next write of path uses.
    QByteArray codec(const QString &path) const;
    // False (with the reason) for a file that exists but cannot be read; a folder in place
    // of the file counts as readable, and is left to the write, which reports it.
    static bool isReadable(const QString &path, QString *why);

private:
    static QString key(const QString &path);

    QHash<QString, ProDocument> m_documents;
    QSet<QString> m_unreadable;
};
