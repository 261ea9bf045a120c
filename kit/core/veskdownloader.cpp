#include "veskdownloader.h"
#include "errortext.h"
#include "netapi.h"
#include "posixfiles.h"
#include "qglobalpath.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

#include <cerrno>

VeskDownloader::VeskDownloader(QObject *parent) : QObject(parent)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this]() {
        if (m_reply) {
            abortWith(tr("连接超时（%1 秒内没有收到数据）").arg(m_timeoutMs / 1000.0), true);
        }
    });
    connect(&m_rate, &QTimer::timeout, this, &VeskDownloader::checkRate);
}

void VeskDownloader::abortWith(const QString &reason, bool keepPartial)
{
    if (!m_reply)
        return;
    if (m_abortReason.isEmpty()) {
        m_abortReason = reason;
        m_keepPartial = keepPartial;
    }
    m_reply->abort();
}

qint64 VeskDownloader::resumableSize(const QUrl &url, QByteArray *validator) const
{
    const QString part = m_target + QStringLiteral(".part");
    // Only a plain file of our own is continued, never one reached through a link.
    const PosixFiles::Status st = PosixFiles::linkStatus(part);
    if (st.kind != PosixFiles::Kind::File || st.size <= 0)
        return 0;
    QFile info(m_target + QStringLiteral(".part-info"));
    if (PosixFiles::linkStatus(info.fileName()).kind != PosixFiles::Kind::File ||
        !info.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = info.read(16 * 1024).split('\n');
    if (lines.size() < 2 || QUrl::fromEncoded(lines.at(0)) != url || lines.at(1).isEmpty())
        return 0;
    if (m_expected >= 0 && st.size > m_expected)
        return 0;
    *validator = lines.at(1);
    return st.size;
}

void VeskDownloader::writeInfo()
{
    const QString info = m_target + QStringLiteral(".part-info");
    // The info only lets a later start ask the server for the rest, and only while the server's
    // file has the validator it names: one that cannot be written or removed costs a download
    // from the start, never a mix of two files.
    if (m_validator.isEmpty()) {
        (void)QFile::remove(info);
        return;
    }
    // Written new each time, so nothing planted under the name (a link) is written through.
    (void)QFile::remove(info);
    QFile file(info);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    const QByteArray text = m_url.toEncoded() + '\n' + m_validator + '\n';
    if (file.write(text) != text.size() || !file.flush()) {
        file.close();
        (void)file.remove();
    }
}

void VeskDownloader::checkRate()
{
    if (!m_reply)
        return;
    const qint64 got = m_received - m_receivedAtCheck;
    m_receivedAtCheck = m_received;
    if (got < m_minBytes)
        abortWith(tr("下载速度过慢（%1 秒内只收到 %2 字节）").arg(m_rateWindowMs / 1000.0).arg(got),
                  true);
}

VeskDownloader::~VeskDownloader()
{
    cancel();
}

QString VeskDownloader::fileNameFor(const QUrl &url)
{
    const QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("download");
    return name;
}

bool VeskDownloader::startDownload(const QUrl &url)
{
    cancel();
    resetState();
    if (!NetApi::isSupportedScheme(url)) {
        fail(tr("不支持的下载地址：%1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
        return false;
    }
    if (m_dir.isEmpty() || !QGlobalPath::MakePath(m_dir)) {
        fail(tr("无法创建下载目录：%1").arg(m_dir));
        return false;
    }
    m_target = QDir(m_dir).filePath(fileNameFor(url));
    m_url = url;
    m_keepPartial = false;
    m_validator.clear();
    m_file.setFileName(m_target + QStringLiteral(".part"));
    QByteArray validator;
    const qint64 offset = resumableSize(url, &validator);
    if (offset > 0)
        hashEarlierBytes();
    m_rangeStart = offset;
    m_received = offset;
    m_receivedAtCheck = offset;
    m_resumedFrom = 0;
    if (!openPartFile(offset))
        return false;
    sendRequest(url, offset, validator);
    m_clock.start();
    m_idle.start(m_timeoutMs);
    if (m_minBytes > 0 && m_rateWindowMs > 0)
        m_rate.start(m_rateWindowMs);
    return true;
}

void VeskDownloader::resetState()
{
    m_error.clear();
    m_abortReason.clear();
    m_received = 0;
    m_receivedAtCheck = 0;
    m_hash.reset();
    m_md5.reset();
    m_sha256.clear();
    m_md5Hex.clear();
}

void VeskDownloader::hashEarlierBytes()
{
    // The digests cover the whole file: the bytes already there are read once.
    QFile earlier(m_file.fileName());
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 got = 0;
    if (earlier.open(QIODevice::ReadOnly)) {
        while ((got = earlier.read(block.data(), block.size())) > 0) {
            m_hash.addData(block.constData(), got);
            m_md5.addData(block.constData(), got);
        }
    }
    if (got < 0 || !earlier.isOpen()) {
        m_hash.reset();
        m_md5.reset();
    }
}

bool VeskDownloader::openPartFile(qint64 offset)
{
    errno = 0;
    // Unbuffered, so a failed write (a full disk) shows at once, with its errno.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered |
                                     (offset > 0 ? QIODevice::Append : QIODevice::Truncate);
    if (!m_file.open(mode)) {
        fail(tr("无法写入文件：%1（%2）").arg(m_file.fileName(), ErrorText::fromErrno(errno)));
        return false;
    }
    return true;
}

void VeskDownloader::sendRequest(const QUrl &url, qint64 offset, const QByteArray &validator)
{
    QNetworkRequest request = NetApi::makeRequest(url);
    if (offset > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        request.setRawHeader("If-Range", validator);
    }
    m_reply = m_manager.get(request);
    // Bounded buffer: the socket is read only as fast as the disk takes the data.
    m_reply->setReadBufferSize(2 * 1024 * 1024);
    m_sslErrors.clear();
    NetApi::collectSslErrors(m_reply, &m_sslErrors);
    NetApi::guardRedirects(m_reply, [this](const QString &reason) { m_abortReason = reason; });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &VeskDownloader::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &VeskDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &VeskDownloader::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 r, qint64 t) {
        m_idle.start(m_timeoutMs);
        emit updateProgressSig(r, t);
    });
}

void VeskDownloader::onMetaDataChanged()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_rangeStart > 0 && status == 206) {
        // The rest of the same file: it must start where ours ends.
        const QByteArray range = m_reply->rawHeader("Content-Range").trimmed();
        const QByteArray prefix = "bytes " + QByteArray::number(m_rangeStart) + '-';
        if (!range.startsWith(prefix)) {
            abortWith(tr("服务器的回应无法识别"));
            return;
        }
        m_resumedFrom = m_rangeStart;
    } else if (m_rangeStart > 0) {
        // The whole file again (it changed, or the server does not do ranges).
        m_file.resize(0);
        m_hash.reset();
        m_md5.reset();
        m_received = 0;
        m_receivedAtCheck = 0;
        m_rangeStart = 0;
    }
    if (status == 200 || status == 206) {
        m_validator = m_reply->rawHeader("ETag").trimmed();
        if (m_validator.isEmpty() || m_validator.startsWith("W/"))
            m_validator = m_reply->rawHeader("Last-Modified").trimmed();
        writeInfo();
    }
    const qint64 announced = NetApi::contentLength(m_reply);
    const qint64 length = announced >= 0 ? m_rangeStart + announced : -1;
    if (m_expected >= 0 && length >= 0 && length != m_expected)
        abortWith(tr("服务器给出的文件长度（%1 字节）与更新信息中的（%2 字节）不符")
                      .arg(length)
                      .arg(m_expected));
}

void VeskDownloader::cancel()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_idle.stop();
    m_rate.stop();
    if (m_file.isOpen()) {
        m_file.close();
        // A partial file that stays is continued only when its info matches the server's file.
        (void)m_file.remove();
        (void)QFile::remove(m_target + QStringLiteral(".part-info"));
    }
}

void VeskDownloader::onReadyRead()
{
    if (!m_reply)
        return;
    m_idle.start(m_timeoutMs);
    // With a known length, one byte past it is all that is ever taken: enough to know.
    const QByteArray chunk = m_expected >= 0
                                 ? m_reply->read(qMax<qint64>(0, m_expected + 1 - m_received))
                                 : m_reply->readAll();
    if (chunk.isEmpty()) {
        if (m_expected >= 0 && m_received > m_expected)
            abortWith(tr("数据超过更新信息中的长度（%1 字节）").arg(m_expected));
        return;
    }
    errno = 0;
    if (m_file.write(chunk) != chunk.size()) {
        m_abortReason =
            tr("写入文件失败：%1（%2）").arg(m_file.fileName(), ErrorText::fromErrno(errno));
        m_reply->abort();
        return;
    }
    m_received += chunk.size();
    m_hash.addData(chunk);
    m_md5.addData(chunk);
    if (m_expected >= 0 && m_received > m_expected)
        abortWith(tr("数据超过更新信息中的长度（%1 字节）").arg(m_expected));
}

void VeskDownloader::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_idle.stop();
    m_rate.stop();
    if (m_abortReason.isEmpty() && reply->error() == QNetworkReply::NoError)
        onReadyRead();
    QString reason = m_abortReason;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 length = NetApi::contentLength(reply);
    if (reason.isEmpty() && reply->error() != QNetworkReply::NoError)
        reason = NetApi::errorText(reply, m_sslErrors);
    if (reason.isEmpty() && (status < 200 || status > 299))
        reason = tr("服务器返回 %1").arg(status);
    // What was received is sound and can be continued when only the transfer broke off: the
    // connection closed or timed out, or the server was too slow, with the file identified.
    const QNetworkReply::NetworkError code = reply->error();
    bool cutOff = m_abortReason.isEmpty() ? (code == QNetworkReply::RemoteHostClosedError ||
                                             code == QNetworkReply::TimeoutError ||
                                             code == QNetworkReply::TemporaryNetworkFailureError ||
                                             code == QNetworkReply::UnknownNetworkError)
                                          : m_keepPartial;
    if (reason.isEmpty() && length >= 0 && m_received - m_resumedFrom != length) {
        reason = tr("数据不完整（收到 %1 / %2 字节）").arg(m_received - m_resumedFrom).arg(length);
        cutOff = m_received - m_resumedFrom < length;
    }
    if (reason.isEmpty() && m_expected >= 0 && m_received != m_expected) {
        reason = tr("数据不完整（收到 %1 / %2 字节）").arg(m_received).arg(m_expected);
        cutOff = m_received < m_expected;
    }
    const bool keep = cutOff && !m_validator.isEmpty() && (status == 200 || status == 206);
    m_reply.clear();
    reply->deleteLater();
    if (!reason.isEmpty()) {
        fail(reason, keep);
        return;
    }
    errno = 0;
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        fail(tr("写入文件失败：%1（%2）").arg(m_file.fileName(), ErrorText::fromErrno(errno)));
        return;
    }
    m_file.close();
    m_sha256 = QString::fromLatin1(m_hash.result().toHex());
    m_md5Hex = QString::fromLatin1(m_md5.result().toHex());
    // The finished file takes the place of an earlier one in one step; when that fails the
    // earlier file is still there.
    QString replaceError;
    if (!QGlobalPath::ReplaceFile(m_file.fileName(), m_target, &replaceError)) {
        fail(replaceError);
        return;
    }
    // Without its partial file the info is never read again.
    (void)QFile::remove(m_target + QStringLiteral(".part-info"));
    emit downloadFinished(m_target);
}

void VeskDownloader::fail(const QString &reason, bool keepPartial)
{
    cleanup(keepPartial);
    m_error = reason;
    emit downloadFailedSig(reason);
}

void VeskDownloader::cleanup(bool keepPartial)
{
    m_idle.stop();
    m_rate.stop();
    if (m_file.isOpen())
        m_file.close();
    if (keepPartial)
        return;
    // A partial file that stays is continued only when its info matches the server's file.
    if (!m_file.fileName().isEmpty() && m_file.exists())
        (void)m_file.remove();
    if (!m_target.isEmpty())
        (void)QFile::remove(m_target + QStringLiteral(".part-info"));
}

QString VeskDownloader::calculateTimeRemaining(qint64 received, qint64 total) const
{
    const qint64 elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    auto sizeText = [](qint64 bytes) {
        const double mb = double(qMax<qint64>(0, bytes)) / (1024.0 * 1024.0);
        return QStringLiteral("%1 MB").arg(mb, 0, 'f', 2);
    };
    if (total <= 0)
        return tr("已下载 %1").arg(sizeText(received));
    if (received <= 0 || elapsedMs <= 0)
        return tr("正在计算剩余时间...");
    const double bytesPerSec = double(received) * 1000.0 / double(elapsedMs);
    if (bytesPerSec <= 0.0)
        return tr("正在计算剩余时间...");
    const qint64 left = qMax<qint64>(0, total - received);
    const qint64 secs = qint64(double(left) / bytesPerSec + 0.5);
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                             .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(secs % 60, 2, 10, QLatin1Char('0'));
    return tr("剩余时间：%1    速度：%2/s").arg(time, sizeText(qint64(bytesPerSec)));
}
