// Replacing the file behind an entry by a chosen one, with an optional backup.
#include "qrcfilereplacer.h"

#include "qglobalpath.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

QString QrcFileReplacer::backupFolder()
{
    QString desktop;
    if (!QGlobalPath::CreateDesktopFolder(QStringLiteral("FDX"), &desktop))
        return QString();
    return desktop + QStringLiteral("/QRCBackup");
}

QrcFileReplacer::Result QrcFileReplacer::replaceFile(QWidget *parent, const QString &oldPath,
                                                     const LogFunction &log)
{
    const QString old = QDir::fromNativeSeparators(oldPath);
    qDebug().noquote() << "log: filePath = " + QDir::toNativeSeparators(old);
    const QString chosen = VeskDialogs::getOpenFileName(parent, tr("选择新文件进行替换"));
    if (chosen.isEmpty())
        return Cancelled;
    if (QFileInfo(chosen).suffix().toLower() != QFileInfo(old).suffix().toLower()) {
        const int answer = VeskMessageBox::questionText(
            parent, tr("后缀错误"), tr("后缀不一致，是否继续？"), {tr("继续"), tr("取消")});
        if (answer != 0)
            return Cancelled;
    }
    const int answer = VeskMessageBox::questionText(
        parent, tr("处理原文件"), tr("是否保留原文件？"),
        {tr("不保留，删除并替换"), tr("保留，移动默认位置并替换"), tr("取消")});
    if (answer != 0 && answer != 1)
        return Cancelled;
    return replaceWith(old, chosen, answer == 1, log);
}

QrcFileReplacer::Result QrcFileReplacer::replaceWith(const QString &oldPath, const QString &newPath,
                                                     bool keep, const LogFunction &log)
{
    const QString old = QDir::fromNativeSeparators(oldPath);
    const QFileInfo oldInfo(old);

    if (keep) {
        const QString folder = backupFolder();
        const QString backup = folder + "/" + oldInfo.fileName();
        qDebug().noquote() << "log: backupFilePath = " + backup;
        // No desktop gives no backup folder; never fall back to a folder at the root.
        if (folder.isEmpty() || !QGlobalPath::MakePath(folder) ||
            !QGlobalPath::CopyOneFile(old, backup, false)) {
            log(tr("备份原文件失败"));
            return BackupFailed;
        }
    }

    // The new content is staged beside the old file and renamed over it in one step (the
    // kit's file replace): the old file is never removed first, so a failure at any point
    // leaves it as it was, and choosing the entry's own file does not destroy it. A folder
    // that takes no new file cannot have its file replaced, which is reported as that.
    QTemporaryFile stage;
    if (!QGlobalPath::StageFile(&stage, old)) {
        log(tr("删除原文件失败"));
        return DeleteFailed;
    }
    QFile source(newPath);
    bool staged = QFileInfo(newPath).isFile() && source.open(QIODevice::ReadOnly);
    while (staged && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        staged = !(chunk.isEmpty() && source.error() != QFileDevice::NoError) &&
                 stage.write(chunk) == chunk.size();
    }
    // The file keeps the chosen file's mode, not the staging file's user-only one.
    staged = staged && stage.flush() && stage.setPermissions(QFileInfo(newPath).permissions());
    if (!staged) {
        log(tr("替换失败"));
        return CopyFailed;
    }
    stage.close();
    if (!QGlobalPath::ReplaceFile(stage.fileName(), old)) {
        log(tr("删除原文件失败"));
        return DeleteFailed;
    }
    stage.setAutoRemove(false);
    log(tr("替换成功"));
    return Replaced;
}
