// Folder watcher that hands on its changes in batches.
#include "qrcfolderwatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>

QrcFolderWatcher::QrcFolderWatcher(QObject *parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QrcFolderWatcher::flush);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &QrcFolderWatcher::eventSlot);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &QrcFolderWatcher::eventSlot);
}

QrcFolderWatcher::~QrcFolderWatcher()
{
    disconnect(m_watcher, nullptr, this, nullptr);
}

void QrcFolderWatcher::setDelays(int quietMs, int maxDelayMs)
{
    m_quietMs = qMax(0, quietMs);
    m_maxDelayMs = qMax(m_quietMs, maxDelayMs);
}

QStringList QrcFolderWatcher::addFolders(const QStringList &folders)
{
    const QStringList watched = m_watcher->directories();
    const QSet<QString> known(watched.cbegin(), watched.cend());
    QStringList fresh;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QString path = QDir::fromNativeSeparators(folder);
        if (path.isEmpty() || known.contains(path) || seen.contains(path) ||
            m_refused.contains(path))
            continue;
        seen.insert(path);
        fresh << path;
    }
    if (fresh.isEmpty())
        return {};
    QStringList refused;
    for (const QString &path : watchFolders(fresh)) {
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
    return m_watcher->addPaths(folders);
}

void QrcFolderWatcher::removeAllFolders()
{
    const QStringList dirs = m_watcher->directories();
    if (!dirs.isEmpty())
        m_watcher->removePaths(dirs);
    m_timer.stop();
    m_pending.clear();
    m_refused.clear();
}

QStringList QrcFolderWatcher::refusedFolders() const
{
    QStringList list(m_refused.cbegin(), m_refused.cend());
    list.sort();
    return list;
}

QStringList QrcFolderWatcher::folders() const
{
    return m_watcher->directories();
}

bool QrcFolderWatcher::isWatching(const QString &folder) const
{
    return m_watcher->directories().contains(QDir::fromNativeSeparators(folder));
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
