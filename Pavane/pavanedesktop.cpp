#include "pavanedesktop.h"

#include "platform.h"
#include "veskhelper.h"

namespace Pavane
{

namespace
{

using Maker = bool (*)(const QString &, const QString &, QString *, bool, QString *);

PackageInstall::Desktop::MakeShortcut shortcutMaker(Maker maker)
{
    return [maker](const QString &name, const QString &exe, QString *file, QString *why) {
        return maker(name, exe, file, true, why);
    };
}

} // namespace

PackageInstall::Desktop platformDesktop()
{
    PackageInstall::Desktop d;
    d.freeSpace = [](const QString &path) { return Platform::freeSpace(path); };
    d.desktopShortcut = shortcutMaker(&VeskHelper::CreateShortCut);
    d.startMenuShortcut = shortcutMaker(&VeskHelper::CreateStartMenuPath);
    d.taskBarShortcut = shortcutMaker(&VeskHelper::CreateTaskBarShortCut);
    return d;
}

void usePlatformDesktop()
{
    PackageInstall::setDesktop(platformDesktop());
}

} // namespace Pavane
