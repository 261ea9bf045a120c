#pragma once
#include "proversioninfo.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// The version information a project holds, read from its qmake variables or from the resource
// script it names, and the edits that write back only the fields a form changed. Every other
// line stays the very same string, so it is written back byte for byte.
class ProVersionValues
{
public:
    enum Field { Version, Icon, Product, Company, Description, CopyRight, Language };
    static QList<Field> fields();
    static QString value(const ProVersionInfo &info, Field field);
    static void setValue(ProVersionInfo *info, Field field, const QString &value);
    // The qmake variable that carries field, e.g. "QMAKE_TARGET_COMPANY".
    static QString variable(Field field);
    // Whether two texts of field say the same ("0x409" and "0x0409" are one language).
    [[nodiscard]] static bool same(Field field, const QString &a, const QString &b);
    // Fields whose values differ between a and b.
    static QList<Field> differences(const ProVersionInfo &a, const ProVersionInfo &b);

    // An assignment as one logical line: the lines first..last ("\" continues a line).
    struct Assignment {
        int first = -1;
        int last = -1;
        QString head;    // indentation, scope, variable and operator with the blanks after it
        QString value;   // continuation parts joined by one blank, trailing comment removed
        QString comment; // a trailing "# ..." of a one-line assignment, with the blanks before it
        [[nodiscard]] bool found() const { return first >= 0; }
    };
    // The last active assignment ("=", "+=" or "*=", also under a "scope:" prefix) of variable.
    static Assignment findAssignment(const QStringList &lines, const QString &variable);
    // The value without the double quotes around it.
    static QString unquoted(const QString &value);
    // "0x409" -> "0x0409" (four upper-case hex digits); a text that is no number stays as it is.
    static QString normalLanguage(const QString &id);

    // What the project's variables say.
    static ProVersionInfo readProject(const QStringList &lines);
    // The script an active RC_FILE names, as written there without quotes and without a
    // leading "$$PWD/"; "" when none.
    static QString scriptName(const QStringList &lines);
    // What a resource script says: FILEVERSION (dotted), the first ICON statement's file, the
    // string values, and the language of Translation (else of the string table's block name).
    static ProVersionInfo readScript(const QStringList &lines);

    // lines with the fields whose values differ between file (what the lines say) and form
    // set to the form's: an assignment is replaced where it stands (a continued one whole), a
    // commented-out one is taken back in, a missing one appended; a field the user cleared is
    // commented out, one that was not there stays away. Appended lines get the project banner
    // above them unless the file has one. Nothing changes when nothing differs.
    static QStringList withChangedVariables(const QStringList &lines, const ProVersionInfo &file,
                                            const ProVersionInfo &form,
                                            const QDateTime &when = QDateTime::currentDateTime());
    // lines with the active assignment of variable commented out as one line ("" when none).
    static QStringList withAssignmentCommented(const QStringList &lines, const QString &variable);
};
