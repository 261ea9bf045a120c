#include "netapi.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

qint64 NetApi::contentLength(QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 n = length.toLongLong(&ok);
    return length.isValid() && ok ? n : -1;
}

bool NetApi::isSupportedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool NetApi::isRedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!to.isValid())
        return false;
    const QString toScheme = to.scheme().toLower();
    if (toScheme == QLatin1String("https"))
        return true;
    if (toScheme != QLatin1String("http"))
        return false;
    const int defaultPort = 80;
    return from.scheme().toLower() == toScheme &&
           from.host().compare(to.host(), Qt::CaseInsensitive) == 0 &&
           from.port(defaultPort) == to.port(defaultPort);
}

QNetworkRequest NetApi::makeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("VeskLib/1.0"));
    // Bodies arrive as sent, so their length can be checked against Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

void NetApi::guardRedirects(QNetworkReply *reply,
                            const std::function<void(const QString &)> &onRefused)
{
    // reply->url() already names the new target when redirected() arrives, so the address
    // each hop comes from is kept here.
    reply->setProperty("veskRedirectFrom", reply->url());
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, onRefused](const QUrl &to) {
        const QUrl from = reply->property("veskRedirectFrom").toUrl();
        const QUrl target = from.resolved(to);
        if (isRedirectAllowed(from, target)) {
            reply->setProperty("veskRedirectFrom", target);
            emit reply->redirectAllowed();
            return;
        }
        if (onRefused)
            onRefused(QObject::tr("拒绝不安全的重定向：%1")
                          .arg(target.toDisplayString(QUrl::RemoveUserInfo)));
        reply->abort();
    });
}

QByteArray NetApi::GetData(const QUrl &url, QString *error, int timeoutMs, qint64 maxBytes)
{
    QString why;
    auto finish = [&](const QByteArray &body) {
        if (error)
            *error = why;
        return body;
    };
    if (!isSupportedScheme(url)) {
        why = QObject::tr("不支持的地址：%1").arg(url.toDisplayString(QUrl::RemoveUserInfo));
        return finish(QByteArray());
    }

    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(makeRequest(url));
    // A bounded buffer makes the network thread stop taking data from the socket until it is
    // read here; unbounded, a body without Content-Length piles up far past maxBytes before
    // the abort below is seen.
    reply->setReadBufferSize(qBound<qint64>(16 * 1024, maxBytes + 1, 64 * 1024));
    QByteArray body;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    guardRedirects(reply, [&why](const QString &reason) { why = reason; });
    QObject::connect(&deadline, &QTimer::timeout, reply, [&]() {
        why = QObject::tr("连接超时");
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&]() {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes && why.isEmpty()) {
            why = QObject::tr("数据过大（超过 %1 字节）").arg(maxBytes);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&]() {
        if (!why.isEmpty())
            return;
        // Never more than one byte past the limit: that byte is enough to know it is passed.
        body += reply->read(qMax<qint64>(0, maxBytes + 1 - body.size()));
        if (body.size() > maxBytes) {
            why = QObject::tr("数据过大（超过 %1 字节）").arg(maxBytes);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (why.isEmpty()) {
        body += reply->read(qMax<qint64>(0, maxBytes + 1 - body.size()));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError)
            why = reply->errorString();
        else if (status < 200 || status > 299)
            why = QObject::tr("服务器返回 %1").arg(status);
        else if (contentLength(reply) >= 0 && body.size() != contentLength(reply))
            why = QObject::tr("数据不完整");
        else if (body.size() > maxBytes)
            why = QObject::tr("数据过大（超过 %1 字节）").arg(maxBytes);
    }
    reply->deleteLater();
    if (!why.isEmpty())
        body.clear();
    return finish(body);
}
