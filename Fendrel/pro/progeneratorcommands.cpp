// Project tab: the generator buttons (resource collection, folder .pri, umbrella header).
#include "progeneratorcommands.h"
#include "filehelper.h"
#include "proeditfiles.h"
#include "profilestore.h"
#include "progenerators.h"
#include "prolinerules.h"
#include "proproject.h"
#include "veskdialogs.h"
#include "veskhelper.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ProGeneratorCommands::addResourceFile()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    const QString name = m_project.name();
    const QString dir = m_project.folder();
    const QString res = dir + QStringLiteral("/resource");
    for (const char *sub : {"/image", "/qss", "/qm", "/file"})
        m_files.makeFolder(res + QLatin1String(sub));

    const QString qrc = dir + QLatin1Char('/') + name + QStringLiteral(".qrc");
    if (QFile::exists(qrc)) {
        VeskMessageBox::critical(m_files.dialogParent(), tr("结果"), tr("资源文件已存在"));
        return;
    }
    QFile templ(QStringLiteral("://resource/resource.qrc"));
    if (templ.open(QIODevice::ReadOnly) &&
        m_files.writeData(qrc, ProGenerators::skeletonQrc(templ.readAll()))) {
        // An existing style sheet is the user's work; only a missing one is created.
        const QString qss = res + QStringLiteral("/qss/qss.qss");
        if (!QFile::exists(qss))
            m_files.writeData(qss, QByteArray());
    }
    QStringList lines = m_files.read(path);
    lines << QStringLiteral("RESOURCES += %1.qrc").arg(name);
    m_files.write(path, lines, true);
}

void ProGeneratorCommands::folderToPri()
{
    const QString start = m_project.folder();
    const QString chosen = VeskDialogs::getExistingDirectory(m_files.dialogParent(), tr("选择目录"),
                                                             start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    const QFileInfo folderInfo(folder);
    const QString priName = folderInfo.fileName() + QStringLiteral(".pri");
    const QString priPath = folder + QLatin1Char('/') + priName;

    const QStringList files =
        VeskHelper::GetDirAllFiles(folder, ProGenerators::priSuffixes(), false, QString());
    if (!m_files.writeData(priPath, ProGenerators::priText(files).toUtf8()))
        return;
    if (start.isEmpty())
        return;

    const QString proFile = m_project.path();
    if (!QFile::exists(proFile))
        return;
    bool inside = false;
    const QString relative =
        ProGenerators::priIncludeFolder(QDir::cleanPath(QFileInfo(start).absoluteFilePath()),
                                        QDir::cleanPath(folderInfo.absoluteFilePath()), &inside);
    const QString includeLine = ProGenerators::includeLine(relative, priName);
    QString why;
    if (!ProFileStore::isReadable(proFile, &why)) {
        VeskMessageBox::warning(m_files.dialogParent(), tr("提示"),
                                ProEditFiles::unreadableText(proFile, why));
        return;
    }
    QStringList lines = m_files.read(proFile);
    if (ProGenerators::hasInclude(lines, includeLine) || !inside)
        return;
    const int answer = VeskMessageBox::question(m_files.dialogParent(), tr("提示"),
                                                tr("是否添加pri文件到pro文件中？"), true,
                                                QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    lines = ProLineRules::insertLineNear(includeLine, QStringLiteral("include("),
                                         QStringLiteral("DEFINES"), lines);
    m_files.write(proFile, lines, true);
}

void ProGeneratorCommands::folderHeader()
{
    const QString chosen = VeskDialogs::getExistingDirectory(m_files.dialogParent(), tr("选择目录"),
                                                             QString(), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    const QString target = folder + QLatin1Char('/') + QFileInfo(folder).fileName();
    const QStringList headers = VeskHelper::GetDirAllFiles(
        folder, {QStringLiteral("h"), QStringLiteral("hpp")}, false, QString());
    m_files.writeData(target, ProGenerators::umbrellaHeaderText(headers).toUtf8());
}
