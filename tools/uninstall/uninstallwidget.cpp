#include "uninstallwidget.h"

#include "focusring.h"
#include "platform.h"
#include "roundedwidget.h"
#include "veskmessagebox.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{
const char kFrameName[] = "UninstallWidget";
}

UninstallWidget::UninstallWidget(const QString &folder, const QString &self, QWidget *parent)
    : QWidget(parent), m_plan(Uninstaller::read(folder)), m_self(self)
{
    const QString name =
        m_plan.record.displayName.isEmpty() ? m_plan.record.appName : m_plan.record.displayName;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 20, 32, 20);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_icon"));
    // The launchers' icon lies beside the main program under its name.
    for (const char *suffix : {"png", "svg", "ico"}) {
        const QString file = m_plan.folder + QLatin1Char('/') + m_plan.record.appName +
                             QLatin1Char('.') + QLatin1String(suffix);
        if (!m_plan.record.appName.isEmpty() && QFileInfo(file).isFile()) {
            icon->setPixmap(QIcon(file).pixmap(48, 48));
            // The frame's title bar shows the program's icon; this program has no other.
            if (QApplication::windowIcon().isNull())
                QApplication::setWindowIcon(QIcon(file));
            break;
        }
    }
    top->addWidget(icon);
    auto *title = new QLabel(name.isEmpty() ? tr("未知程序") : name, this);
    title->setObjectName(QStringLiteral("label_name"));
    title->setStyleSheet(QStringLiteral("font-size:18pt;font-weight:bold;"));
    top->addWidget(title, 1);
    layout->addLayout(top);

    auto *where = new QLabel(tr("安装位置：%1").arg(m_plan.folder), this);
    where->setObjectName(QStringLiteral("label_folder"));
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);

    m_status = new QLabel(m_plan.isValid() ? tr("等待确认卸载……") : m_plan.error, this);
    m_status->setObjectName(QStringLiteral("label_status"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    m_report = new QTextBrowser(this);
    m_report->setObjectName(QStringLiteral("textBrowser_report"));
    m_report->hide();
    // Read-only: the styles draw no focus on it, though Tab reaches it to scroll.
    FocusRing::attach(m_report);
    layout->addWidget(m_report, 1);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_close = new QPushButton(tr("关闭"), this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    // 120 x 36, or more where a larger font needs it.
    m_close->setFixedSize(qMax(120, m_close->sizeHint().width()),
                          qMax(36, m_close->sizeHint().height()));
    m_close->setEnabled(false);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, &UninstallWidget::closeFrame);

    m_frame = RoundedWidget::Create(this, tr("卸载 - %1").arg(name), true, 1, true);
    connect(m_frame, &RoundedWidget::closeSig, this, &UninstallWidget::closeFrame);
    RoundedWidget::SaveRWidget(QLatin1String(kFrameName), m_frame);
    m_frame->resize(640, 420);
    m_frame->setShowInCenter();
}

void UninstallWidget::showWindow()
{
    m_frame->show();
    m_frame->raise();
    m_frame->activateWindow();
}

void UninstallWidget::closeFrame()
{
    RoundedWidget::CloseRWidget(QLatin1String(kFrameName), true);
}

void UninstallWidget::showReport(const QStringList &lines)
{
    m_report->setPlainText(lines.join(QLatin1Char('\n')));
    m_report->setVisible(!lines.isEmpty());
}

void UninstallWidget::start()
{
    m_close->setEnabled(true);
    if (!m_plan.isValid()) {
        m_finished = true;
        VeskMessageBox::critical(nullptr, tr("无法卸载"), m_plan.error, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
        return;
    }
    const QString name =
        m_plan.record.displayName.isEmpty() ? m_plan.record.appName : m_plan.record.displayName;
    const int answer = VeskMessageBox::question(
        nullptr, tr("卸载"),
        tr("确定要卸载 %1 吗？\n将删除 %2 "
           "中安装的文件、它的快捷方式和卸载登记；您在其中添加的文件会保留。")
            .arg(name, m_plan.folder),
        true, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        m_finished = true;
        m_status->setText(tr("已取消，未删除任何文件。"));
        closeFrame();
        return;
    }
    m_close->setEnabled(false);
    m_status->setText(tr("正在卸载……"));
    m_outcome = Uninstaller::remove(m_plan, m_self);
    m_finished = true;
    m_close->setEnabled(true);
    QStringList lines;
    for (const QString &f : qAsConst(m_outcome.failed))
        lines << tr("无法删除：%1").arg(f);
    lines << Uninstaller::reportLines(m_outcome);
    showReport(lines);
    if (!m_outcome.error.isEmpty()) {
        m_status->setText(m_outcome.error);
        VeskMessageBox::critical(nullptr, tr("无法卸载"), m_outcome.error, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
    } else if (!m_outcome.ok) {
        const QString text = tr("%1 未能完全卸载：有 %n 个文件无法删除。卸载记录和卸载程序已保留，"
                                "可以再次运行卸载。",
                                nullptr, m_outcome.failed.size())
                                 .arg(name);
        m_status->setText(text);
        VeskMessageBox::critical(nullptr, tr("卸载未完成"), text, true, QMessageBox::Ok,
                                 QMessageBox::NoButton);
    } else if (!m_outcome.changed.isEmpty()) {
        m_status->setText(
            tr("%1 已卸载。以下 %n 个文件安装后已被修改或不是安装的文件，已保留在 %2：", nullptr,
               m_outcome.changed.size() + m_outcome.kept.size())
                .arg(name, m_plan.folder));
        showReport(m_outcome.changed + m_outcome.kept);
    } else if (!m_outcome.kept.isEmpty()) {
        m_status->setText(tr("%1 已卸载。以下 %n 个文件不是安装的文件，已保留在 %2：", nullptr,
                             m_outcome.kept.size())
                              .arg(name, m_plan.folder));
        showReport(m_outcome.kept);
    } else {
        m_status->setText(tr("%1 已卸载。").arg(name));
    }
}
