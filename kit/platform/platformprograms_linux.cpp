#include "platformprograms.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace Platform
{

QString findProgram(const QString &name, const QString &preferredDir)
{
    if (!preferredDir.isEmpty()) {
        const QString local = preferredDir + "/" + name;
        if (QFileInfo(local).isFile() && QFileInfo(local).isExecutable())
            return local;
    }
    return QStandardPaths::findExecutable(name);
}

bool isPackagedInstall(const QString &programDir)
{
    return !programDir.isEmpty() &&
           QFileInfo(programDir + QStringLiteral("/" VESK_BIN_TO_DATA)).isDir();
}

QStringList packagedPrograms()
{
    return QStringLiteral(VESK_PACKAGED_PROGRAMS).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString exeSuffix()
{
    return QString();
}

} // namespace Platform
