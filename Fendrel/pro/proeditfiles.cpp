// Writes of one project-tab edit, recorded for its undo step.
#include "proeditfiles.h"
#include "filehelper.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFileInfo>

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

void ProEditFiles::begin()
{
    m_recording = true;
    m_before.clear();
}

FileEditCommand *ProEditFiles::finish(const QString &text)
{
    m_recording = false;
    FileEditCommand *command = nullptr;
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        const FileEditCommand::Content after = FileEditCommand::read(it.key());
        if (after == it.value())
            continue;
        if (!command)
            command = new FileEditCommand(text);
        command->addChange(it.key(), it.value(), after);
    }
    m_before.clear();
    return command;
}
