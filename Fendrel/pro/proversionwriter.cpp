// Project tab: writing the version information, through qmake variables or a resource script.
#include "proversionwriter.h"
#include "proeditfiles.h"
#include "profilestore.h"
#include "prolinerules.h"
#include "proproject.h"
#include "proversionvalues.h"
#include "rclinerules.h"
#include "veskmessagebox.h"

#include <QFile>
#include <QFileInfo>

static bool hasNonAscii(const QStringList &lines)
{
    for (const QString &line : lines) {
        for (const QChar c : line) {
            if (c.unicode() > 0x7f)
                return true;
        }
    }
    return false;
}

bool ProVersionWriter::writeVariables(const ProVersionInfo &form)
{
    const QString proPath = m_project.path();
    // An edit starts from the project as it is on disk, so what it read is what a read now
    // gives; a file changed since is read again.
    QStringList lines;
    ProVersionInfo file;
    bool script = false;
    if (m_project.isReadable() && !m_project.changedOnDisk()) {
        m_files.use(proPath, m_project.document());
        lines = m_project.lines();
        file = m_project.variableValues();
        script = m_project.usesScript();
    } else {
        lines = m_files.read(proPath);
        file = ProVersionValues::readProject(lines);
        script = !ProVersionValues::scriptName(lines).isEmpty();
    }
    QStringList out = ProVersionValues::withChangedVariables(lines, file, form);
    if (script)
        out = ProVersionValues::withAssignmentCommented(out, QStringLiteral("RC_FILE"));
    if (out == lines) {
        // The file says what the form says already.
        VeskMessageBox::information(m_files.dialogParent(), tr("结果"), tr("写入完成"));
        return true;
    }
    return m_files.write(proPath, out, true);
}

bool ProVersionWriter::writeScript(const ProVersionInfo &form)
{
    QWidget *parent = m_files.dialogParent();
    const QString proPath = m_project.path();
    const QFileInfo proInfo(proPath);
    const QStringList proLines = m_files.read(proPath);
    const bool named = !ProVersionValues::scriptName(proLines).isEmpty();
    // The script the project names is the one to edit; a project without one gets <name>.rc.
    const QString rcName = named ? ProVersionValues::scriptName(proLines)
                                 : RcLineRules::scriptFileName(proInfo.fileName());
    const QString rcPath =
        named ? m_project.scriptPath() : QStringLiteral("%1/%2").arg(proInfo.path(), rcName);

    // A failed script step is reported here; the project write below reports its own result,
    // so the user sees one message either way.
    auto scriptFailed = [parent] {
        VeskMessageBox::critical(parent, tr("结果"), tr("写入失败"));
        return false;
    };
    bool created = false;
    if (!QFileInfo(rcPath).isFile()) {
        QFile templ(QStringLiteral("://resource/rc/resource.rc"));
        if (!templ.open(QIODevice::ReadOnly))
            return scriptFailed();
        if (!m_files.writeData(rcPath, templ.readAll()))
            return scriptFailed();
        created = true;
    }
    if (!QFile::exists(rcPath))
        return scriptFailed();

    QString why;
    if (!ProFileStore::isReadable(rcPath, &why)) {
        VeskMessageBox::critical(parent, tr("结果"), ProEditFiles::unreadableText(rcPath, why));
        return false;
    }
    const QStringList script = m_files.read(rcPath);
    RcLineRules::VersionFields fields = RcLineRules::fieldsOf(form);
    fields.originalFilename = ProLineRules::targetFileName(proLines);
    // A version block needs a language; a new script of a project that names none says
    // "neutral" rather than somebody's language.
    if (created && fields.language.trimmed().isEmpty())
        fields.language = QStringLiteral("0x0000");
    // The template's own texts are placeholders: a new script takes every entry of the form.
    fields.entries = created ? unsigned(RcLineRules::VersionFields::AllEntries)
                             : RcLineRules::entriesFor(ProVersionValues::differences(
                                   ProVersionValues::readScript(script), form));
    QStringList lines = script;
    if (fields.entries != 0 && !RcLineRules::applyVersionInfo(lines, fields)) {
        // Entries added outside a version block would break the user's script.
        VeskMessageBox::critical(parent, tr("结果"),
                                 tr("资源脚本格式无法识别，未写入：%1").arg(rcPath));
        return false;
    }
    // A UTF-8 script with text beyond ASCII says so, or the resource compiler garbles it; a
    // script kept in another encoding is left to the code page it names.
    if (m_files.codec(rcPath) == "UTF-8" && (created || hasNonAscii(lines)))
        lines = RcLineRules::withUtf8CodePage(lines);
    if (lines != script && !m_files.write(rcPath, lines, false))
        return scriptFailed();

    if (named) {
        // The project points at this script already.
        VeskMessageBox::information(parent, tr("结果"), tr("写入完成"));
        return true;
    }
    return m_files.write(proPath, ProLineRules::withResourceScript(proLines, rcName), true);
}
