#pragma once
// Small file helpers of the tests: write, read and compare folder trees.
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
// Content of path; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Content of path as UTF-8 text; empty when it cannot be read.
QString readText(const QString &path);
// Relative path -> content of every entry under root (hidden ones too, links followed),
// "<dir>" for a folder: two snapshots compare equal when the trees hold the same.
QMap<QString, QByteArray> snapshot(const QString &root);

} // namespace TestSupport
