// Project tab: writing the version information, through qmake variables or a resource script.
#include "proversionwriter.h"
#include "filehelper.h"
#include "profilestore.h"
#include "prolinerules.h"
#include "promainwidget.h"
#include "rclinerules.h"
#include "veskmessagebox.h"

#include <QFile>
#include <QFileInfo>

bool ProVersionWriter::writeVariables(const QString &proPath, const ProVersionInfo &info)
{
    const QStringList lines =
        ProLineRules::withVersionVariables(m_tab->readProLines(proPath), info);
    return m_tab->writeProFile(proPath, lines, true);
}

bool ProVersionWriter::writeScript(const QString &proPath, const ProVersionInfo &info)
{
    const QFileInfo proInfo(proPath);
    const QString rcName = RcLineRules::scriptFileName(proInfo.fileName());
    const QString rcPath = QStringLiteral("%1/%2").arg(proInfo.path(), rcName);

    // A failed script step is reported here; the project write below reports its own result,
    // so the user sees one message either way.
    auto scriptFailed = [this] {
        VeskMessageBox::critical(m_tab, tr("结果"), tr("写入失败"));
        return false;
    };
    if (!QFileInfo(rcPath).isFile()) {
        QFile templ(QStringLiteral("://resource/rc/resource.rc"));
        if (!templ.open(QIODevice::ReadOnly))
            return scriptFailed();
        if (!FileHelper::writeFileData(rcPath, templ.readAll()))
            return scriptFailed();
    }
    if (!QFile::exists(rcPath))
        return scriptFailed();

    QString why;
    if (!ProFileStore::isReadable(rcPath, &why)) {
        VeskMessageBox::critical(m_tab, tr("结果"), ProMainWidget::unreadableText(rcPath, why));
        return false;
    }
    QStringList lines = m_tab->readProLines(rcPath);
    RcLineRules::VersionFields fields;
    fields.icon = info.icon;
    fields.version = RcLineRules::commaVersion(info.version);
    fields.company = info.company;
    fields.description = info.description;
    fields.copyRight = info.copyRight;
    fields.originalFilename = m_tab->targetFileName(proPath);
    fields.product = info.product;
    fields.language = info.language;
    if (!RcLineRules::applyVersionInfo(lines, fields)) {
        // Entries added outside a version block would break the user's script.
        VeskMessageBox::critical(m_tab, tr("结果"),
                                 tr("资源脚本格式无法识别，未写入：%1").arg(rcPath));
        return false;
    }
    // A UTF-8 script says so, or the resource compiler garbles its Chinese text; a script
    // kept in another encoding is left to the code page it names.
    if (m_tab->fileCodec(rcPath) == "UTF-8")
        lines = RcLineRules::withUtf8CodePage(lines);
    if (!m_tab->writeProFile(rcPath, lines, false))
        return scriptFailed();

    const QStringList pro = ProLineRules::withResourceScript(m_tab->readProLines(proPath), rcName);
    return m_tab->writeProFile(proPath, pro, true);
}
