#pragma once
// Loopback HTTP server for one file with an ETag: honours "Range: bytes=N-" when If-Range
// names the current ETag, and can cut the first answer off after some bytes.
#include <QTcpServer>
#include <QTcpSocket>

class RangeServer : public QTcpServer
{
public:
    QByteArray body;
    QByteArray etag = "\"v1\"";
    bool ranges = true;         // answers ranges at all
    qint64 cutAfter = -1;       // the next answer stops after this many body bytes, then closes
    QList<QByteArray> requests; // the raw request heads, in order

    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }

    static QByteArray header(const QByteArray &head, const QByteArray &name)
    {
        for (const QByteArray &line : head.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

protected:
    void incomingConnection(qintptr fd) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(fd);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
            QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
            socket->setProperty("buffer", buffer);
            if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            const QByteArray head = buffer.left(buffer.indexOf("\r\n\r\n"));
            requests << head;
            qint64 from = 0;
            const QByteArray range = header(head, "Range");
            if (ranges && range.startsWith("bytes=") && header(head, "If-Range") == etag)
                from = range.mid(6, range.indexOf('-') - 6).toLongLong();
            const QByteArray part = body.mid(int(from));
            QByteArray reply = from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                                              QByteArray::number(from) + '-' +
                                              QByteArray::number(body.size() - 1) + '/' +
                                              QByteArray::number(body.size()) + "\r\n"
                                        : QByteArray("HTTP/1.1 200 OK\r\n");
            reply += "ETag: " + etag + "\r\nAccept-Ranges: bytes\r\nContent-Length: " +
                     QByteArray::number(part.size()) + "\r\nConnection: close\r\n\r\n";
            if (cutAfter >= 0) {
                reply += part.left(int(cutAfter));
                cutAfter = -1;
            } else {
                reply += part;
            }
            socket->write(reply);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};
