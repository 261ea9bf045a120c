#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QUndoCommand>
#include <functional>

class QUndoStack;

// One undoable edit of a user's files, kept as each file's bytes before and after it (a file
// that does not exist is a state too, so creating a file undoes) and as renames on disk.
// Undo and redo write through the kit's safe replace, and only when every file still holds
// what the other direction left: a change made elsewhere in the meantime is never written
// over; the step refuses and says which file changed.
//
// A tab makes its edit and writes it itself (reporting a failed write), then pushes the
// command: the first redo finds the files already as they should be and writes nothing.
class FileEditCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(FileEditCommand)

public:
    struct Content {
        bool exists = false;
        QByteArray bytes;
        bool operator==(const Content &o) const
        {
            return exists == o.exists && (!exists || bytes == o.bytes);
        }
        bool operator!=(const Content &o) const { return !(*this == o); }
    };
    struct Change {
        QString path;
        Content before;
        Content after;
    };

    explicit FileEditCommand(const QString &text, QUndoCommand *parent = nullptr);
    // The edit changed path's bytes from before to after.
    void addChange(const QString &path, const Content &before, const Content &after);
    void addChange(const QString &path, const QByteArray &before, const QByteArray &after);
    // A later write of the same edit: path's change now ends at after. False when the command
    // holds no change of path.
    [[nodiscard]] bool setAfter(const QString &path, const Content &after);
    // The edit renamed from to to (done before the content changes, undone after them).
    void addRename(const QString &from, const QString &to);

    void redo() override;
    void undo() override;

    // Whether the files hold the state undo (redo) starts from, or already its result;
    // why, when given, names the first file that holds neither.
    [[nodiscard]] bool canUndo(QString *why = nullptr) const;
    [[nodiscard]] bool canRedo(QString *why = nullptr) const;
    // Whether the last undo or redo failed, and why.
    [[nodiscard]] bool failed() const { return m_failed; }
    QString error() const { return m_error; }
    // Called after every undo or redo that ran (also a refused one), but not after the
    // push's own redo, so the tab reads its files again and shows what they hold.
    void setAfterApply(std::function<void()> fn) { m_afterApply = std::move(fn); }

    // The file as it is now; a folder or unreadable file counts as neither absent nor any
    // bytes (it never matches).
    static Content read(const QString &path);

    // Undoes (redoes) the stack's next step when its files allow it; otherwise, or when the
    // write fails, leaves the stack where it was and returns false with the reason. Steps
    // that are not FileEditCommands just run.
    [[nodiscard]] static bool undoOn(QUndoStack *stack, QString *why);
    [[nodiscard]] static bool redoOn(QUndoStack *stack, QString *why);

protected:
    // Whether the push's own redo has run (it writes nothing).
    bool pushed() const { return m_applied; }

private:
    [[nodiscard]] bool check(bool forward, QString *why) const;
    [[nodiscard]] bool apply(bool forward);
    [[nodiscard]] bool renameAll(bool forward, QString *why);

    QList<Change> m_changes;
    QList<QPair<QString, QString>> m_renames;
    bool m_failed = false;
    bool m_applied = false;
    QString m_error;
    std::function<void()> m_afterApply;
};
