#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text of the freedesktop files the platform layer writes; pure functions.
namespace DesktopFiles
{

// Quotes one argument of an Exec line by the freedesktop Desktop Entry quoting rules.
QString quoteExecArg(const QString &arg);
// Escapes a value of a string key (\s \n \t \r \\).
QString escapeValue(const QString &value);

struct Entry {
    QString name;
    QString comment;
    QString exec;      // program path, quoted by desktopEntry
    QStringList args;  // appended to Exec, quoted
    QString fieldCode; // e.g. "%f", appended unquoted
    QString icon;
    QString path; // working folder
    QStringList mimeTypes;
    QStringList categories;
    bool noDisplay = false;
};
QString desktopEntry(const Entry &entry);

// MIME type name this kit registers for a suffix (".qrc" -> "text/x-qrc", ...).
QString mimeTypeForSuffix(const QString &suffix);
// shared-mime-info package declaring a glob for each given (mimeType, suffix) pair.
QString mimePackage(const QList<QPair<QString, QString>> &types);

// mimeapps.list with desktopId added to "Added Associations" for mimeType, into *out. Only
// the type's line changes (or one new line, or a new group at the end); every other byte is
// kept, and a new line ends like the file's lines. An entry already present is not repeated,
// and an association the user removed (under "Removed Associations") is left removed. A file
// that is not clean UTF-8, or holds a carriage return that ends no line, is not edited: false,
// with the reason in *why.
[[nodiscard]] bool addAssociation(const QByteArray &mimeAppsList, const QString &mimeType,
                                  const QString &desktopId, QByteArray *out,
                                  QString *why = nullptr);
// True when mimeapps.list lists desktopId for mimeType under the given group.
[[nodiscard]] bool listsAssociation(const QByteArray &mimeAppsList, const QString &group,
                                    const QString &mimeType, const QString &desktopId);

// Program of the Exec line of a desktop entry's [Desktop Entry] group, unquoted; empty
// when there is none.
QString execProgram(const QString &desktopEntryText);
// True when a shared-mime-info package text declares mimeType.
[[nodiscard]] bool packageDeclares(const QString &mimePackageText, const QString &mimeType);

} // namespace DesktopFiles
