#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// A text file read as a line list and written back in the encoding it was read in. Lines
// that come back unchanged are written with their original bytes, so nothing a rule did
// not touch changes, even bytes that do not decode cleanly.
class ProDocument
{
public:
    [[nodiscard]] bool read(const QString &path);
    // Decodes bytes already in memory (UTF-8 when valid, else GBK).
    void setData(const QByteArray &bytes);
    const QStringList &lines() const { return m_lines; }
    QByteArray codec() const { return m_codec; }
    // "\r\n" when most lines of the file end so, else "\n"; new lines get the same.
    QByteArray lineEnding() const { return m_eol; }
    [[nodiscard]] bool exists() const { return m_exists; }

    // Bytes for lines, with the file's line ending added where a line has no terminator
    // (and used inside a new line that holds several).
    QByteArray encode(const QStringList &lines) const;
    [[nodiscard]] bool write(const QString &path, const QStringList &lines,
                             QString *error = nullptr) const;

private:
    QStringList m_lines;
    QByteArray m_codec = "UTF-8";
    QByteArray m_bom;
    QByteArray m_eol = "\n";
    // Original bytes of lines that do not round-trip, keyed by the line's string data:
    // a line a rule left alone is still the very same shared string.
    QHash<const QChar *, QByteArray> m_rawLines;
    bool m_exists = false;
};
