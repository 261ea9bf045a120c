#pragma once
#include "fileeditcommand.h"
#include "qrcdocumentfile.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QUndoStack;

// The document of a collection tab: the file as read (QrcDocumentFile) and the stack of the
// edits written to it. Every edit is written over the lines read and becomes one undo step;
// undo and redo write the bytes back and refuse when a file changed elsewhere. No widgets: the
// tab shows the collection and the messages.
class QrcEditDocument : public QObject
{
    Q_OBJECT
public:
    enum SaveResult {
        Saved,
        Unchanged,        // doc is what the file holds; nothing written
        ChangedElsewhere, // the file is no longer the one read; nothing written
        WriteFailed,
    };

    explicit QrcEditDocument(QObject *parent = nullptr);

    // Reads path; another path than the one read starts with an empty stack.
    void read(const QString &path);
    // A path that was never there: an empty collection the first save creates.
    void startNew() { m_file.startNew(); }
    const QrcDocumentFile &file() const { return m_file; }
    [[nodiscard]] bool changedOnDisk() const { return m_file.changedOnDisk(); }
    QUndoStack *undoStack() const { return m_undo; }

    // Writes doc over the lines read, as an undo step with the renames noted since the last
    // save (or as part of the open step, see asOneStep). error tells why a write failed.
    SaveResult save(const QrcDocument &doc, QString *error = nullptr);
    // A file the running edit renamed on disk, undone with its next save.
    void noteRename(const QString &from, const QString &to);
    // A file the running edit created (a copy into the collection's folder), removed by the
    // undo of its next save as long as it still holds what was copied.
    void noteCreated(const QString &path);
    // Renames and files noted but not saved with the collection (its save was refused) are a
    // step of their own, so they can still be undone.
    void keepRenames();
    // A change of another file by the edit last saved, undone with it.
    void addToLastStep(const QString &path, const FileEditCommand::Content &before,
                       const FileEditCommand::Content &after);
    // A change of a file alone (no change of the collection) as a step.
    void pushFileStep(const QString &text, const QString &path,
                      const FileEditCommand::Content &before,
                      const FileEditCommand::Content &after);
    // Runs command; all its saves make one step.
    void asOneStep(const std::function<void()> &command);

    // False with why when the step is refused or fails (why empty: nothing to undo/redo).
    [[nodiscard]] bool undo(QString *why);
    [[nodiscard]] bool redo(QString *why);

signals:
    // An undo or redo ran or was refused: the file is to be read and shown again.
    void steppedSig();

private:
    void push(FileEditCommand *cmd);

    QrcDocumentFile m_file;
    QUndoStack *m_undo;
    QList<QPair<QString, QString>> m_pendingRenames;
    QStringList m_pendingCreated;
    bool m_stepOpen = false;
    FileEditCommand *m_openStep = nullptr;
};
