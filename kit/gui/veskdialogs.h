#pragma once
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>

// Qt's standard dialogs behind the kit's test seam (VeskDialogSeam). Same arguments and
// results as the QInputDialog / QFileDialog static functions they wrap.
namespace VeskDialogs
{

QString getText(QWidget *parent, const QString &title, const QString &label,
                QLineEdit::EchoMode echo = QLineEdit::Normal, const QString &text = QString(),
                bool *ok = nullptr, Qt::InputMethodHints hints = Qt::ImhNone);
QString getItem(QWidget *parent, const QString &title, const QString &label,
                const QStringList &items, int current = 0, bool editable = false,
                bool *ok = nullptr);
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString());
QStringList getOpenFileNames(QWidget *parent, const QString &caption,
                             const QString &dir = QString(), const QString &filter = QString());
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString(),
                        QFileDialog::Options options = QFileDialog::Options());
QString getExistingDirectory(QWidget *parent, const QString &caption,
                             const QString &dir = QString(),
                             QFileDialog::Options options = QFileDialog::ShowDirsOnly);

} // namespace VeskDialogs
