// Missing entries of the collection tab: removing them and showing them on the health button.
#include "qrcmissingentries.h"

#include <QCoreApplication>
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

void prepareButton(QPushButton *button)
{
    // The health button tells a missing or unreadable file in red, not in "healthy" green.
    button->setStyleSheet(
        button->styleSheet() +
        QStringLiteral("\nQPushButton[fileProblem=\"true\"]{background-color:#f2dede;"
                       "color:#a94442;border-radius:4px;}"));
}

void showMissing(QPushButton *button, const QStringList &missing)
{
    if (missing.isEmpty()) {
        button->setText(QCoreApplication::translate("QRCMainWidget", "qrc健康正常"));
        button->setEnabled(false);
        button->setChecked(false);
        button->setToolTip(QString());
    } else {
        button->setText(
            QCoreApplication::translate("QRCMainWidget", "清除无效项共 %1 项").arg(missing.size()));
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
