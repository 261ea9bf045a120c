#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <functional>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Small blocking fetches and the rules every request of the kit follows: a time-out, TLS
// errors never ignored, redirects only to HTTPS or within the same origin.
class NetApi
{
    Q_DECLARE_TR_FUNCTIONS(NetApi)
public:
    static constexpr int DefaultTimeoutMs = 15000;

    // Body of a GET into *body; false with *error set on any failure (HTTP error, time-out,
    // refused redirect, body over maxBytes, anything but http/https), body then empty. An empty
    // body the server sent is a success. Runs a local event loop until done; the time-out
    // bounds the whole fetch.
    [[nodiscard]] static bool GetData(const QUrl &url, QByteArray *body, QString *error = nullptr,
                                      int timeoutMs = DefaultTimeoutMs,
                                      qint64 maxBytes = 4 * 1024 * 1024);
    [[nodiscard]] static bool GetData(const QString &url, QByteArray *body,
                                      QString *error = nullptr, int timeoutMs = DefaultTimeoutMs,
                                      qint64 maxBytes = 4 * 1024 * 1024)
    {
        return GetData(QUrl(url), body, error, timeoutMs, maxBytes);
    }
    [[nodiscard]] static bool isSupportedScheme(const QUrl &url);
    // A redirect may lead to any HTTPS address or stay within the origin it came from.
    [[nodiscard]] static bool isRedirectAllowed(const QUrl &from, const QUrl &to);
    // Content-Length of the reply, -1 when unknown.
    static qint64 contentLength(QNetworkReply *reply);
    // Every request built here goes through the system's proxy settings (http_proxy,
    // https_proxy, no_proxy), unless the application set a proxy of its own.
    static QNetworkRequest makeRequest(const QUrl &url);
    static void useSystemProxy();
    // True when a request for url would go through a proxy, which then resolves the name.
    [[nodiscard]] static bool usesProxy(const QUrl &url);
    // Why a reply failed, in the kit's Chinese words (Qt's are English and often only say
    // "Unknown error"); sslErrors are those the reply reported, for an untrusted certificate.
    static QString errorText(QNetworkReply::NetworkError code, int httpStatus,
                             const QList<QSslError> &sslErrors = {});
    static QString errorText(QNetworkReply *reply, const QList<QSslError> &sslErrors = {});
    // Keeps the TLS errors a reply reports (never ignoring them), for errorText.
    static void collectSslErrors(QNetworkReply *reply, QList<QSslError> *errors);
    // Checks each redirect of reply; a refused one aborts the reply after calling onRefused
    // with the reason.
    static void guardRedirects(QNetworkReply *reply,
                               const std::function<void(const QString &)> &onRefused);
};
