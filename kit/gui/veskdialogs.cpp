#include "veskdialogs.h"
#include "veskdialogframe.h"
#include "veskdialogseam.h"

namespace VeskDialogs
{

QString getText(QWidget *parent, const QString &title, const QString &label,
                QLineEdit::EchoMode echo, const QString &text, bool *ok, Qt::InputMethodHints hints)
{
    if (VeskDialogSeam::active()) {
        const QVariant answer = VeskDialogSeam::takeAnswer();
        const bool accepted = answer.isValid() && !answer.isNull();
        if (ok)
            *ok = accepted;
        VeskDialogSeam::record({QStringLiteral("getText"), title, label, {text}, answer});
        return accepted ? answer.toString() : QString();
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setTextEchoMode(echo);
    dialog.setInputMethodHints(hints);
    VeskDialogFrame::decorate(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

QString getItem(QWidget *parent, const QString &title, const QString &label,
                const QStringList &items, int current, bool editable, bool *ok)
{
    if (VeskDialogSeam::active()) {
        const QVariant answer = VeskDialogSeam::takeAnswer();
        const bool accepted = answer.isValid() && !answer.isNull();
        if (ok)
            *ok = accepted;
        VeskDialogSeam::record({QStringLiteral("getItem"), title, label, items, answer});
        return accepted ? answer.toString() : QString();
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setTextValue(items.value(current));
    dialog.setComboBoxEditable(editable);
    VeskDialogFrame::decorate(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

// The chooser's filters go into the record's options, so a test sees what it offers.
static QString seamPath(const QString &kind, const QString &caption, const QString &dir,
                        const QString &filter = QString())
{
    const QVariant answer = VeskDialogSeam::takeAnswer();
    VeskDialogSeam::record(
        {kind, caption, dir, filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts), answer});
    return answer.toString();
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter)
{
    if (VeskDialogSeam::active())
        return seamPath(QStringLiteral("getOpenFileName"), caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    if (VeskDialogSeam::active()) {
        const QVariant answer = VeskDialogSeam::takeAnswer();
        VeskDialogSeam::record({QStringLiteral("getOpenFileNames"), caption, dir,
                                filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts), answer});
        return answer.toStringList();
    }
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter, QFileDialog::Options options)
{
    if (VeskDialogSeam::active())
        return seamPath(QStringLiteral("getSaveFileName"), caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                             QFileDialog::Options options)
{
    if (VeskDialogSeam::active())
        return seamPath(QStringLiteral("getExistingDirectory"), caption, dir);
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

} // namespace VeskDialogs
