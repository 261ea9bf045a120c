// The .qrc readers and the writer: whatever a reader makes of a file, the writer's text reads
// back to the same collection with that reader, and the XML reader agrees with the line
// rules on every text the writer makes without a character XML forbids.
#include "filehelper.h"
#include "fuzzcheck.h"
#include "qrcfile.h"

namespace
{

QString dump(const QrcDocument &doc)
{
    QString out;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        out += QStringLiteral("[%1|%2]").arg(FuzzCheck::show(p.prefix), FuzzCheck::show(p.lang));
        for (const QrcFileEntry &f : p.files) {
            out += QStringLiteral(" <%1|%2").arg(FuzzCheck::show(f.path), FuzzCheck::show(f.alias));
            for (const auto &a : f.extra)
                out += QStringLiteral(" %1=%2").arg(FuzzCheck::show(a.first),
                                                    FuzzCheck::show(a.second));
            out += QLatin1Char('>');
        }
        out += QLatin1Char(' ');
    }
    return out;
}

// What reading the written form of doc gives: an empty collection is written as one empty
// root section.
QrcDocument expectedBack(const QrcDocument &doc)
{
    if (!doc.prefixes.isEmpty())
        return doc;
    QrcDocument root;
    root.prefixes.append(QrcPrefixEntry{QStringLiteral("/"), QString(), {}});
    return root;
}

QString why(const QrcDocument &want, const QrcDocument &got)
{
    return QStringLiteral("want %1\n  got  %2").arg(dump(want), dump(got));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    // Whichever reader takes the file.
    const QrcDocument doc = QrcFile::read(bytes);
    const QByteArray written = QrcFile::write(doc);
    const QrcDocument back = QrcFile::read(written);
    FUZZ_CHECK(back == expectedBack(doc), why(expectedBack(doc), back));
    // A second save changes nothing.
    FUZZ_CHECK(QrcFile::write(back) == written, QString::fromUtf8(written));

    // The line rules alone, as used after a character XML forbids.
    const QrcDocument lines = QrcFile::readLines(FileHelper::decodeText(bytes));
    const QByteArray linesWritten = QrcFile::write(lines);
    const QrcDocument linesBack = QrcFile::readLines(FileHelper::decodeText(linesWritten));
    FUZZ_CHECK(linesBack == expectedBack(lines), why(expectedBack(lines), linesBack));
    // ... and the XML reader on the same text, when it is well-formed.
    QrcDocument asXml;
    if (QrcFile::readXml(FileHelper::decodeText(linesWritten), &asXml))
        FUZZ_CHECK(asXml == expectedBack(lines), why(expectedBack(lines), asXml));
    return 0;
}
