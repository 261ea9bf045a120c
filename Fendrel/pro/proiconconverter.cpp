// Project tab: the carried icon converter, written out and started.
#include "proiconconverter.h"
#include "filehelper.h"
#include "toyconresource.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString ProIconConverter::extract(const QString &dir, QString *error)
{
    const QString target = dir + QLatin1Char('/') + programName();
    if (QFileInfo(target).isFile())
        return target;
    initToyconResource();
    QFile res(QStringLiteral(":/file/resource/") + programName());
    if (!res.open(QIODevice::ReadOnly)) {
        if (error)
            *error = res.errorString();
        return QString();
    }
    if (!QDir().mkpath(dir) || !FileHelper::writeFileData(target, res.readAll(), error))
        return QString();
    // A converter that cannot be run is no converter: the next folder is tried.
    if (!QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther)) {
        if (error)
            *error = QCoreApplication::translate("ProMainWidget", "无法设置可执行权限：%1")
                         .arg(QDir::toNativeSeparators(target));
        (void)QFile::remove(target);
        return QString();
    }
    return target;
}

void ProIconConverter::start(QWidget *parent)
{
    QString error;
    QString program = extract(QCoreApplication::applicationDirPath(), &error);
    if (program.isEmpty()) {
        // An installed program folder is often read-only; fall back to the user's data.
        program =
            extract(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), &error);
    }
    if (program.isEmpty() || !QProcess::startDetached(program, QStringList())) {
        VeskMessageBox::warning(
            parent, tr("提示"),
            tr("无法启动图标转换工具：%1").arg(program.isEmpty() ? error : program));
    }
}
