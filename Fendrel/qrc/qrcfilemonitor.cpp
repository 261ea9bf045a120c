// Monitor of the open collection file: looks at it twice a second.
#include "qrcfilemonitor.h"

#include <QFileInfo>
#include <QTimer>

QrcFileMonitor::QrcFileMonitor(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &QrcFileMonitor::check);
}

QrcFileMonitor::Stamp QrcFileMonitor::stampOf(const QString &path)
{
    Stamp stamp;
    const QFileInfo info(path);
    stamp.exists = info.exists();
    if (!stamp.exists)
        return stamp;
    stamp.readable = info.isFile() && info.isReadable();
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    return stamp;
}

void QrcFileMonitor::setPath(const QString &path)
{
    m_path = path;
    remember();
    if (m_path.isEmpty())
        m_timer->stop();
    else
        m_timer->start();
}

void QrcFileMonitor::remember()
{
    m_stamp = stampOf(m_path);
}

void QrcFileMonitor::check()
{
    if (m_path.isEmpty())
        return;
    const Stamp now = stampOf(m_path);
    if (now == m_stamp)
        return;
    m_stamp = now;
    emit changedSig();
}
