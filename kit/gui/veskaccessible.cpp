#include "veskaccessible.h"
#include "progressbarwidget.h"
#include "veskwaveprogressbar.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace
{

class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    ProgressAccessible(QWidget *widget, int (*value)(const QWidget *),
                       int (*minimum)(const QWidget *), int (*maximum)(const QWidget *))
        : QAccessibleWidget(widget, QAccessible::ProgressBar), m_value(value), m_min(minimum),
          m_max(maximum)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const int span = m_max(widget()) - m_min(widget());
            const int percent =
                span > 0 ? int(qint64(m_value(widget()) - m_min(widget())) * 100 / span) : 0;
            return QString::number(percent) + QLatin1Char('%');
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return m_value(widget()); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return m_max(widget()); }
    QVariant minimumValue() const override { return m_min(widget()); }
    QVariant minimumStepSize() const override { return 0; }

private:
    int (*m_value)(const QWidget *);
    int (*m_min)(const QWidget *);
    int (*m_max)(const QWidget *);
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *wave = qobject_cast<VeskWaveProgressBar *>(object)) {
        return new ProgressAccessible(
            wave,
            [](const QWidget *w) { return static_cast<const VeskWaveProgressBar *>(w)->value(); },
            [](const QWidget *w) {
                return static_cast<const VeskWaveProgressBar *>(w)->minRange();
            },
            [](const QWidget *w) {
                return static_cast<const VeskWaveProgressBar *>(w)->maxRange();
            });
    }
    if (auto *bar = qobject_cast<ProgressBarWidget *>(object)) {
        return new ProgressAccessible(
            bar,
            [](const QWidget *w) { return static_cast<const ProgressBarWidget *>(w)->value(); },
            [](const QWidget *w) { return static_cast<const ProgressBarWidget *>(w)->minimum(); },
            [](const QWidget *w) { return static_cast<const ProgressBarWidget *>(w)->maximum(); });
    }
    return nullptr;
}

} // namespace

namespace VeskAccessible
{

void install()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

void valueChanged(QWidget *widget, int value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace VeskAccessible
