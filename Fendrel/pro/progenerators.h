#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text of the generated files: folder .pri, umbrella header, resource skeleton collection.
class ProGenerators
{
public:
    // Suffixes of every .pri section, in section order.
    static QStringList priSuffixes();
    // files: paths relative to the folder with "/" separators, in the order to list them.
    // Lines end in "\n".
    static QString priText(const QStringList &files);
    // Folder of each header that lies in a subfolder, once per such header.
    static QStringList headerIncludeFolders(const QStringList &headers);
    static QString umbrellaHeaderText(const QStringList &headers);
    // The collection template with the style-sheet entry after its second line.
    static QByteArray skeletonQrc(const QByteArray &templateData);
    // folder: the .pri's folder relative to the project; "" or "." for the project folder.
    static QString includeLine(const QString &folder, const QString &priFileName)
    {
        if (folder.isEmpty() || folder == QLatin1String("."))
            return QStringLiteral("include(%1)").arg(qmakePath(priFileName));
        return QStringLiteral("include(%1)")
            .arg(qmakePath(folder + QLatin1Char('/') + priFileName));
    }
    // Folder of a generated .pri as the project's include line names it, both paths absolute
    // and clean: relative to projectDir when inside it (not a sibling sharing its name
    // prefix), else the folder's base name; inside tells which.
    static QString priIncludeFolder(const QString &projectDir, const QString &folder, bool *inside);
    // True when the project includes the .pri already, also in the unquoted form an earlier
    // version wrote for a folder with blanks.
    static bool hasInclude(const QStringList &lines, const QString &includeLine);
    // "$$PWD/" + relative, in double quotes when it holds a blank: qmake splits values at
    // blanks, so "my widget.cpp" would otherwise become two entries.
    static QString qmakePath(const QString &relative);
};
