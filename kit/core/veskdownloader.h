#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include "streamhash.h"

class QNetworkReply;

// Downloads one file at a time into a folder. Each chunk goes straight to "<name>.part",
// which is renamed to "<name>" once the whole body has arrived; downloadFailedSig carries the
// reason of a failure. A download the network cut off is kept with what identifies the
// server's file ("<name>.part-info": its address and ETag or Last-Modified) and continued by
// the next start with a Range request that holds only while the file is the same (If-Range);
// any other failure removes the partial file.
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
    // The exact length the file must have (-1: not known). The body is never taken past it:
    // a reply that announces another length, or sends more, fails at once.
    void setExpectedSize(qint64 bytes) { m_expected = bytes; }
    qint64 expectedSize() const { return m_expected; }
    // A download that takes in fewer than minBytes within any window of windowMs fails, so a
    // server that drips the body cannot keep it running for ever. 0 turns the check off.
    void setMinimumRate(qint64 minBytes, int windowMs)
    {
        m_minBytes = minBytes;
        m_rateWindowMs = windowMs;
    }
    // Hex SHA-256 of the last finished download, computed while it arrived.
    QString sha256() const { return m_sha256; }
    // Bytes the last download took over from an earlier, interrupted one (0: from the start).
    qint64 resumedFrom() const { return m_resumedFrom; }
    // Hex MD5 of the last finished download, computed while it arrived.
    QString md5() const { return m_md5Hex; }

    // Starts a download (a running one is cancelled). false when it cannot start; the reason
    // is then reported through downloadFailedSig as well.
    [[nodiscard]] bool startDownload(const QUrl &url);
    void cancel();
    [[nodiscard]] bool isRunning() const { return !m_reply.isNull(); }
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
    // The steps of a start: the state of the last download cleared, the digests of a partial
    // file's bytes, the partial file opened (false, and failed, when it cannot be), the request.
    void resetState();
    void hashEarlierBytes();
    [[nodiscard]] bool openPartFile(qint64 offset);
    void sendRequest(const QUrl &url, qint64 offset, const QByteArray &validator);
    // The reply's headers: a resumed range checked, or the file started again; its validator and
    // announced length.
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void fail(const QString &reason, bool keepPartial = false);
    void cleanup(bool keepPartial = false);
    // keepPartial: the bytes so far are sound (a time-out, a slow server), so a later start
    // may continue from them.
    void abortWith(const QString &reason, bool keepPartial = false);
    // The partial file of an earlier start for url, when it can be continued: its size.
    qint64 resumableSize(const QUrl &url, QByteArray *validator) const;
    void writeInfo();
    void checkRate();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QString m_dir;
    QString m_target;
    QString m_error;
    QString m_abortReason;
    QList<QSslError> m_sslErrors;
    QTimer m_idle;
    QTimer m_rate;
    QElapsedTimer m_clock;
    qint64 m_received = 0;
    qint64 m_rangeStart = 0; // bytes the file already held when this reply started
    QByteArray m_validator;  // of the server's file: ETag, else Last-Modified
    QUrl m_url;
    bool m_keepPartial = false;
    qint64 m_receivedAtCheck = 0;
    int m_timeoutMs = 30000;
    qint64 m_expected = -1;
    qint64 m_minBytes = 0;
    int m_rateWindowMs = 0;
    StreamHash m_hash{StreamHash::Sha256};
    StreamHash m_md5{StreamHash::Md5};
    QString m_md5Hex;
    qint64 m_resumedFrom = 0;
    QString m_sha256;
};
