// Missing entries of the collection tab: entries whose file is gone, their removal, and the
// health button that counts them (or names the collection file's own problem).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "qrccheck.h"
#include "qrcfile.h"

class QPushButton;
class QWidget;

namespace QrcMissingEntries
{
// Removes the file entries for which exists(entry path) is false; returns the removed paths,
// prefix by prefix, last entry first.
QStringList removeMissing(QrcDocument *doc, const std::function<bool(const QString &)> &exists);

// Text and background of the health button's states and of the tab's banner, for a light or
// a dark window; each pair reads at a contrast of at least 4.5:1.
struct Look {
    QString healthyText, healthyBack; // "qrc健康正常"
    QString missingText, missingBack; // "清除无效项共 n 项"
    QString problemText, problemBack; // the collection file cannot be used; the banner
};
Look look(bool darkWindow);
// The button's looks for the window it sits in (light or dark palette): healthy, missing
// entries, and red while the collection file cannot be used.
void prepareButton(QPushButton *button);
// The banner's look for the window it sits in.
QString bannerStyle(const QWidget *banner);
// "qrc健康正常" (disabled) or "清除无效项共 n 项" with the paths as tool tip.
void showMissing(QPushButton *button, const QStringList &missing);
// The health of the collection as its check finds it: "qrc健康正常" (disabled) when it is
// healthy; else the counts of missing entries ("清除无效项共 n 项", enabled, as it clears
// them), duplicate resource paths and files not added, with the findings as tool tip. A
// collection with problems but no missing entry is disabled in the missing look.
void showHealth(QPushButton *button, const QrcCheck::Report &report);
// The file's problem instead: a caption and the whole text as tool tip, disabled.
void showFileProblem(QPushButton *button, const QString &caption, const QString &text);
// Switches the red look on or off.
void setFileProblem(QPushButton *button, bool problem);
} // namespace QrcMissingEntries
