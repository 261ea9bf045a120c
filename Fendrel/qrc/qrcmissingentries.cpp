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
    button->setStyleSheet(
        QStringLiteral("QPushButton:enabled{background-color:%1;color:%2;border-radius:4px;}\n"
                       "QPushButton:disabled{background-color:%3;color:%4;border-radius:4px;}\n"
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
    button->setText(caption);
    button->setEnabled(false);
    button->setChecked(false);
    button->setToolTip(text);
}

void setFileProblem(QPushButton *button, bool problem)
{
    if (button->property("fileProblem").toBool() == problem)
        return;
    button->setProperty("fileProblem", problem);
    button->style()->unpolish(button);
    button->style()->polish(button);
}
} // namespace QrcMissingEntries
