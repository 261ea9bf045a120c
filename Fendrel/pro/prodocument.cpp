#include "prodocument.h"

#include "filehelper.h"

#include <QFile>
#include <QTextCodec>

bool ProDocument::read(const QString &path)
{
    QFile file(path);
    m_exists = file.open(QIODevice::ReadOnly);
    setData(m_exists ? file.readAll() : QByteArray());
    return m_exists;
}

static QByteArray dominantLineEnding(const QByteArray &bytes)
{
    int crlf = 0;
    int lf = 0;
    for (int i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
        if (i > 0 && bytes.at(i - 1) == '\r')
            ++crlf;
        else
            ++lf;
    }
    return crlf > lf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

void ProDocument::setData(const QByteArray &bytesIn)
{
    m_eol = dominantLineEnding(bytesIn);
    m_lines.clear();
    m_rawLines.clear();
    m_bom.clear();
    QByteArray bytes = bytesIn;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_bom = bytes.left(3);
        bytes.remove(0, 3);
    }
    m_codec.clear();
    if (FileHelper::isValidUtf8(bytes)) {
        // Valid UTF-8 always encodes back to the same bytes. Decoded here rather than by
        // decodeText, which would drop a second byte-order mark (it belongs to the first line).
        m_codec = "UTF-8";
        m_lines = FileHelper::splitLinesKeepEnds(FileHelper::utf8Text(bytes));
        return;
    }
    // Not UTF-8: GBK, as decodeText reads it.
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    if (!codec)
        codec = QTextCodec::codecForLocale();
    m_codec = codec->name();
    // Decode line by line: "\n" never occurs inside a GBK multi-byte character.
    int start = 0;
    const int n = bytes.size();
    while (start < n) {
        int end = bytes.indexOf('\n', start);
        end = end < 0 ? n : end + 1;
        const QByteArray raw = bytes.mid(start, end - start);
        QString text = codec->toUnicode(raw.constData(), raw.size());
        if (codec->fromUnicode(text) != raw) {
            if (text.isEmpty())
                text = QString(QChar::ReplacementCharacter);
            m_lines << text;
            m_rawLines.insert(m_lines.last().constData(), raw);
        } else {
            m_lines << text;
        }
        start = end;
    }
}

QByteArray ProDocument::encode(const QStringList &lines) const
{
    QTextCodec *codec = QTextCodec::codecForName(m_codec);
    const bool utf8 = !codec || m_codec == "UTF-8";
    QByteArray out = m_bom;
    for (const QString &line : lines) {
        const bool ended = line.endsWith(QLatin1Char('\n'));
        auto raw = m_rawLines.constFind(line.constData());
        if (raw != m_rawLines.constEnd()) {
            out += raw.value();
            if (!ended && !raw.value().endsWith('\n'))
                out += m_eol;
            continue;
        }
        QByteArray bytes = utf8 ? line.toUtf8() : codec->fromUnicode(line);
        if (!ended) {
            // A line a rule made: its inner breaks and its end take the file's ending.
            if (m_eol != "\n" && bytes.contains('\n')) {
                bytes.replace("\r\n", "\n");
                bytes.replace("\n", m_eol);
            }
            bytes += m_eol;
        }
        out += bytes;
    }
    return out;
}

bool ProDocument::write(const QString &path, const QStringList &lines, QString *error) const
{
    return FileHelper::writeFileData(path, encode(lines), error);
}
