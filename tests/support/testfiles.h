#pragma once
// File helpers of the tests: write and read files, build a tree, describe a tree to compare it.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

namespace TestSupport
{

// Writes data to path, creating its folders; true when every byte was written.
bool writeFile(const QString &path, const QByteArray &data);
// The same, then sets exactly these permissions (none given: left as created).
bool writeFile(const QString &path, const QByteArray &data, QFile::Permissions mode);
// writeFile, then execute permission for owner, group and others is added to the file's.
bool writeExecutable(const QString &path, const QByteArray &data);
// Adds permissions to those path has.
bool addPermissions(const QString &path, QFile::Permissions extra);
// A symbolic link at path holding target (not made absolute), its folders created.
bool writeLink(const QString &target, const QString &path);
// Entries under root by relative path: "<dir>" makes a folder, "<link>TARGET" a symbolic link
// holding TARGET, anything else a file of that content. True when all were made.
bool writeTree(const QString &root, const QMap<QString, QByteArray> &entries);
// Content of path; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Content of path as UTF-8 text; empty when it cannot be read.
QString readText(const QString &path);
// The text of the symbolic link path; empty when it is none.
QString linkText(const QString &path);

// Relative path -> content of every entry under root (hidden and special ones too, links
// followed): "<dir>" for a folder, "<other>" for what cannot be read (a dangling link, a
// socket). Two snapshots compare equal when the trees hold the same.
QMap<QString, QByteArray> snapshot(const QString &root);

// What describeTree tells of each entry besides its kind, mode and link text.
enum TreeDetail {
    TreeModes = 0,
    TreeContent = 1, // a file's bytes (as an MD5 sum)
    TreeTimes = 2,   // the modification second of everything but links
};
Q_DECLARE_FLAGS(TreeDetails, TreeDetail)
// Relative path -> "KIND MODE" (dir, file, link or other; octal st_mode) of every entry under
// root, links not followed, then " -> TARGET" for a link and the asked details for the others:
// what `cp -a` keeps, to compare two trees.
QMap<QString, QString> describeTree(const QString &root, TreeDetails details = TreeContent);

} // namespace TestSupport

Q_DECLARE_OPERATORS_FOR_FLAGS(TestSupport::TreeDetails)
