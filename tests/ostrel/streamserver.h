#pragma once
// Loopback HTTP server on its own thread that streams an endless body, counting what the
// kernel took from it, so a client that stops reading shows as a bounded count.
#include <QAtomicInteger>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

class StreamServer : public QThread
{
public:
    explicit StreamServer(bool chunked) : m_chunked(chunked) {}
    ~StreamServer() override
    {
        quit();
        wait();
    }
    quint16 startServer()
    {
        start();
        while (!m_port.loadAcquire())
            QThread::yieldCurrentThread();
        return quint16(m_port.loadAcquire());
    }
    qint64 sent() const { return m_sent.loadAcquire(); }
    bool finished() const { return m_closed.loadAcquire(); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&]() {
            QTcpSocket *socket = server.nextPendingConnection();
            auto pump = [this, socket]() {
                static const QByteArray block(64 * 1024, 'x');
                while (socket->bytesToWrite() < 256 * 1024 && m_sent.loadAcquire() < kCap) {
                    if (m_chunked)
                        socket->write(QByteArray::number(block.size(), 16) + "\r\n" + block +
                                      "\r\n");
                    else
                        socket->write(block);
                }
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pump]() {
                socket->readAll();
                if (socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->write(m_chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                        : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                pump();
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, pump](qint64 n) {
                m_sent.fetchAndAddOrdered(n);
                pump();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket]() {
                m_closed.storeRelease(true);
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [this, socket]() {
                m_closed.storeRelease(true);
                socket->abort();
            });
        });
        m_port.storeRelease(server.serverPort());
        exec();
    }

private:
    static constexpr qint64 kCap = qint64(1) << 30;
    const bool m_chunked;
    QAtomicInteger<int> m_port{0};
    QAtomicInteger<qint64> m_sent{0};
    QAtomicInteger<bool> m_closed{false};
};
