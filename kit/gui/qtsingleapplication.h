#pragma once
#include <QApplication>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLockFile;

// One running instance per key and user. The first process to take the key's lock file
// becomes the primary and listens on a local socket in the user's runtime folder; later
// processes find the lock held and pass their message over the socket. A primary that died
// leaves a stale lock, which the next start takes over.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString &key, int &argc, char **argv);
    // Key derived from the executable's path.
    QtSingleApplication(int &argc, char **argv);
    ~QtSingleApplication() override;

    [[nodiscard]] bool isRunning() const { return !m_primary; }
    QString key() const { return m_key; }
    QString serverName() const { return m_serverName; }

    // Secondary only: delivers the message to the primary; false when the primary did not
    // acknowledge its receipt within timeout ms. The primary handles it afterwards.
    [[nodiscard]] bool sendMessage(const QString &message, int timeout = 5000);

    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const { return m_window; }

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString &message);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void init(const QString &key);
    void deliver(const QString &message);
    void deliverInbox();
    void onNewConnection();

    QString m_key;
    QString m_serverName;
    bool m_primary = false;
    QLockFile *m_lock = nullptr;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_activateOnMessage = false;
    QStringList m_pending;
    QStringList m_inbox;
    bool m_delivering = false;
};
