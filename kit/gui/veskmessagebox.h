#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>

// The kit's message boxes. Every call goes through VeskDialogSeam first.
// modal: true runs the box application-modal (the programs always pass true).
class VeskMessageBox
{
public:
    static int information(QWidget *parent, const QString &title, const QString &text,
                           bool modal = true, int buttons = QMessageBox::Ok,
                           int defaultButton = QMessageBox::NoButton);
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       bool modal = true, int buttons = QMessageBox::Ok,
                       int defaultButton = QMessageBox::NoButton);
    static int critical(QWidget *parent, const QString &title, const QString &text,
                        bool modal = true, int buttons = QMessageBox::Ok,
                        int defaultButton = QMessageBox::NoButton);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        bool modal = true, int buttons = QMessageBox::Yes | QMessageBox::No,
                        int defaultButton = QMessageBox::NoButton);
    // Buttons with the given texts, in order; returns the index of the pressed one, or -1
    // when the box is closed without a choice.
    static int questionText(QWidget *parent, const QString &title, const QString &text,
                            const QStringList &buttonTexts, int defaultIndex = 0,
                            bool modal = true);

private:
    static int show(const QString &kind, QMessageBox::Icon icon, QWidget *parent,
                    const QString &title, const QString &text, bool modal, int buttons,
                    int defaultButton);
};
