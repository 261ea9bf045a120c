#include "fileeditcommand.h"
#include "errortext.h"
#include "filehelper.h"
#include "posixfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <cerrno>

namespace
{
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

FileEditCommand::FileEditCommand(const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent)
{
}

void FileEditCommand::addChange(const QString &path, const Content &before, const Content &after)
{
    m_changes.append({path, before, after});
}

void FileEditCommand::addChange(const QString &path, const QByteArray &before,
                                const QByteArray &after)
{
    addChange(path, Content{true, before}, Content{true, after});
}

bool FileEditCommand::setAfter(const QString &path, const Content &after)
{
    for (Change &c : m_changes) {
        if (c.path == path) {
            c.after = after;
            return true;
        }
    }
    return false;
}

void FileEditCommand::addRename(const QString &from, const QString &to)
{
    m_renames.append({from, to});
}

FileEditCommand::Content FileEditCommand::read(const QString &path)
{
    const PosixFiles::Status st = PosixFiles::status(path);
    if (st.kind == PosixFiles::Kind::Missing &&
        PosixFiles::linkStatus(path).kind == PosixFiles::Kind::Missing)
        return Content{};
    Content c;
    c.exists = true;
    QFile f(path);
    if (st.kind != PosixFiles::Kind::File || !f.open(QIODevice::ReadOnly)) {
        // Never equal to anything an edit left: a NUL-led marker no text file holds.
        c.bytes = QByteArray("\0unreadable\0", 12);
        return c;
    }
    c.bytes = f.readAll();
    return c;
}

bool FileEditCommand::check(bool forward, QString *why) const
{
    // Renames first: from must be there and to free (or already done).
    for (const auto &r : m_renames) {
        const QString from = forward ? r.first : r.second;
        const QString to = forward ? r.second : r.first;
        const bool fromThere = QFileInfo::exists(from) || QFileInfo(from).isSymLink();
        const bool toThere = QFileInfo::exists(to) || QFileInfo(to).isSymLink();
        if (!fromThere && toThere)
            continue; // done already
        if (!fromThere || toThere) {
            if (why)
                *why = tr("%1 已在别处被改动。").arg(native(fromThere ? to : from));
            return false;
        }
    }
    for (const Change &c : m_changes) {
        const Content now = read(c.path);
        const Content &from = forward ? c.before : c.after;
        const Content &to = forward ? c.after : c.before;
        if (now != from && now != to) {
            if (why)
                *why = tr("%1 已在别处被改动。").arg(native(c.path));
            return false;
        }
    }
    return true;
}

bool FileEditCommand::canUndo(QString *why) const
{
    return check(false, why);
}

bool FileEditCommand::canRedo(QString *why) const
{
    return check(true, why);
}

bool FileEditCommand::renameAll(bool forward, QString *why)
{
    QList<QPair<QString, QString>> done;
    const int n = m_renames.size();
    for (int k = 0; k < n; ++k) {
        const auto &r = m_renames.at(forward ? k : n - 1 - k);
        const QString from = forward ? r.first : r.second;
        const QString to = forward ? r.second : r.first;
        if (!QFileInfo::exists(from) && QFileInfo::exists(to))
            continue;
        errno = 0;
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(from, to)) {
            if (why)
                *why = tr("无法将 %1 重命名为 %2：%3")
                           .arg(native(from), native(to), ErrorText::fromErrno(errno));
            for (const auto &d : done)
                (void)QFile::rename(d.second, d.first);
            return false;
        }
        done.append({from, to});
    }
    return true;
}

bool FileEditCommand::apply(bool forward)
{
    m_failed = false;
    m_error.clear();
    if (!check(forward, &m_error)) {
        m_failed = true;
        return false;
    }
    // Renames go first on the way forward and last on the way back, so the contents are
    // written at the names they had in that state.
    if (forward && !renameAll(true, &m_error)) {
        m_failed = true;
        return false;
    }
    QList<const Change *> written;
    bool ok = true;
    for (const Change &c : m_changes) {
        const Content &to = forward ? c.after : c.before;
        if (read(c.path) == to)
            continue;
        QString error;
        bool done;
        if (to.exists) {
            done = FileHelper::writeFileData(c.path, to.bytes, &error);
        } else {
            errno = 0;
            done = QFile::remove(c.path);
            if (!done)
                error = ErrorText::fromErrno(errno);
        }
        if (!done) {
            m_error = tr("无法写入 %1：%2").arg(native(c.path), error);
            ok = false;
            break;
        }
        written.append(&c);
    }
    if (!ok) {
        // Put back what this step wrote, so the files stay in one state.
        for (const Change *c : written) {
            const Content &from = forward ? c->before : c->after;
            if (from.exists)
                (void)FileHelper::writeFileData(c->path, from.bytes);
            else
                (void)QFile::remove(c->path);
        }
        // On the way back nothing was renamed yet.
        if (forward)
            (void)renameAll(false, nullptr);
        m_failed = true;
        return false;
    }
    if (!forward && !renameAll(false, &m_error)) {
        for (const Change *c : written) {
            if (c->after.exists)
                (void)FileHelper::writeFileData(c->path, c->after.bytes);
            else
                (void)QFile::remove(c->path);
        }
        m_failed = true;
        return false;
    }
    return true;
}

void FileEditCommand::redo()
{
    // failed() and error() carry the outcome to undoOn/redoOn.
    (void)apply(true);
    // The push's own redo: the tab has just written and shown this state.
    if (!m_applied) {
        m_applied = true;
        return;
    }
    if (m_afterApply)
        m_afterApply();
}

void FileEditCommand::undo()
{
    (void)apply(false);
    if (m_afterApply)
        m_afterApply();
}

bool FileEditCommand::undoOn(QUndoStack *stack, QString *why)
{
    if (!stack || !stack->canUndo())
        return false;
    const int index = stack->index();
    auto *cmd =
        dynamic_cast<FileEditCommand *>(const_cast<QUndoCommand *>(stack->command(index - 1)));
    if (cmd && !cmd->canUndo(why))
        return false;
    stack->undo();
    if (cmd && cmd->failed()) {
        if (why)
            *why = cmd->error();
        // The files are back as they were; put the stack back too (that redo writes nothing).
        stack->setIndex(index);
        return false;
    }
    return true;
}

bool FileEditCommand::redoOn(QUndoStack *stack, QString *why)
{
    if (!stack || !stack->canRedo())
        return false;
    const int index = stack->index();
    auto *cmd = dynamic_cast<FileEditCommand *>(const_cast<QUndoCommand *>(stack->command(index)));
    if (cmd && !cmd->canRedo(why))
        return false;
    stack->redo();
    if (cmd && cmd->failed()) {
        if (why)
            *why = cmd->error();
        stack->setIndex(index);
        return false;
    }
    return true;
}
