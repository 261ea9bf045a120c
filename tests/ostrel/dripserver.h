#pragma once
// Loopback HTTP server that announces a body and then sends it one byte at a time, slowly
// enough that the download would take for ever.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class DripServer : public QTcpServer
{
public:
    explicit DripServer(qint64 announced, int intervalMs)
        : m_announced(announced), m_intervalMs(intervalMs)
    {
    }
    bool start() { return listen(QHostAddress::LocalHost, 0); }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }
    qint64 dripped() const { return m_dripped; }

protected:
    void incomingConnection(qintptr fd) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(fd);
        auto *timer = new QTimer(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, timer]() {
            socket->readAll();
            if (socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_announced) +
                          "\r\nConnection: close\r\n\r\n");
            timer->start(m_intervalMs);
        });
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket]() {
            if (m_dripped < m_announced) {
                socket->write("d");
                ++m_dripped;
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    const qint64 m_announced;
    const int m_intervalMs;
    qint64 m_dripped = 0;
};
