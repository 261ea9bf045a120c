#pragma once
#include <QCoreApplication>
#include <QString>
#include <functional>

class QWidget;

// "替换文件": puts the content of a chosen file under the name of an entry's file, after the
// suffix and keep/delete questions, optionally keeping a backup of the old file on the desktop.
// Questions go through the kit's dialogs (answerable by the dialog seam); each step is checked
// and its result logged through the callback. The collection itself is not touched.
class QrcFileReplacer
{
    Q_DECLARE_TR_FUNCTIONS(QrcFileReplacer)
public:
    enum Result { Cancelled, Replaced, BackupFailed, DeleteFailed, CopyFailed };
    using LogFunction = std::function<void(const QString &)>;

    // Backup folder on the user's desktop; empty when there is no desktop folder.
    static QString backupFolder();

    // Asks for the new file, then replaces oldPath with it.
    static Result replaceFile(QWidget *parent, const QString &oldPath, const LogFunction &log);
    // The checked steps after the questions; keep = back the old file up first.
    static Result replaceWith(const QString &oldPath, const QString &newPath, bool keep,
                              const LogFunction &log);
};
