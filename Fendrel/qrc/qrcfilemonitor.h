#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

// Watches the open collection file by looking at it twice a second: whether it is there, can
// be read, and its size and time. A folder that is removed or renamed away gives no event on
// the file inside it, so the file is looked at rather than waited for.
class QrcFileMonitor : public QObject
{
    Q_OBJECT
public:
    struct Stamp {
        bool exists = false;
        bool readable = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &o) const
        {
            return exists == o.exists && readable == o.readable && size == o.size &&
                   modified == o.modified;
        }
        bool operator!=(const Stamp &o) const { return !(*this == o); }
    };

    explicit QrcFileMonitor(QObject *parent = nullptr);

    // Starts watching path; the file as it is now is the remembered state.
    void setPath(const QString &path);
    QString path() const { return m_path; }
    // The file as it is now becomes the remembered state (after the editor's own save).
    void remember();
    // Looks at the file now instead of at the next tick.
    void check();
    static Stamp stampOf(const QString &path);

signals:
    // The file is no longer as last remembered (gone, unreadable, or changed).
    void changedSig();

private:
    QString m_path;
    Stamp m_stamp;
    QTimer *m_timer;
};
