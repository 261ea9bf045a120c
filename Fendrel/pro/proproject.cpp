// The project document of a tab.
#include "proproject.h"
#include "proversionvalues.h"

#include <QDir>
#include <QFileInfo>

bool ProProject::read(const QString &path)
{
    clear();
    m_path = path;
    if (path.isEmpty())
        return false;
    // The stamp first: a change made while reading shows as a change at the next edit.
    m_stamp = FileStamp::of(path);
    m_readable = QFileInfo(path).isFile() && m_document.read(path);
    if (!m_readable) {
        m_document = ProDocument();
        return false;
    }
    m_variables = ProVersionValues::readProject(m_document.lines());
    m_scriptName = ProVersionValues::scriptName(m_document.lines());
    if (!m_scriptName.isEmpty()) {
        const QString script = scriptPath();
        m_scriptStamp = FileStamp::of(script);
        m_scriptExists = QFileInfo(script).isFile() && m_script.read(script);
        if (m_scriptExists)
            m_scriptValues = ProVersionValues::readScript(m_script.lines());
    }
    return true;
}

QString ProProject::folder() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).path();
}

QString ProProject::baseName(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return name;
    return name.left(name.size() - suffix.size() - 1);
}

QString ProProject::scriptPath() const
{
    if (m_scriptName.isEmpty())
        return QString();
    const QString name = QDir::fromNativeSeparators(m_scriptName);
    if (QFileInfo(name).isAbsolute())
        return QDir::cleanPath(name);
    return QDir::cleanPath(folder() + QLatin1Char('/') + name);
}

ProVersionInfo ProProject::values() const
{
    return usesScript() && m_scriptExists ? m_scriptValues : m_variables;
}

bool ProProject::changedOnDisk() const
{
    if (m_path.isEmpty())
        return false;
    if (FileStamp::of(m_path) != m_stamp)
        return true;
    return usesScript() && FileStamp::of(scriptPath()) != m_scriptStamp;
}
