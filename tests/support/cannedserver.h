#pragma once
// Loopback HTTP(S) server with fixed replies per path, for error cases.
#include <QMap>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class CannedServer : public QTcpServer
{
public:
    QMap<QByteArray, QByteArray> replies; // path -> raw HTTP response; others get 404
    QSet<QByteArray> silent;              // paths never answered
    QSet<QByteArray> twoParts;            // replies sent in two halves, 200 ms apart
    QList<QByteArray> requests;           // paths asked for, in order
    bool tls = false;
    QSslCertificate certificate;
    QSslKey key;

    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QByteArray base() const
    {
        return QByteArray(tls ? "https" : "http") +
               "://127.0.0.1:" + QByteArray::number(serverPort());
    }
    static QByteArray ok(const QByteArray &body,
                         const QByteArray &type = "application/octet-stream")
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + type +
               "\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    static QByteArray redirect(const QByteArray &location)
    {
        return "HTTP/1.1 302 Found\r\nLocation: " + location +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

protected:
    void incomingConnection(qintptr fd) override
    {
        QTcpSocket *socket;
        if (tls) {
            auto *ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(fd);
            ssl->setLocalCertificate(certificate);
            ssl->setPrivateKey(key);
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(fd);
        }
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
            QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
            socket->setProperty("buffer", buffer);
            if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            const QByteArray path = buffer.split(' ').value(1);
            requests << path;
            if (silent.contains(path))
                return;
            const QByteArray reply =
                replies.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n"
                                    "Connection: close\r\n\r\nnot found");
            if (twoParts.contains(path)) {
                socket->write(reply.left(reply.size() / 2));
                QTimer::singleShot(200, socket, [socket, reply]() {
                    socket->write(reply.mid(reply.size() / 2));
                    socket->disconnectFromHost();
                });
                return;
            }
            socket->write(reply);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};
