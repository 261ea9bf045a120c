#include "netapi.h"

#include <QCoreApplication>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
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

QString NetApi::errorText(QNetworkReply::NetworkError code, int httpStatus,
                          const QList<QSslError> &sslErrors)
{
    if (!sslErrors.isEmpty()) {
        QStringList reasons;
        for (const QSslError &e : sslErrors) {
            QString why;
            switch (e.error()) {
            case QSslError::SelfSignedCertificate:
            case QSslError::SelfSignedCertificateInChain:
                why = tr("证书是自签名的");
                break;
            case QSslError::UnableToGetLocalIssuerCertificate:
            case QSslError::UnableToGetIssuerCertificate:
            case QSslError::UnableToVerifyFirstCertificate:
            case QSslError::CertificateUntrusted:
            case QSslError::InvalidCaCertificate:
                why = tr("证书的签发者不受信任");
                break;
            case QSslError::CertificateExpired:
                why = tr("证书已过期");
                break;
            case QSslError::CertificateNotYetValid:
                why = tr("证书尚未生效");
                break;
            case QSslError::HostNameMismatch:
                why = tr("证书与服务器名称不符");
                break;
            case QSslError::CertificateRevoked:
                why = tr("证书已被吊销");
                break;
            default:
                why = tr("证书无效");
                break;
            }
            if (!reasons.contains(why))
                reasons << why;
        }
        return tr("服务器的证书不受信任（%1）").arg(reasons.join(QStringLiteral("；")));
    }
    switch (code) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        return tr("服务器拒绝连接");
    case QNetworkReply::RemoteHostClosedError:
        return tr("服务器提前关闭了连接");
    case QNetworkReply::HostNotFoundError:
        return tr("找不到服务器");
    case QNetworkReply::TimeoutError:
        return tr("连接超时");
    case QNetworkReply::OperationCanceledError:
        return tr("连接已取消");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("无法建立安全连接（TLS 握手失败）");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return tr("网络暂时不可用");
    case QNetworkReply::TooManyRedirectsError:
        return tr("重定向次数过多");
    case QNetworkReply::InsecureRedirectError:
        return tr("拒绝不安全的重定向");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return tr("代理服务器出错");
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
        return tr("服务器拒绝访问（%1）").arg(httpStatus);
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return tr("服务器上没有该文件（%1）").arg(httpStatus);
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return tr("服务器的回应无法识别");
    default:
        break;
    }
    if (httpStatus > 0 && (httpStatus < 200 || httpStatus > 299))
        return tr("服务器返回 %1").arg(httpStatus);
    return code == QNetworkReply::NoError ? QString() : tr("网络错误（代码 %1）").arg(int(code));
}

QString NetApi::errorText(QNetworkReply *reply, const QList<QSslError> &sslErrors)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return errorText(reply->error(), status, sslErrors);
}

void NetApi::collectSslErrors(QNetworkReply *reply, QList<QSslError> *errors)
{
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [errors](const QList<QSslError> &list) { *errors += list; });
}

void NetApi::useSystemProxy()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // An application proxy set on purpose stays as it is.
    const QNetworkProxy::ProxyType type = QNetworkProxy::applicationProxy().type();
    if (type == QNetworkProxy::NoProxy || type == QNetworkProxy::DefaultProxy)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
}

bool NetApi::usesProxy(const QUrl &url)
{
    useSystemProxy();
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy &proxy : proxies) {
        if (proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy)
            return true;
    }
    return false;
}

QNetworkRequest NetApi::makeRequest(const QUrl &url)
{
    useSystemProxy();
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

bool NetApi::GetData(const QUrl &url, QByteArray *out, QString *error, int timeoutMs,
                     qint64 maxBytes)
{
    QString why;
    auto finish = [&](const QByteArray &body) {
        if (error)
            *error = why;
        if (out)
            *out = body;
        return why.isEmpty();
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
    reply->setReadBufferSize(qBound(qint64(16 * 1024), maxBytes + 1, qint64(64 * 1024)));
    QByteArray body;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QList<QSslError> sslErrors;
    collectSslErrors(reply, &sslErrors);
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
            why = errorText(reply, sslErrors);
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
