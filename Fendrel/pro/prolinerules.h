#pragma once
#include "itemoptions.h"
#include "proversioninfo.h"

#include <QDateTime>
#include <QStringList>

// Line rules over a qmake project held as a list of lines. Lines read from a file keep
// their terminator; lines made here carry none (the writer adds "\n").
class ProLineRules
{
public:
    // True when line starts with key, "#" + key or "# " + key.
    [[nodiscard]] static bool belongsToItem(const QString &line, const QString &key);
    static QStringList setProItem(const QString &key, const QStringList &lines,
                                  const ItemOptions &options);
    // Value of the first assignment line mentioning key, "" when none.
    static QString readProValue(const QStringList &lines, const QString &key);
    // TARGET plus ".exe" (app) or ".dll" (lib), "" when undecided.
    static QString targetFileName(const QStringList &lines);

    static QString bannerMarker() { return QStringLiteral("# Project Info created"); }
    static QStringList projectInfoHeader(const QDateTime &when = QDateTime::currentDateTime());
    static QStringList
    insertProjectInfoHeader(const QString &key, const QStringList &lines,
                            const QDateTime &when = QDateTime::currentDateTime());
    // The qmake route: the version information as qmake variables (empty texts comment an
    // entry out), RC_FILE commented out and the banner above VERSION.
    static QStringList withVersionVariables(const QStringList &lines, const ProVersionInfo &info,
                                            const QDateTime &when = QDateTime::currentDateTime());
    // The resource-script route: RC_FILE names the script, the version variables are
    // commented out (the script holds what they would say).
    static QStringList withResourceScript(const QStringList &lines, const QString &scriptName);
    static QStringList insertLineNear(const QString &line, const QString &anchor1,
                                      const QString &anchor2, const QStringList &lines);

    // The line without its "\n" / "\r\n".
    static QString chopTerminator(const QString &line);
    // Rows of the viewer: one per line, without terminators; a line a rule made of several
    // lines gives one row for each.
    static QStringList displayLines(const QStringList &lines);
    // The text written for the list: a "\n" added where a line has no terminator.
    static QString joinForWrite(const QStringList &lines);
};
