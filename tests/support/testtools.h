#pragma once
// Where the real tools the tests run are installed; empty when one is missing.
#include <QList>
#include <QString>

namespace TestSupport
{

// The resource compiler of the Qt this build uses.
QString rccProgram();
// A qmake and the Qt it belongs to ("Qt 5", "Qt 6").
struct Qmake {
    QString qt;
    QString program;
};
// The qmake of every installed Qt: the one of the Qt this build uses first, then the other.
QList<Qmake> qmakePrograms();
// The qmake of the Qt this build uses.
QString qmakeProgram();
// 7z of p7zip-full.
QString sevenZipProgram();
// A resource compiler for .rc scripts: MinGW's windres, else a plain windres.
QString windresProgram();
// python3, for the served folders of HttpDirServer.
QString pythonProgram();

} // namespace TestSupport
