#include "filehelper.h"
#include "errortext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <cerrno>

bool FileHelper::isValidUtf8(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    codec->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

QString FileHelper::utf8Text(const QByteArray &bytes)
{
    // Not QString::fromUtf8(QByteArray): it stops at the first NUL and drops a leading
    // byte-order mark, and both are data to a file that is written back.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
}

QString FileHelper::decodeText(const QByteArray &bytes, QByteArray *codecName)
{
    if (isValidUtf8(bytes)) {
        if (codecName)
            *codecName = "UTF-8";
        QString text = utf8Text(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    if (!codec)
        codec = QTextCodec::codecForLocale();
    if (codecName)
        *codecName = codec->name();
    return codec->toUnicode(bytes.constData(), bytes.size());
}

QByteArray FileHelper::encodeText(const QString &text, const QByteArray &codecName)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName.isEmpty() ? "UTF-8" : codecName);
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    return codec->fromUnicode(text);
}

QString FileHelper::readFileDataText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return decodeText(file.readAll());
}

QStringList FileHelper::splitLinesKeepEnds(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            lines << text.mid(start, i - start + 1);
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QStringList FileHelper::readFileTextList(const QString &path)
{
    return splitLinesKeepEnds(readFileDataText(path));
}

bool FileHelper::writeFileData(const QString &path, const QByteArray &data, QString *error)
{
    // Reasons in the kit's words (QSaveFile's are English); errno is taken right after the
    // call that failed.
    auto fail = [error](int err) {
        if (error)
            *error = ErrorText::fromErrno(err);
        return false;
    };
    QSaveFile file(path);
    // Unbuffered: a short write (disk full, file size limit) shows in write()'s result;
    // through the buffer a partial flush can still end in a "successful" commit.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QFileInfo(path).isDir() ? EISDIR : errno);
    errno = 0;
    if (file.write(data) != data.size()) {
        const int err = errno;
        file.cancelWriting();
        return fail(err);
    }
    errno = 0;
    if (!file.commit())
        return fail(errno);
    return true;
}
