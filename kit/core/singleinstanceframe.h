#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Wire format of the single-instance channel. A message is a 32-bit big-endian byte count
// followed by that many bytes of UTF-8 (the layout QDataStream gives a QByteArray, so older
// senders stay understood; their count 0xFFFFFFFF stands for an empty message).
class SingleInstanceFrame
{
public:
    // A message is a file path; anything longer is refused, so a stray writer cannot make
    // the receiver buffer without bound.
    static constexpr int kMaxMessageBytes = 1 << 20;

    // The framed message; empty when its UTF-8 form is longer than kMaxMessageBytes.
    static QByteArray encode(const QString &message);

    // Takes every complete message from the front of buffer, appends it to messages and
    // removes its bytes; an incomplete tail stays in buffer for the next read. Returns false
    // when the next frame announces more than kMaxMessageBytes: the stream cannot be trusted
    // any further and the caller drops it (messages taken before it are still appended).
    [[nodiscard]] static bool decode(QByteArray *buffer, QStringList *messages);
};
