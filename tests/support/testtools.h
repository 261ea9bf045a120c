#pragma once
// Where the real tools the tests run are installed; empty when one is missing.
#include <QString>

namespace TestSupport
{

// Qt's resource compiler (Qt 5's own, not another Qt's of the same name).
QString rccProgram();
// Qt 5's qmake.
QString qmakeProgram();
// 7z of p7zip-full.
QString sevenZipProgram();
// A resource compiler for .rc scripts: MinGW's windres, else a plain windres.
QString windresProgram();
// python3, for the served folders of HttpDirServer.
QString pythonProgram();

} // namespace TestSupport
