#include "veskprogress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

QMap<QString, QPointer<VeskProgress>> &VeskProgress::registry()
{
    static QMap<QString, QPointer<VeskProgress>> map;
    return map;
}

VeskProgress::VeskProgress(const QString &text)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VeskProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#VeskProgress{background:#ffffff;border:1px solid #c8d3e6;}"
                                 "QLabel{font-size:10.5pt;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setFixedWidth(80);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    m_text = new QLabel(text, this);
    layout->addWidget(m_text, 1);
    setMinimumWidth(320);
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

VeskProgress *VeskProgress::Create(const QString &name, const QString &text)
{
    Release(name);
    auto *w = new VeskProgress(text);
    registry().insert(name, w);
    w->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return w;
}

VeskProgress *VeskProgress::Get(const QString &name)
{
    return registry().value(name).data();
}

void VeskProgress::SetText(const QString &name, const QString &text)
{
    if (VeskProgress *w = Get(name)) {
        w->m_text->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void VeskProgress::SetResult(const QString &name, const QString &text, bool success,
                             int closeAfterMsecs)
{
    VeskProgress *w = Get(name);
    if (!w)
        return;
    w->m_text->setText(text);
    w->m_text->setStyleSheet(success ? QStringLiteral("color:#1b7f3b;")
                                     : QStringLiteral("color:#c62828;"));
    registry().remove(name);
    QTimer::singleShot(closeAfterMsecs, w, &QWidget::close);
}

void VeskProgress::Release(const QString &name)
{
    if (VeskProgress *w = registry().take(name).data())
        w->close();
}

QString VeskProgress::text() const
{
    return m_text->text();
}
