#pragma once
#include "itemoptions.h"
#include "proversioninfo.h"
#include "proversionvalues.h"

#include <QStringList>

// Line rules over a Windows resource script (.rc) held as a list of lines.
class RcLineRules
{
public:
    // What the write command puts into a script. Empty texts comment an entry out.
    struct VersionFields {
        QString icon;    // icon file name for IDI_ICON1
        QString version; // comma form, for FILEVERSION / PRODUCTVERSION and the strings
        QString company;
        QString description;
        QString copyRight;
        QString originalFilename;
        QString product;
        QString language; // e.g. "0x0804"
        // Which of the entries applyVersionInfo writes; the others stay as the script has them.
        enum Entry : unsigned {
            IconEntry = 1,
            VersionEntries = 2, // FILEVERSION, PRODUCTVERSION and the two version strings
            CompanyEntry = 4,
            DescriptionEntry = 8,
            CopyRightEntry = 16,
            OriginalFilenameEntry = 32,
            ProductEntry = 64,
            LanguageEntries = 128, // Translation and the string table's block name
            AllEntries = 255
        };
        unsigned entries = AllEntries;
    };

    // The form's values as a script takes them (version in the comma form); no file name.
    static VersionFields fieldsOf(const ProVersionInfo &info);
    // The entries that carry the given fields.
    static unsigned entriesFor(const QList<ProVersionValues::Field> &fields);

    // Name of the script the resource route writes beside the project: "Tool.pro" gives
    // "Tool.rc", a name without ".pro" gets ".rc" added.
    static QString scriptFileName(const QString &projectFileName)
    {
        QString name = projectFileName;
        if (name.endsWith(QLatin1String(".pro")))
            name.chop(4);
        return name + QStringLiteral(".rc");
    }
    // Only hasValue, quoted and value are used. A quoted value is written "value\0".
    static QStringList setRcItem(const QString &key, const QStringList &lines,
                                 const ItemOptions &options);
    // "1.0.0.0" -> "1,0,0,0", the form FILEVERSION and the string values take.
    static QString commaVersion(const QString &version)
    {
        return QString(version).replace('.', ',');
    }
    // Edits the script's VERSIONINFO block where it stands, whatever its indentation (BEGIN/END
    // or braces): each value line is replaced in place, a missing one is added inside its
    // block. The language sets Translation and the string table's block name alike (with the
    // block's code page), as a resource compiler pairs them. Returns false and leaves lines alone
    // when there is no block these rules can edit (no VERSIONINFO statement with a string table),
    // since appending entries outside the block breaks the script.
    [[nodiscard]] static bool applyVersionInfo(QStringList &lines, const VersionFields &fields);
    // The script with "#pragma code_page(65001)" as its first line, unless it names a code
    // page already: without it a resource compiler reads UTF-8 text in the system code page.
    static QStringList withUtf8CodePage(const QStringList &lines);
    static QString utf8CodePageLine() { return QStringLiteral("#pragma code_page(65001)"); }
};
