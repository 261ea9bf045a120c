#include "testtools.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace TestSupport
{

namespace
{

// Each Qt's qmake sits in that Qt's own folder; on the PATH, "qmake" may lead to either Qt,
// so it stands for Qt 5's only, and Qt 6's is "qmake6".
QString qmakeOf(int major)
{
    const QString own = QStringLiteral("/usr/lib/qt%1/bin/qmake").arg(major);
    if (QFileInfo(own).isExecutable())
        return own;
    return QStandardPaths::findExecutable(major == 5 ? QStringLiteral("qmake")
                                                     : QStringLiteral("qmake6"));
}

} // namespace

QString rccProgram()
{
    const QString own = QStringLiteral(VESK_QT_RCC);
    return QFileInfo(own).isExecutable() ? own : QString();
}

QList<Qmake> qmakePrograms()
{
    QList<Qmake> found;
    for (const int major : {QT_VERSION_MAJOR, QT_VERSION_MAJOR == 5 ? 6 : 5}) {
        const QString program = qmakeOf(major);
        if (!program.isEmpty())
            found.append({QStringLiteral("Qt %1").arg(major), program});
    }
    return found;
}

QString qmakeProgram()
{
    return qmakeOf(QT_VERSION_MAJOR);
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
