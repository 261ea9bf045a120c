#pragma once
// A folder served over HTTP on 127.0.0.1 by python3's http.server. The server binds a port
// the kernel picks and says which, so parallel tests never race for a port.
#include <QProcess>
#include <QString>

namespace TestSupport
{

class HttpDirServer
{
public:
    ~HttpDirServer();
    // Starts serving folder; false with the reason in error when the server did not come up
    // within the time.
    bool start(const QString &folder, QString *error = nullptr, int timeoutMs = 15000);
    void stop();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT", without a closing slash.
    QString base() const;

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace TestSupport
