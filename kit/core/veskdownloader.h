#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// Downloads one file at a time into a folder. Each chunk goes straight to "<name>.part",
// which is renamed to "<name>" once the whole body has arrived; on any failure the partial
// file is removed and downloadFailedSig carries the reason.
class VeskDownloader : public QObject
{
    Q_OBJECT
public:
    explicit VeskDownloader(QObject *parent = nullptr);
    ~VeskDownloader() override;

    void setDownloadDir(const QString &dir) { m_dir = dir; }
    QString downloadDir() const { return m_dir; }
    // A download with no data for this long fails.
    void setTimeout(int msecs) { m_timeoutMs = msecs; }
    int timeout() const { return m_timeoutMs; }

    // Starts a download (a running one is cancelled). false when it cannot start; the reason
    // is then reported through downloadFailedSig as well.
    bool startDownload(const QUrl &url);
    void cancel();
    bool isRunning() const { return !m_reply.isNull(); }
    // Text for the time left, from the speed since the download started.
    QString calculateTimeRemaining(qint64 received, qint64 total) const;
    // File name the download of url is saved under.
    static QString fileNameFor(const QUrl &url);
    QString errorString() const { return m_error; }

signals:
    void updateProgressSig(qint64 received, qint64 total);
    void downloadFinished(const QString &filePath);
    void downloadFailedSig(const QString &reason);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString &reason);
    void cleanup();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QString m_dir;
    QString m_target;
    QString m_error;
    QString m_abortReason;
    QList<QSslError> m_sslErrors;
    QTimer m_idle;
    QElapsedTimer m_clock;
    qint64 m_received = 0;
    int m_timeoutMs = 30000;
};
