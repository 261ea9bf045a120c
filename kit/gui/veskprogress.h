#pragma once
#include <QMap>
#include <QPointer>
#include <QWidget>

class QLabel;

// Named busy windows: Create shows one, SetText changes its line, SetResult shows the outcome
// and closes it after a moment, Release closes it at once.
class VeskProgress : public QWidget
{
    Q_OBJECT
public:
    static VeskProgress *Create(const QString &name, const QString &text);
    static VeskProgress *Get(const QString &name);
    static void SetText(const QString &name, const QString &text);
    static void SetResult(const QString &name, const QString &text, bool success,
                          int closeAfterMsecs = 1500);
    static void Release(const QString &name);

    QString text() const;

private:
    explicit VeskProgress(const QString &text);
    QLabel *m_text;
    static QMap<QString, QPointer<VeskProgress>> &registry();
};
