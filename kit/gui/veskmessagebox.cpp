#include "veskmessagebox.h"
#include "veskdialogframe.h"
#include "veskdialogseam.h"

#include <QKeyEvent>
#include <QPushButton>

namespace
{

class EscapeRejects : public QObject
{
public:
    explicit EscapeRejects(QDialog *dialog) : m_dialog(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
            m_dialog->reject();
            return true;
        }
        return false;
    }

private:
    QDialog *m_dialog;
};

} // namespace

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
        VeskDialogSeam::record({kind, title, text, {}, result, defaultButton});
        return result;
    }
    QMessageBox box(icon, title, text, QMessageBox::StandardButtons(buttons), parent);
    // Decorated first: its change of window flags re-creates the window and drops the focus
    // that setDefaultButton gives, so Return would answer with another button.
    box.setWindowModality(modal ? Qt::ApplicationModal : Qt::WindowModal);
    VeskDialogFrame::decorate(&box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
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
        VeskDialogSeam::record(
            {QStringLiteral("questionText"), title, text, buttonTexts, result, defaultIndex});
        return result;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> list;
    for (const QString &t : buttonTexts)
        list << box.addButton(t, QMessageBox::ActionRole);
    box.setWindowModality(modal ? Qt::ApplicationModal : Qt::WindowModal);
    VeskDialogFrame::decorate(&box);
    if (defaultIndex >= 0 && defaultIndex < list.size())
        box.setDefaultButton(qobject_cast<QPushButton *>(list.at(defaultIndex)));
    // A box of action buttons has no escape button, and QMessageBox then ignores Escape:
    // here it closes the box without an answer (-1), like its close button.
    EscapeRejects escape(&box);
    box.exec();
    return list.indexOf(box.clickedButton());
}
