#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The .qrc format, apart from any widget. A well-formed file is read as XML; a damaged one
// falls back to line rules (one element per line), so it is read as far as it can be.
// write() produces one fixed layout (tabs, CR LF, UTF-8, XML entities) for a new file;
// QrcLineWriter writes an edited collection over the lines of the file it was read from.

using QrcAttributes = QList<QPair<QString, QString>>;

struct QrcFileEntry {
    QString path; // text between the tags, as written (entities decoded)
    QString alias;
    // Other attributes of <file> (compress, threshold, compression-algorithm, empty, ...)
    // in the order read; written back after the alias.
    QrcAttributes extra;
    // Line of the file it was read from (0 = first), -1 for an entry not read from a file.
    // Not part of the value: an entry moved or edited still knows where it came from.
    int line = -1;

    bool operator==(const QrcFileEntry &o) const
    {
        return path == o.path && alias == o.alias && extra == o.extra;
    }
};

struct QrcPrefixEntry {
    QString prefix;
    QString lang;
    QList<QrcFileEntry> files;
    // Lines of <qresource> and </qresource> in the file it was read from, -1 when unknown.
    int line = -1;
    int endLine = -1;

    bool operator==(const QrcPrefixEntry &o) const
    {
        return prefix == o.prefix && lang == o.lang && files == o.files;
    }
};

struct QrcDocument {
    QList<QrcPrefixEntry> prefixes;
    bool readAsXml = false; // false: the line rules were used
    // Lines (0 = first) holding merge-conflict markers, and, for the line rules, lines that
    // look like entries but gave none. Either means the reading is not the whole file.
    QList<int> conflictLines;
    QList<int> unreadLines;
    // Line of </RCC> when it stands on a line of its own, else -1.
    int rccEndLine = -1;

    bool isComplete() const { return conflictLines.isEmpty() && unreadLines.isEmpty(); }

    bool operator==(const QrcDocument &o) const { return prefixes == o.prefixes; }
};

// Why rcc refuses a collection, where it stops reading (line and column as rcc counts them).
struct QrcParseError {
    QString reason; // empty when rcc reads the file
    int line = 0;
    int column = 0;
    bool isError() const { return !reason.isEmpty(); }
};

namespace QrcFile
{

// Whole file content; UTF-8, or GBK/the local code page when the bytes are not valid UTF-8.
QrcDocument read(const QByteArray &data);
// The XML reader alone; false when the text is not well-formed XML.
[[nodiscard]] bool readXml(const QString &text, QrcDocument *doc);
// The file's bytes read the way rcc reads them: XML in its declared encoding (UTF-8 without
// one), <RCC> holding <qresource> holding <file> with text only, no other element. The line
// rules may read more than this accepts; rcc compiles only what this accepts.
QrcParseError rccParseError(const QByteArray &data);
// The tolerant line rules alone. Values are unescaped, so they read back what write() wrote.
QrcDocument readLines(const QString &text);
// Lines (0 = first) that start with a merge-conflict marker (<<<<<<<, |||||||, =======,
// >>>>>>>).
QList<int> conflictMarkerLines(const QString &text);
// Characters between the first and the second double quote; all after a lone one; else "".
QString quotedValue(const QString &token);

QByteArray write(const QrcDocument &doc);
// <qresource lang="..." prefix="..."> and <file alias="..." ...>path</file> as write() puts
// them on their lines.
QString prefixStartTag(const QrcPrefixEntry &prefix);
QString fileElement(const QrcFileEntry &file);
// XML entities for & < > " and references for CR and LF (element text).
QString escape(const QString &text);
// escape() plus a reference for tab (attribute values).
QString escapeAttribute(const QString &text);
// The five XML entities and numeric character references; anything else stays as written.
QString unescape(const QString &text);

// "prefix" or "prefix (lang)".
QString prefixDisplayText(const QString &prefix, const QString &lang);
// "path" or "path (alias)".
QString fileDisplayText(const QString &path, const QString &alias);
// A prefix entered by the user always starts with "/".
QString normalizedPrefix(const QString &text);

// ":%1/%2" with the prefix inserted unchanged and the alias, else the path.
QString resourcePath(const QString &prefix, const QString &alias, const QString &path);
// Reverse of resourcePath for one-segment prefixes: ":/img/a/b.png" gives "/img" and "a/b.png".
void splitResourcePath(const QString &resourcePath, QString *prefix, QString *file);

} // namespace QrcFile
