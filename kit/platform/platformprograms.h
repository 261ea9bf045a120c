#pragma once
#include <QString>
#include <QStringList>

// The platform's programs and program folders: what tools without a desktop (mkpackage, the
// installer's core) need of the platform layer, in a target that links Qt Core only.
namespace Platform
{

// A helper program: first in the given folder, then on the PATH. Empty when none is found.
QString findProgram(const QString &name, const QString &preferredDir = QString());

// True when programDir is the program folder of an installed prefix (cmake --install, a
// package): the tool set's data folder sits at its installed place beside it. Such a folder
// (/usr/bin) is shared with other programs and belongs to the package manager.
[[nodiscard]] bool isPackagedInstall(const QString &programDir);
// File names of the tool set's programs, as installed into the program folder.
QStringList packagedPrograms();

// Platform's executable suffix ("" here).
QString exeSuffix();

} // namespace Platform
