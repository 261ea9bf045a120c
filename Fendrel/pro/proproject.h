#pragma once
#include "filestamp.h"
#include "prodocument.h"
#include "proversioninfo.h"

#include <QString>
#include <QStringList>

// The project a tab edits: the lines of its file with the version information read from them
// (or from the resource script an active RC_FILE names), and the stamps of both files as they
// were read, so an edit can tell a file changed elsewhere since.
class ProProject
{
public:
    // Reads path and the script it names; false when path cannot be read (the document is
    // then empty, and nothing may be written from it).
    [[nodiscard]] bool read(const QString &path);
    void clear() { *this = ProProject(); }

    QString path() const { return m_path; }
    // Folder of the project, "" when none is loaded.
    QString folder() const;
    // File name without its last suffix: "Tool" for "Tool.pro", "my.project" for "my.project.pro".
    static QString baseName(const QString &path);
    QString name() const { return baseName(m_path); }
    const QStringList &lines() const { return m_document.lines(); }
    const ProDocument &document() const { return m_document; }
    bool isReadable() const { return m_readable; }

    // An active RC_FILE names a script (which may be missing).
    [[nodiscard]] bool usesScript() const { return !m_scriptName.isEmpty(); }
    // RC_FILE as written (without quotes and "$$PWD/"), and the file it names.
    QString scriptName() const { return m_scriptName; }
    QString scriptPath() const;
    [[nodiscard]] bool scriptExists() const { return m_scriptExists; }
    const QStringList &scriptLines() const { return m_script.lines(); }

    // What the file says: the script's values when the project uses an existing script, else
    // its qmake variables.
    ProVersionInfo values() const;
    ProVersionInfo variableValues() const { return m_variables; }
    ProVersionInfo scriptValues() const { return m_scriptValues; }

    // Whether the project or its script differs on disk from what was read.
    [[nodiscard]] bool changedOnDisk() const;
    FileStamp stamp() const { return m_stamp; }

private:
    QString m_path;
    ProDocument m_document;
    ProDocument m_script;
    FileStamp m_stamp;
    FileStamp m_scriptStamp;
    QString m_scriptName;
    bool m_scriptExists = false;
    bool m_readable = false;
    ProVersionInfo m_variables;
    ProVersionInfo m_scriptValues;
};
