#include "veskmessagebox.h"
#include "veskdialogframe.h"
#include "veskdialogseam.h"

#include <QPushButton>

int VeskMessageBox::show(const QString &kind, QMessageBox::Icon icon, QWidget *parent,
                         const QString &title, const QString &text, bool modal, int buttons,
                         int defaultButton)
{
    if (VeskDialogSeam::active()) {
        QVariant answer = VeskDialogSeam::takeAnswer();
        int result = answer.isValid() ? answer.toInt() : int(QMessageBox::Cancel);
        if (!answer.isValid()) {
            // No canned answer: the box counts as dismissed; a single-button box returns it.
            if (buttons == QMessageBox::Ok)
                result = QMessageBox::Ok;
            else if (buttons & QMessageBox::No)
                result = QMessageBox::No;
        }
        VeskDialogSeam::record({kind, title, text, {}, result});
        return result;
    }
    QMessageBox box(icon, title, text, QMessageBox::StandardButtons(buttons), parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    box.setWindowModality(modal ? Qt::ApplicationModal : Qt::WindowModal);
    VeskDialogFrame::decorate(&box);
    return box.exec();
}

int VeskMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                bool modal, int buttons, int defaultButton)
{
    return show(QStringLiteral("information"), QMessageBox::Information, parent, title, text, modal,
                buttons, defaultButton);
}

int VeskMessageBox::warning(QWidget *parent, const QString &title, const QString &text, bool modal,
                            int buttons, int defaultButton)
{
    return show(QStringLiteral("warning"), QMessageBox::Warning, parent, title, text, modal,
                buttons, defaultButton);
}

int VeskMessageBox::critical(QWidget *parent, const QString &title, const QString &text, bool modal,
                             int buttons, int defaultButton)
{
    return show(QStringLiteral("critical"), QMessageBox::Critical, parent, title, text, modal,
                buttons, defaultButton);
}

int VeskMessageBox::question(QWidget *parent, const QString &title, const QString &text, bool modal,
                             int buttons, int defaultButton)
{
    return show(QStringLiteral("question"), QMessageBox::Question, parent, title, text, modal,
                buttons, defaultButton);
}

int VeskMessageBox::questionText(QWidget *parent, const QString &title, const QString &text,
                                 const QStringList &buttonTexts, int defaultIndex, bool modal)
{
    if (VeskDialogSeam::active()) {
        const QVariant answer = VeskDialogSeam::takeAnswer();
        const int result = answer.isValid() ? answer.toInt() : -1;
        VeskDialogSeam::record({QStringLiteral("questionText"), title, text, buttonTexts, result});
        return result;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> list;
    for (const QString &t : buttonTexts)
        list << box.addButton(t, QMessageBox::ActionRole);
    if (defaultIndex >= 0 && defaultIndex < list.size())
        box.setDefaultButton(qobject_cast<QPushButton *>(list.at(defaultIndex)));
    box.setWindowModality(modal ? Qt::ApplicationModal : Qt::WindowModal);
    VeskDialogFrame::decorate(&box);
    box.exec();
    return list.indexOf(box.clickedButton());
}
