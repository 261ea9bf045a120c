#include "singleinstanceframe.h"

#include <QtEndian>

namespace
{
constexpr int kHeaderBytes = 4;
constexpr quint32 kEmptyMarker = 0xFFFFFFFFu;
} // namespace

QByteArray SingleInstanceFrame::encode(const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    if (utf8.size() > kMaxMessageBytes)
        return QByteArray();
    QByteArray frame(kHeaderBytes, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(utf8.size()), frame.data());
    frame += utf8;
    return frame;
}

bool SingleInstanceFrame::decode(QByteArray *buffer, QStringList *messages)
{
    int pos = 0;
    bool ok = true;
    while (buffer->size() - pos >= kHeaderBytes) {
        const quint32 count = qFromBigEndian<quint32>(buffer->constData() + pos);
        if (count == kEmptyMarker) {
            messages->append(QString());
            pos += kHeaderBytes;
            continue;
        }
        if (count > quint32(kMaxMessageBytes)) {
            ok = false;
            break;
        }
        if (buffer->size() - pos - kHeaderBytes < int(count))
            break;
        // The size is passed on, so a NUL inside the message is kept as data.
        messages->append(QString::fromUtf8(buffer->constData() + pos + kHeaderBytes, int(count)));
        pos += kHeaderBytes + int(count);
    }
    buffer->remove(0, pos);
    return ok;
}
