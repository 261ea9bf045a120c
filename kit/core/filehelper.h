#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Reading and the one safe way of writing a user's file.
class FileHelper
{
public:
    // Whole text of a file (UTF-8 when valid, else GBK or the local 8-bit code page) into
    // *text; false (text emptied, error set) when it cannot be read.
    [[nodiscard]] static bool readFileDataText(const QString &path, QString *text,
                                               QString *error = nullptr);
    // Lines of a text file, each keeping its own terminator ("\n", "\r\n" or none on the last);
    // false (lines emptied, error set) when it cannot be read.
    [[nodiscard]] static bool readFileTextList(const QString &path, QStringList *lines,
                                               QString *error = nullptr);
    static QStringList splitLinesKeepEnds(const QString &text);

    // Decodes all bytes (a NUL is data) as UTF-8 when they are valid UTF-8, else as GBK
    // (falling back to the local code page); one leading byte-order mark is dropped.
    // codecName receives the codec used.
    static QString decodeText(const QByteArray &bytes, QByteArray *codecName = nullptr);
    // Every byte as UTF-8: a NUL and a leading byte-order mark are kept as characters.
    static QString utf8Text(const QByteArray &bytes);
    static QByteArray encodeText(const QString &text, const QByteArray &codecName);
    [[nodiscard]] static bool isValidUtf8(const QByteArray &bytes);

    // Writes through QSaveFile: the old file stays as it was unless the whole write and
    // the commit succeed.
    [[nodiscard]] static bool writeFileData(const QString &path, const QByteArray &data,
                                            QString *error = nullptr);
    // For a file this program owns at a name others can reach (a record, a launcher): written
    // under a temporary name beside path and renamed over it, so nothing is ever written
    // through a link. A link, folder or special file standing at path is refused and left as
    // it is. The umask applies to mode.
    [[nodiscard]] static bool replaceOwnFile(const QString &path, const QByteArray &data,
                                             uint mode = 0666, QString *error = nullptr);
};
