// The mimeapps.list edit: a file that is not clean UTF-8 is refused; any other file comes back
// with its bytes in order and one run of bytes inserted, in the file's line ending, after which
// the association is listed (unless the user removed it) and a second edit changes nothing.
#include "desktopfiles.h"
#include "fuzzcheck.h"

namespace
{

QString showBytes(const QByteArray &bytes)
{
    return FuzzCheck::show(QString::fromLatin1(bytes));
}

int bareLineFeeds(const QByteArray &bytes)
{
    int n = 0;
    for (int i = 0; i < bytes.size(); ++i)
        n += bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r');
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    // The first byte picks the type and program, so lines for other types meet the edit too.
    static const char *const types[] = {"text/x-qrc", "text/x-pro", "text/plain", "a"};
    static const char *const ids[] = {"fendrel.desktop", "kate.desktop", "g", "fendrel.desktop"};
    const QString type = QString::fromLatin1(types[data[0] & 3]);
    const QString id = QString::fromLatin1(ids[(data[0] >> 2) & 3]);
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size) - 1);

    QByteArray out = "untouched";
    QString why;
    if (!DesktopFiles::addAssociation(input, type, id, &out, &why)) {
        FUZZ_CHECK(!why.isEmpty(), showBytes(input));
        FUZZ_CHECK(out == "untouched", showBytes(out));
        return 0;
    }
    // Every input byte is kept, in order: out is input with one run inserted.
    int prefix = 0;
    while (prefix < input.size() && input.at(prefix) == out.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < input.size() - prefix &&
           input.at(input.size() - 1 - suffix) == out.at(out.size() - 1 - suffix))
        ++suffix;
    FUZZ_CHECK(prefix + suffix == input.size(), showBytes(input) + " -> " + showBytes(out));
    // New lines end as the file's first line does: no bare LF joins a CRLF file, no CRLF an
    // LF one.
    const int nl = input.indexOf('\n');
    const bool crlf = nl > 0 && input.at(nl - 1) == '\r';
    FUZZ_CHECK(input.count('\n') == out.count('\n') ||
                   (crlf ? bareLineFeeds(out) == bareLineFeeds(input)
                         : out.count("\r\n") == input.count("\r\n")),
               showBytes(out));
    const bool removed =
        DesktopFiles::listsAssociation(input, QStringLiteral("Removed Associations"), type, id);
    FUZZ_CHECK(removed || DesktopFiles::listsAssociation(out, QStringLiteral("Added Associations"),
                                                         type, id),
               showBytes(out));
    if (removed)
        FUZZ_CHECK(out == input, showBytes(out));
    QByteArray again;
    FUZZ_CHECK(DesktopFiles::addAssociation(out, type, id, &again), showBytes(out));
    FUZZ_CHECK(again == out, showBytes(out) + " -> " + showBytes(again));
    return 0;
}
