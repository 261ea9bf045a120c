#include "testtools.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace TestSupport
{

namespace
{

// Qt 5's tools sit in its own folder; the PATH may lead to another Qt's first.
QString qtTool(const QString &name)
{
    const QString own = QStringLiteral("/usr/lib/qt5/bin/") + name;
    if (QFileInfo(own).isExecutable())
        return own;
    return QStandardPaths::findExecutable(name);
}

} // namespace

QString rccProgram()
{
    return qtTool(QStringLiteral("rcc"));
}

QString qmakeProgram()
{
    return qtTool(QStringLiteral("qmake"));
}

QString sevenZipProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("7z"));
}

QString windresProgram()
{
    const QString mingw =
        QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-windres"));
    return mingw.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("windres")) : mingw;
}

QString pythonProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace TestSupport
