#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;

// Watches folders (never files) and hands on their changes in batches: a burst of events,
// such as a thousand files copied at once, becomes a few changedSig calls instead of one
// reload per event. The folders are watched through inotify directly, with the events
// QFileSystemWatcher asks for; its own list is searched for each folder added, which makes
// watching a tree of n folders cost O(n^2). A batch is sent once the folders have been quiet for
// quietMs, and at the latest maxDelayMs after its first event, so a long burst still shows
// progress.
class QrcFolderWatcher : public QObject
{
    Q_OBJECT
public:
    explicit QrcFolderWatcher(QObject *parent = nullptr);
    ~QrcFolderWatcher() override;

    void setDelays(int quietMs, int maxDelayMs);
    int quietMs() const { return m_quietMs; }
    int maxDelayMs() const { return m_maxDelayMs; }

    // Adds folders that are not watched yet; returns the ones the system refused (and
    // reports them with watchRefusedSig, once per folder: a refused folder is not asked for
    // again until removeAllFolders). Folders that vanished meanwhile are skipped quietly.
    QStringList addFolders(const QStringList &folders);
    void removeAllFolders();
    // Watched folders in the order they were added.
    QStringList folders() const;
    bool isWatching(const QString &folder) const;
    // Rank of a watched folder in folders(): later folders have higher ranks; -1 if not watched.
    qint64 watchRank(const QString &folder) const;
    QStringList refusedFolders() const;

    // Folders with a change that has not been sent yet, in the order of their first event.
    QStringList pendingFolders() const { return m_pending; }
    bool hasPending() const { return !m_pending.isEmpty(); }
    // Sends the pending batch now (nothing when there is none).
    void flush();

    // folder itself, then each subfolder tree in name order; '.' and '..' excluded.
    static QStringList listFolderTree(const QString &folder);

signals:
    void changedSig(const QStringList &folders);
    // Existing folders that could not be watched (typically the inotify watch limit).
    void watchRefusedSig(const QStringList &folders);

protected:
    // The single place that asks the system for watches; returns the folders not added.
    virtual QStringList watchFolders(const QStringList &folders);

private slots:
    void eventSlot(const QString &path);

private:
    void readEvents();
    void forget(int watch);

    int m_inotify = -1;
    QSocketNotifier *m_notifier = nullptr;
    // Two paths may reach one folder (through a link): the system gives them one watch.
    QHash<int, QStringList> m_pathsOfWatch;
    QHash<QString, int> m_watchOfPath;
    QTimer m_timer;
    QElapsedTimer m_sinceFirst;
    QStringList m_pending;
    QSet<QString> m_refused;
    // The watched folders with the rank of their watch (the order of folders()).
    QHash<QString, qint64> m_ranks;
    qint64 m_nextRank = 0;
    int m_quietMs = 60;
    int m_maxDelayMs = 300;
};
