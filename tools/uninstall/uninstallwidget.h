#pragma once
#include "uninstaller.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class RoundedWidget;

// The uninstaller's window: the application's name and folder in the kit's frame, one
// question, then what was removed and what was kept.
class UninstallWidget : public QWidget
{
    Q_OBJECT
public:
    // folder: the install folder; self: the uninstaller's own file there.
    UninstallWidget(const QString &folder, const QString &self, QWidget *parent = nullptr);

    void showWindow();
    const Uninstaller::Plan &plan() const { return m_plan; }
    const Uninstaller::Outcome &outcome() const { return m_outcome; }
    [[nodiscard]] bool finished() const { return m_finished; }

public slots:
    // Asks whether to uninstall and does it; a record that cannot be used is reported instead.
    void start();

private:
    void closeFrame();
    void showReport(const QStringList &lines);

    Uninstaller::Plan m_plan;
    Uninstaller::Outcome m_outcome;
    QString m_self;
    bool m_finished = false;
    RoundedWidget *m_frame = nullptr;
    QLabel *m_status = nullptr;
    QTextBrowser *m_report = nullptr;
    QPushButton *m_close = nullptr;
};
