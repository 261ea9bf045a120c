// The document of a collection tab: the file as read and the steps written to it.
#include "qrceditdocument.h"

#include <QUndoStack>
#include <utility>

QrcEditDocument::QrcEditDocument(QObject *parent) : QObject(parent), m_undo(new QUndoStack(this))
{
    // A step that was undone is no place for a later save of the open command to add to.
    connect(m_undo, &QUndoStack::indexChanged, this, [this] {
        if (m_openStep && m_undo->command(m_undo->index() - 1) != m_openStep)
            m_openStep = nullptr;
    });
}

void QrcEditDocument::read(const QString &path)
{
    if (path != m_file.path()) {
        m_undo->clear();
        m_pendingRenames.clear();
        m_pendingCreated.clear();
        m_openStep = nullptr;
    }
    m_file.read(path);
}

void QrcEditDocument::push(FileEditCommand *cmd)
{
    // The step wrote the file (or found it changed): the reading follows it.
    cmd->setAfterApply([this] {
        m_file.read(m_file.path());
        emit steppedSig();
    });
    m_undo->push(cmd);
    if (m_stepOpen)
        m_openStep = cmd;
}

QrcEditDocument::SaveResult QrcEditDocument::save(const QrcDocument &doc, QString *error)
{
    // Never a document older than its file: this edit was made on an older reading.
    if (m_file.changedOnDisk()) {
        keepRenames();
        return ChangedElsewhere;
    }
    const FileEditCommand::Content before{m_file.stamp().exists, m_file.bytes()};
    const QByteArray after = m_file.bytesFor(doc);
    if (before.exists && after == before.bytes) {
        keepRenames();
        return Unchanged;
    }
    QString why;
    if (!m_file.write(after, &why)) {
        keepRenames();
        if (error)
            *error = why;
        return WriteFailed;
    }
    const auto renames = std::exchange(m_pendingRenames, {});
    const QStringList created = std::exchange(m_pendingCreated, {});
    const FileEditCommand::Content written{true, after};
    // A later save of the same command ends the step it began.
    if (m_openStep && renames.isEmpty() && m_openStep->setAfter(m_file.path(), written)) {
        for (const QString &c : created)
            m_openStep->addChange(c, FileEditCommand::Content{}, FileEditCommand::read(c));
        return Saved;
    }
    auto *cmd = new FileEditCommand(tr("修改qrc文件"));
    for (const auto &r : renames)
        cmd->addRename(r.first, r.second);
    cmd->addChange(m_file.path(), before, written);
    for (const QString &c : created)
        cmd->addChange(c, FileEditCommand::Content{}, FileEditCommand::read(c));
    push(cmd);
    return Saved;
}

void QrcEditDocument::noteCreated(const QString &path)
{
    m_pendingCreated << path;
}

void QrcEditDocument::noteRename(const QString &from, const QString &to)
{
    m_pendingRenames.append({from, to});
}

void QrcEditDocument::keepRenames()
{
    if (m_pendingRenames.isEmpty() && m_pendingCreated.isEmpty())
        return;
    auto *cmd = new FileEditCommand(tr("重命名文件"));
    for (const auto &r : std::exchange(m_pendingRenames, {}))
        cmd->addRename(r.first, r.second);
    for (const QString &c : std::exchange(m_pendingCreated, {}))
        cmd->addChange(c, FileEditCommand::Content{}, FileEditCommand::read(c));
    push(cmd);
}

void QrcEditDocument::addToLastStep(const QString &path, const FileEditCommand::Content &before,
                                    const FileEditCommand::Content &after)
{
    if (m_undo->index() == 0)
        return;
    auto *cmd = dynamic_cast<FileEditCommand *>(
        const_cast<QUndoCommand *>(m_undo->command(m_undo->index() - 1)));
    if (cmd)
        cmd->addChange(path, before, after);
}

void QrcEditDocument::pushFileStep(const QString &text, const QString &path,
                                   const FileEditCommand::Content &before,
                                   const FileEditCommand::Content &after)
{
    if (before == after)
        return;
    auto *cmd = new FileEditCommand(text);
    cmd->addChange(path, before, after);
    push(cmd);
}

void QrcEditDocument::asOneStep(const std::function<void()> &command)
{
    if (m_stepOpen) {
        command();
        return;
    }
    m_stepOpen = true;
    m_openStep = nullptr;
    command();
    m_stepOpen = false;
    m_openStep = nullptr;
}

bool QrcEditDocument::undo(QString *why)
{
    return FileEditCommand::undoOn(m_undo, why);
}

bool QrcEditDocument::redo(QString *why)
{
    return FileEditCommand::redoOn(m_undo, why);
}
