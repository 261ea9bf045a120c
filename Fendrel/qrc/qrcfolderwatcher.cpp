// Folder watcher that hands on its changes in batches.
#include "qrcfolderwatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{
// What QFileSystemWatcher asks for a folder: its entries coming, going, moving or changing
// their attributes, and the folder itself going away.
const uint32_t kFolderEvents =
    IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
} // namespace

QrcFolderWatcher::QrcFolderWatcher(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QrcFolderWatcher::flush);
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
}

QrcFolderWatcher::~QrcFolderWatcher()
{
    delete m_notifier;
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void QrcFolderWatcher::readEvents()
{
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            break;
        QStringList changed;
        QSet<int> gone;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event)) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: every folder may have changed.
                changed << folders();
                continue;
            }
            changed << m_pathsOfWatch.value(event->wd);
            // The folder went away or its watch ended; it may be watched again when back.
            if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT))
                gone.insert(event->wd);
        }
        for (int watch : qAsConst(gone))
            forget(watch);
        for (const QString &path : qAsConst(changed))
            eventSlot(path);
    }
}

void QrcFolderWatcher::forget(int watch)
{
    const QStringList paths = m_pathsOfWatch.take(watch);
    if (paths.isEmpty())
        return;
    ::inotify_rm_watch(m_inotify, watch);
    for (const QString &path : paths) {
        m_watchOfPath.remove(path);
        m_ranks.remove(path);
    }
}

void QrcFolderWatcher::setDelays(int quietMs, int maxDelayMs)
{
    m_quietMs = qMax(0, quietMs);
    m_maxDelayMs = qMax(m_quietMs, maxDelayMs);
}

QStringList QrcFolderWatcher::addFolders(const QStringList &folders)
{
    QStringList fresh;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QString path = QDir::fromNativeSeparators(folder);
        if (path.isEmpty() || m_ranks.contains(path) || seen.contains(path) ||
            m_refused.contains(path))
            continue;
        seen.insert(path);
        fresh << path;
    }
    if (fresh.isEmpty())
        return {};
    QStringList refused;
    const QStringList failed = watchFolders(fresh);
    const QSet<QString> notWatched(failed.cbegin(), failed.cend());
    for (const QString &path : qAsConst(fresh)) {
        if (!notWatched.contains(path))
            m_ranks.insert(path, m_nextRank++);
    }
    for (const QString &path : failed) {
        // A folder removed between listing and watching is not a refusal.
        if (QFileInfo(path).isDir()) {
            refused << path;
            m_refused.insert(path);
        }
    }
    if (!refused.isEmpty())
        emit watchRefusedSig(refused);
    return refused;
}

QStringList QrcFolderWatcher::watchFolders(const QStringList &folders)
{
    if (m_inotify < 0)
        return folders;
    QStringList failed;
    for (const QString &folder : folders) {
        const int watch =
            ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), kFolderEvents);
        if (watch < 0) {
            failed << folder;
            continue;
        }
        m_pathsOfWatch[watch] << folder;
        m_watchOfPath.insert(folder, watch);
    }
    return failed;
}

void QrcFolderWatcher::removeAllFolders()
{
    for (auto it = m_pathsOfWatch.cbegin(); it != m_pathsOfWatch.cend(); ++it)
        ::inotify_rm_watch(m_inotify, it.key());
    m_pathsOfWatch.clear();
    m_watchOfPath.clear();
    m_timer.stop();
    m_pending.clear();
    m_refused.clear();
    m_ranks.clear();
}

QStringList QrcFolderWatcher::refusedFolders() const
{
    QStringList list(m_refused.cbegin(), m_refused.cend());
    list.sort();
    return list;
}

QStringList QrcFolderWatcher::folders() const
{
    QVector<QPair<qint64, QString>> ranked;
    ranked.reserve(m_ranks.size());
    for (auto it = m_ranks.cbegin(); it != m_ranks.cend(); ++it)
        ranked << qMakePair(it.value(), it.key());
    std::sort(ranked.begin(), ranked.end());
    QStringList list;
    list.reserve(ranked.size());
    for (const auto &r : qAsConst(ranked))
        list << r.second;
    return list;
}

bool QrcFolderWatcher::isWatching(const QString &folder) const
{
    return m_ranks.contains(QDir::fromNativeSeparators(folder));
}

qint64 QrcFolderWatcher::watchRank(const QString &folder) const
{
    return m_ranks.value(QDir::fromNativeSeparators(folder), -1);
}

void QrcFolderWatcher::eventSlot(const QString &path)
{

    if (m_pending.isEmpty())
        m_sinceFirst.start();
    if (!m_pending.contains(path))
        m_pending << path;
    const qint64 left = m_maxDelayMs - m_sinceFirst.elapsed();
    m_timer.start(int(qBound(qint64(0), qMin<qint64>(m_quietMs, left), qint64(m_quietMs))));
}

void QrcFolderWatcher::flush()
{
    m_timer.stop();
    if (m_pending.isEmpty())
        return;
    const QStringList batch = m_pending;
    m_pending.clear();
    emit changedSig(batch);
}

static void appendFolderTree(const QString &folder, QStringList &out, QSet<QString> &visited)
{
    // A symbolic link back up the tree would otherwise recurse for ever.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && visited.contains(canonical))
        return;
    visited.insert(canonical);
    out << folder;
    const QStringList subs =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subs)
        appendFolderTree(folder + "/" + sub, out, visited);
}

QStringList QrcFolderWatcher::listFolderTree(const QString &folder)
{
    QStringList result;
    QSet<QString> visited;
    appendFolderTree(QDir::fromNativeSeparators(folder), result, visited);
    return result;
}
