#include "filehelper.h"
#include "errortext.h"
#include "posixfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

bool FileHelper::readFileDataText(const QString &path, QString *text, QString *error)
{
    text->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = ErrorText::tr("无法读取文件：%1（%2）")
                         .arg(QDir::toNativeSeparators(path), ErrorText::lastFailure());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = ErrorText::tr("无法读取文件：%1（%2）")
                         .arg(QDir::toNativeSeparators(path), ErrorText::lastFailure());
        return false;
    }
    *text = decodeText(bytes);
    return true;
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

bool FileHelper::readFileTextList(const QString &path, QStringList *lines, QString *error)
{
    QString text;
    const bool read = readFileDataText(path, &text, error);
    *lines = splitLinesKeepEnds(text);
    return read;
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

bool FileHelper::replaceOwnFile(const QString &path, const QByteArray &data, uint mode,
                                QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    const QString name = info.fileName();
    const PosixFiles::Folder folder = PosixFiles::Folder::open(info.absolutePath());
    if (!folder.isValid())
        return fail(ErrorText::lastFailure());
    const PosixFiles::Kind kind = folder.entryStatus(name).kind;
    if (kind == PosixFiles::Kind::Link)
        return fail(ErrorText::tr("那里是一个链接，不会写入它指向的文件"));
    if (kind == PosixFiles::Kind::Folder)
        return fail(ErrorText::fromErrno(EISDIR));
    if (kind == PosixFiles::Kind::Other)
        return fail(ErrorText::tr("那里不是普通文件"));
    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temp = QStringLiteral(".%1.new-%2")
                   .arg(name)
                   .arg(QRandomGenerator::global()->generate(), 0, 36);
        fd = folder.createFile(temp, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(ErrorText::lastFailure());
    bool ok = PosixFiles::writeDescriptor(fd, data) && PosixFiles::syncDescriptor(fd);
    int err = errno;
    if (!PosixFiles::closeWritten(fd) && ok) {
        ok = false;
        err = errno;
    }
    // rename() replaces whatever took the name meanwhile, a link too, without following it.
    if (ok && !folder.rename(temp, name)) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // Already failing: the temporary file goes if it can; its name is ours alone.
        (void)folder.removeFile(temp);
        return fail(ErrorText::fromErrno(err));
    }
    return true;
}
