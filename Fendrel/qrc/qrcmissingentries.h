// Missing entries of the collection tab: entries whose file is gone, their removal, and the
// health button that counts them (or names the collection file's own problem).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "qrcfile.h"

class QPushButton;

namespace QrcMissingEntries
{
// Removes the file entries for which exists(entry path) is false; returns the removed paths,
// prefix by prefix, last entry first.
QStringList removeMissing(QrcDocument *doc, const std::function<bool(const QString &)> &exists);

// The red look the button takes while the collection file cannot be used.
void prepareButton(QPushButton *button);
// "qrc健康正常" (disabled) or "清除无效项共 n 项" with the paths as tool tip.
void showMissing(QPushButton *button, const QStringList &missing);
// The file's problem instead: a caption and the whole text as tool tip, disabled.
void showFileProblem(QPushButton *button, const QString &caption, const QString &text);
// Switches the red look on or off.
void setFileProblem(QPushButton *button, bool problem);
} // namespace QrcMissingEntries
