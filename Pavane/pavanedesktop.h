#pragma once
#include "packageinstall.h"

namespace Pavane
{

// The install procedure's desktop on this platform: the kit's shortcuts (with the program's
// icon beside it) and the volume query.
PackageInstall::Desktop platformDesktop();
// Hands platformDesktop() to the procedure; the program calls it before installing.
void usePlatformDesktop();

} // namespace Pavane
