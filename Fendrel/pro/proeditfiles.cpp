// Writes of one project-tab edit, recorded for its undo step.
#include "proeditfiles.h"
#include "filehelper.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFileInfo>

void ProEditCommand::redo()
{
    // The push's own redo finds its folders and files made already.
    if (pushed() && canRedo()) {
        // One that cannot be made makes the writes into it fail, and the step says so.
        for (const QString &folder : qAsConst(m_folders))
            (void)QDir().mkdir(folder);
    }
    FileEditCommand::redo();
}

void ProEditCommand::undo()
{
    FileEditCommand::undo();
    if (failed())
        return;
    // Only an empty folder goes: whatever was put in it since stays, with the folder.
    for (int i = m_folders.size() - 1; i >= 0; --i)
        (void)QDir().rmdir(m_folders.at(i)); // one that is not empty is meant to stay
}

QString ProEditFiles::unreadableText(const QString &path, const QString &why)
{
    return tr("无法读取文件：%1（%2），不会写入该文件").arg(QDir::toNativeSeparators(path), why);
}

void ProEditFiles::aboutToChange(const QString &path)
{
    if (!m_recording)
        return;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (!m_before.contains(key))
        m_before.insert(key, FileEditCommand::read(key));
}

bool ProEditFiles::write(const QString &path, const QStringList &lines, bool showResult)
{
    aboutToChange(path);
    if (!m_store.write(path, lines)) {
        if (showResult)
            VeskMessageBox::critical(m_parent, tr("结果"), tr("写入失败"));
        return false;
    }
    if (m_written)
        m_written(path, lines);
    if (showResult)
        VeskMessageBox::information(m_parent, tr("结果"), tr("写入完成"));
    return true;
}

bool ProEditFiles::writeData(const QString &path, const QByteArray &bytes, QString *error)
{
    aboutToChange(path);
    return FileHelper::writeFileData(path, bytes, error);
}

bool ProEditFiles::makeFolder(const QString &folder)
{
    QStringList missing;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
         !QFileInfo::exists(f) && !QFileInfo(f).isSymLink(); f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (QFileInfo(f).path() == f)
            break;
    }
    if (missing.isEmpty())
        return QFileInfo(folder).isDir();
    for (const QString &f : qAsConst(missing)) {
        if (!QDir().mkdir(f))
            return false;
        if (m_recording)
            m_folders << f;
    }
    return true;
}

void ProEditFiles::begin()
{
    m_recording = true;
    m_before.clear();
    m_folders.clear();
}

ProEditCommand *ProEditFiles::finish(const QString &text)
{
    m_recording = false;
    ProEditCommand *command = nullptr;
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        const FileEditCommand::Content after = FileEditCommand::read(it.key());
        if (after == it.value())
            continue;
        if (!command)
            command = new ProEditCommand(text);
        command->addChange(it.key(), it.value(), after);
    }
    if (!m_folders.isEmpty()) {
        if (!command)
            command = new ProEditCommand(text);
        command->addFolders(m_folders);
    }
    m_before.clear();
    m_folders.clear();
    return command;
}
