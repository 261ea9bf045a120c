// Missing entries of the collection tab: removing them and showing them on the health button.
#include "qrcmissingentries.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

namespace QrcMissingEntries
{
QStringList removeMissing(QrcDocument *doc, const std::function<bool(const QString &)> &exists)
{
    QStringList removed;
    for (QrcPrefixEntry &p : doc->prefixes) {
        // Backwards, so that two missing entries next to each other are both removed.
        for (int j = p.files.size() - 1; j >= 0; --j) {
            const QString path = p.files.at(j).path;
            if (exists(path))
                continue;
            p.files.removeAt(j);
            removed << path;
        }
    }
    return removed;
}

Look look(bool darkWindow)
{
    if (darkWindow)
        return {QStringLiteral("#b6e3b8"), QStringLiteral("#1f3b22"), QStringLiteral("#ffffff"),
                QStringLiteral("#b52b27"), QStringLiteral("#f4c7c3"), QStringLiteral("#4a1f1e")};
    return {QStringLiteral("#2b542c"), QStringLiteral("#dff0d8"), QStringLiteral("#ffffff"),
            QStringLiteral("#b52b27"), QStringLiteral("#8a2f2c"), QStringLiteral("#f2dede")};
}

static bool inDarkWindow(const QWidget *w)
{
    return w->palette().color(QPalette::Window).lightness() < 128;
}

void prepareButton(QPushButton *button)
{
    // The health button tells a missing or unreadable file in red, not in "healthy" green.
    const Look l = look(inDarkWindow(button));
    // Padded so that its two lines (the count, then the other findings) keep their room.
    button->setStyleSheet(
        QStringLiteral("QPushButton{padding:3px 6px;}\n"
                       "QPushButton:enabled{background-color:%1;color:%2;border-radius:4px;}\n"
                       "QPushButton:disabled{background-color:%3;color:%4;border-radius:4px;}\n"
                       "QPushButton[unhealthy=\"true\"]:disabled{background-color:%1;color:%2;"
                       "border-radius:4px;}\n"
                       "QPushButton[fileProblem=\"true\"]{background-color:%5;color:%6;"
                       "border-radius:4px;}")
            .arg(l.missingBack, l.missingText, l.healthyBack, l.healthyText, l.problemBack,
                 l.problemText));
}

QString bannerStyle(const QWidget *banner)
{
    const Look l = look(inDarkWindow(banner));
    return QStringLiteral("QLabel{background:%1;color:%2;padding:6px;}")
        .arg(l.problemBack, l.problemText);
}

static void setBoolProperty(QPushButton *button, const char *name, bool on)
{
    if (button->property(name).toBool() == on)
        return;
    button->setProperty(name, on);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void showHealth(QPushButton *button, const QrcCheck::Report &report)
{
    QStringList missing;
    for (const QrcCheck::Entry &e : report.missing)
        missing << e.path;
    const bool others = !report.duplicates.isEmpty() || !report.notAdded.isEmpty();
    setBoolProperty(button, "unhealthy", missing.isEmpty() && others);
    showMissing(button, missing);
    if (!others)
        return;
    QStringList parts;
    if (!report.duplicates.isEmpty())
        parts << QCoreApplication::translate("QRCMainWidget", "重复 %n 项", nullptr,
                                             int(report.duplicates.size()));
    if (!report.notAdded.isEmpty())
        parts << QCoreApplication::translate("QRCMainWidget", "未添加 %n 项", nullptr,
                                             int(report.notAdded.size()));
    // The findings go on a line of their own, so the button (and the panel it sits in) keeps
    // the width of its first line and leaves the tree its room.
    const QString rest = parts.join(QCoreApplication::translate("QRCMainWidget", "，"));
    const QString head = missing.isEmpty()
                             ? QCoreApplication::translate("QRCMainWidget", "发现 %n 个问题：",
                                                           nullptr, report.problems())
                             : button->text();
    button->setText(head.trimmed() + QLatin1Char('\n') + rest);
    QStringList tip = missing;
    for (const QrcCheck::Duplicate &d : report.duplicates)
        tip << QCoreApplication::translate("QRCMainWidget", "重复：%1").arg(d.resourcePath);
    // The not-added list beside shows them all.
    const int shown = 20;
    for (const QString &path : report.notAdded.mid(0, shown))
        tip << QCoreApplication::translate("QRCMainWidget", "未添加：%1").arg(path);
    if (report.notAdded.size() > shown)
        tip << QCoreApplication::translate("QRCMainWidget", "……共 %1 个文件")
                   .arg(report.notAdded.size());
    button->setToolTip(tip.join(QLatin1Char('\n')));
}

void showMissing(QPushButton *button, const QStringList &missing)
{
    if (missing.isEmpty()) {
        button->setText(QCoreApplication::translate("QRCMainWidget", "qrc健康正常"));
        button->setEnabled(false);
        button->setChecked(false);
        button->setToolTip(QString());
    } else {
        button->setText(QCoreApplication::translate("QRCMainWidget", "清除无效项共 %n 项", nullptr,
                                                    int(missing.size())));
        button->setEnabled(true);
        button->setChecked(true);
        button->setToolTip(missing.join(QLatin1Char('\n')));
    }
}

void showFileProblem(QPushButton *button, const QString &caption, const QString &text)
{
    setBoolProperty(button, "unhealthy", false);
    button->setText(caption);
    button->setEnabled(false);
    button->setChecked(false);
    button->setToolTip(text);
}

void setFileProblem(QPushButton *button, bool problem)
{
    setBoolProperty(button, "fileProblem", problem);
}
} // namespace QrcMissingEntries
