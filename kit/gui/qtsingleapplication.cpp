#include "qtsingleapplication.h"
#include "copydropguard.h"
#include "posixfiles.h"
#include "singleinstanceframe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace
{

constexpr char kAck = 'A';

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace

QtSingleApplication::QtSingleApplication(const QString &key, int &argc, char **argv)
    : QApplication(argc, argv)
{
    init(key);
}

QtSingleApplication::QtSingleApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    init(QCoreApplication::applicationFilePath());
}

QtSingleApplication::~QtSingleApplication()
{
    if (m_server)
        m_server->close();
    delete m_lock;
}

void QtSingleApplication::init(const QString &key)
{
    // Every program of the kit runs on this class; none lets an outside drag end as a move.
    CopyDropGuard::install();
    m_key = key;
    const QString uid = QString::number(PosixFiles::userId());
    const QByteArray hash =
        QCryptographicHash::hash((key + '\x1f' + uid).toUtf8(), QCryptographicHash::Sha1).toHex();
    m_serverName = runtimeFolder() + "/vesk-" + uid + "-" + QString::fromLatin1(hash.left(16));

    m_lock = new QLockFile(m_serverName + ".lock");
    // Only a dead owner makes the lock stale, never its age.
    m_lock->setStaleLockTime(0);
    m_primary = m_lock->tryLock(0);
    if (!m_primary)
        return;

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        qWarning("single instance: cannot listen: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &QtSingleApplication::onNewConnection);
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    if (m_primary)
        return false;
    QElapsedTimer timer;
    timer.start();
    QLocalSocket socket;
    // The primary may hold the lock but not yet listen: retry until the time is up.
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(qMax(1, int(timeout - timer.elapsed()))))
            break;
        if (timer.elapsed() >= timeout)
            return false;
        QThread::msleep(50);
    }
    const QByteArray frame = SingleInstanceFrame::encode(message);
    if (frame.isEmpty())
        return false;
    if (socket.write(frame) != frame.size() ||
        !socket.waitForBytesWritten(qMax(1, int(timeout - timer.elapsed()))))
        return false;
    while (socket.bytesAvailable() < 1) {
        const int left = int(timeout - timer.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return false;
    }
    const bool acked = socket.read(1) == QByteArray(1, kAck);
    socket.disconnectFromServer();
    return acked;
}

void QtSingleApplication::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        auto readMessages = [this, socket, buffer] {
            *buffer += socket->readAll();
            QStringList messages;
            const bool ok = SingleInstanceFrame::decode(buffer.get(), &messages);
            // Acknowledged on receipt, handled later from the event loop: a handler may open a
            // modal box, and the sender may give up and free this socket while it runs. A
            // message whose receipt cannot be told is not handled here: its sender, left
            // without an answer, handles it itself, so it is never done twice.
            const QByteArray acks(messages.size(), kAck);
            if (!acks.isEmpty() && (socket->write(acks) != acks.size() ||
                                    (!socket->flush() && socket->bytesToWrite() > 0) ||
                                    socket->state() != QLocalSocket::ConnectedState)) {
                socket->abort();
                return;
            }
            if (!ok)
                socket->abort();
            if (messages.isEmpty())
                return;
            m_inbox << messages;
            QMetaObject::invokeMethod(this, &QtSingleApplication::deliverInbox,
                                      Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, this, readMessages);
        if (socket->bytesAvailable() > 0)
            readMessages();
    }
}

void QtSingleApplication::deliverInbox()
{
    // One message at a time: a message that arrives while a handler runs a modal loop waits
    // for it to return instead of starting a second handler on top of it.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_inbox.isEmpty())
        deliver(m_inbox.takeFirst());
    m_delivering = false;
}

void QtSingleApplication::deliver(const QString &message)
{
    // A message that arrives before anyone listens (while the program is still starting)
    // is kept until messageReceived gets connected.
    if (!isSignalConnected(QMetaMethod::fromSignal(&QtSingleApplication::messageReceived))) {
        m_pending << message;
        return;
    }
    emit messageReceived(message);
    if (m_activateOnMessage)
        activateWindow();
}

void QtSingleApplication::connectNotify(const QMetaMethod &signal)
{
    QApplication::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&QtSingleApplication::messageReceived) &&
        !m_pending.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            const QStringList pending = m_pending;
            m_pending.clear();
            for (const QString &message : pending)
                deliver(message);
        });
    }
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_window = window;
    m_activateOnMessage = activateOnMessage;
}

void QtSingleApplication::activateWindow()
{
    if (!m_window)
        return;
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
