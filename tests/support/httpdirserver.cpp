#include "httpdirserver.h"
#include "testtools.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace TestSupport
{

HttpDirServer::~HttpDirServer()
{
    stop();
}

bool HttpDirServer::start(const QString &folder, QString *error, int timeoutMs)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString python = pythonProgram();
    if (python.isEmpty())
        return fail(QStringLiteral("python3 is needed"));
    // Unbuffered, so the banner with the port arrives at once; the request log (stderr) is
    // not kept.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(python,
                    {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                     QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("--directory"), folder, QStringLiteral("0")});
    if (!m_process.waitForStarted(timeoutMs))
        return fail(QStringLiteral("python3 did not start: ") + m_process.errorString());
    const QRegularExpression portRe(QStringLiteral("port (\\d+)"));
    QByteArray banner;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        banner += m_process.readAllStandardOutput();
        const QRegularExpressionMatch m = portRe.match(QString::fromLatin1(banner));
        if (m.hasMatch()) {
            m_port = quint16(m.captured(1).toUInt());
            return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(100);
    }
    stop();
    return fail(QStringLiteral("the HTTP server named no port: ") + QString::fromLocal8Bit(banner));
}

void HttpDirServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_port = 0;
}

QString HttpDirServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

} // namespace TestSupport
