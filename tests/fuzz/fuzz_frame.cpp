// The single-instance framing: the messages of a byte stream do not depend on how the
// stream is cut into reads (two messages in one write, one message over many), what is left
// over is an incomplete frame, and encoding the messages again gives the same messages.
#include "fuzzcheck.h"
#include "singleinstanceframe.h"

#include <QStringList>

namespace
{

// Feeds bytes in pieces of the given sizes (the rest at once), like reads of a socket.
bool feed(const QByteArray &bytes, const QVector<int> &cuts, QStringList *messages,
          QByteArray *left)
{
    QByteArray buffer;
    int at = 0;
    for (int cut : cuts) {
        buffer += bytes.mid(at, cut);
        at += cut;
        if (!SingleInstanceFrame::decode(&buffer, messages))
            return false;
    }
    buffer += bytes.mid(at);
    const bool ok = SingleInstanceFrame::decode(&buffer, messages);
    *left = buffer;
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    QStringList whole;
    QByteArray leftWhole;
    const bool okWhole = feed(bytes, {}, &whole, &leftWhole);
    // Reads of a few sizes, the last one odd, so frames straddle every read boundary.
    for (int piece : {1, 3, 4, 5, 7 + int(size % 61)}) {
        QStringList pieces;
        QByteArray leftPieces;
        const bool okPieces =
            feed(bytes, QVector<int>(bytes.size() / piece, piece), &pieces, &leftPieces);
        FUZZ_CHECK(okWhole == okPieces, QStringLiteral("refused only in pieces of %1").arg(piece));
        FUZZ_CHECK(whole == pieces, QStringLiteral("%1 messages at once, %2 in pieces of %3")
                                        .arg(whole.size())
                                        .arg(pieces.size())
                                        .arg(piece));
        if (okWhole)
            FUZZ_CHECK(leftWhole == leftPieces, QStringLiteral("different rest"));
    }
    if (okWhole) {
        FUZZ_CHECK(bytes.endsWith(leftWhole), QStringLiteral("rest is not the stream's tail"));
        // What is left is an incomplete frame: less than its count says (or than a count).
        if (leftWhole.size() >= 4) {
            const quint32 n = (quint32(uchar(leftWhole[0])) << 24) |
                              (quint32(uchar(leftWhole[1])) << 16) |
                              (quint32(uchar(leftWhole[2])) << 8) | quint32(uchar(leftWhole[3]));
            FUZZ_CHECK(
                n != 0xFFFFFFFFu && qint64(leftWhole.size()) - 4 < qint64(n),
                QStringLiteral("a complete frame was left: %1 of %2").arg(leftWhole.size()).arg(n));
        }
    }
    QByteArray again;
    for (const QString &m : whole) {
        const QByteArray frame = SingleInstanceFrame::encode(m);
        FUZZ_CHECK(!frame.isEmpty(), FuzzCheck::show(m.left(80)));
        again += frame;
    }
    QStringList back;
    FUZZ_CHECK(SingleInstanceFrame::decode(&again, &back) && again.isEmpty() && back == whole,
               QStringLiteral("re-encoded messages differ"));
    return 0;
}
