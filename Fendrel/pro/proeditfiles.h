#pragma once
#include "fileeditcommand.h"
#include "profilestore.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <functional>

class QWidget;

// An edit's step that also made folders: undone, it removes them again when they are empty
// (never what is in them), redone it makes them before its files are written.
class ProEditCommand : public FileEditCommand
{
public:
    using FileEditCommand::FileEditCommand;
    // Folders the edit made, parents first.
    void addFolders(const QStringList &folders) { m_folders << folders; }
    QStringList folders() const { return m_folders; }
    void redo() override;
    void undo() override;

private:
    QStringList m_folders;
};

// The files one edit of the project tab writes: each is written in the encoding it was read
// in, through the safe replace, and recorded as it was before the edit's first write to it,
// so the edit becomes one undo step. Failures are shown on the dialog parent.
class ProEditFiles
{
    // The texts stay the tab's, as the catalogue files them.
    Q_DECLARE_TR_FUNCTIONS(ProMainWidget)
public:
    explicit ProEditFiles(QWidget *dialogParent) : m_parent(dialogParent) {}
    QWidget *dialogParent() const { return m_parent; }

    // The message for a file that exists but cannot be read (why: the system's reason).
    static QString unreadableText(const QString &path, const QString &why);

    QStringList read(const QString &path) { return m_store.read(path); }
    // The lines of a document read from path just before (and unchanged on disk since), which
    // the next write of path is encoded like.
    void use(const QString &path, const ProDocument &doc) { m_store.use(path, doc); }
    QByteArray codec(const QString &path) const { return m_store.codec(path); }
    // Writes lines; a failure shows "写入失败", success "写入完成" when showResult. Then tells
    // the shown-callback what the file holds now.
    [[nodiscard]] bool write(const QString &path, const QStringList &lines, bool showResult);
    // write() with its result shown to the user, for a command that ends with the write.
    void writeShown(const QString &path, const QStringList &lines)
    {
        (void)write(path, lines, true);
    }
    // Writes another file the edit makes (a generated file); error tells why it failed.
    [[nodiscard]] bool writeData(const QString &path, const QByteArray &bytes,
                                 QString *error = nullptr);
    // Records path before the edit changes it by other means (settings).
    void aboutToChange(const QString &path);
    // Makes folder with its missing parents, recording those it made; false when it could not.
    [[nodiscard]] bool makeFolder(const QString &folder);

    // Starts recording an edit; finish() makes the step of all recorded files that changed,
    // nullptr when none did.
    void begin();
    ProEditCommand *finish(const QString &text);

    // Called after each successful write of lines.
    void setWritten(std::function<void(const QString &, const QStringList &)> fn)
    {
        m_written = std::move(fn);
    }

private:
    QWidget *m_parent;
    ProFileStore m_store;
    bool m_recording = false;
    QMap<QString, FileEditCommand::Content> m_before;
    QStringList m_folders;
    std::function<void(const QString &, const QStringList &)> m_written;
};
