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
    const QString qrc = dir + QLatin1Char('/') + name + QStringLiteral(".qrc");
    if (QFile::exists(qrc)) {
        VeskMessageBox::critical(m_files.dialogParent(), tr("结果"), tr("资源文件已存在"));
        return;
    }
    // Each step must have worked before the next: a project must never name a collection
    // that was not written, nor a collection folders that are not there.
    const auto fail = [this](const QString &text) {
        VeskMessageBox::critical(m_files.dialogParent(), tr("结果"), text);
    };
    for (const char *sub : {"/image", "/qss", "/qm", "/file"}) {
        const QString folder = res + QLatin1String(sub);
        if (!m_files.makeFolder(folder)) {
            fail(tr("无法创建文件夹：%1\n%2")
                     .arg(QDir::toNativeSeparators(folder), folderProblem(folder)));
            return;
        }
    }
    QFile templ(QStringLiteral("://resource/resource.qrc"));
    QString error;
    if (!templ.open(QIODevice::ReadOnly) ||
        !m_files.writeData(qrc, ProGenerators::skeletonQrc(templ.readAll()), &error)) {
        fail(tr("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(qrc), error));
        return;
    }
    // An existing style sheet is the user's work; only a missing one is created.
    const QString qss = res + QStringLiteral("/qss/qss.qss");
    if (!QFile::exists(qss) && !m_files.writeData(qss, QByteArray(), &error)) {
        fail(tr("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(qss), error));
        return;
    }
    QStringList lines = m_files.read(path);
    lines << QStringLiteral("RESOURCES += %1.qrc").arg(name);
    m_files.writeShown(path, lines);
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
    QString error;
    if (!m_files.writeData(priPath, ProGenerators::priText(files).toUtf8(), &error)) {
        VeskMessageBox::critical(
            m_files.dialogParent(), tr("结果"),
            tr("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(priPath), error));
        return;
    }
    const QString written = tr("已生成：%1").arg(QDir::toNativeSeparators(priPath));
    const QString proFile = m_project.path();
    if (start.isEmpty() || !QFile::exists(proFile)) {
        VeskMessageBox::information(m_files.dialogParent(), tr("结果"), written);
        return;
    }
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
    if (ProGenerators::hasInclude(lines, includeLine) || !inside) {
        VeskMessageBox::information(m_files.dialogParent(), tr("结果"), written);
        return;
    }
    const int answer = VeskMessageBox::question(m_files.dialogParent(), tr("提示"),
                                                tr("是否添加pri文件到pro文件中？"), true,
                                                QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    lines = ProLineRules::insertLineNear(includeLine, QStringLiteral("include("),
                                         QStringLiteral("DEFINES"), lines);
    m_files.writeShown(proFile, lines);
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
    QString error;
    if (!m_files.writeData(target, ProGenerators::umbrellaHeaderText(headers).toUtf8(), &error)) {
        VeskMessageBox::critical(
            m_files.dialogParent(), tr("结果"),
            tr("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(target), error));
        return;
    }
    VeskMessageBox::information(m_files.dialogParent(), tr("结果"),
                                tr("已生成：%1").arg(QDir::toNativeSeparators(target)));
}

QString ProGeneratorCommands::folderProblem(const QString &folder)
{
    // The part of the path that is in the way, as the user can check it.
    for (QString f = QDir::cleanPath(folder); !f.isEmpty(); f = QFileInfo(f).path()) {
        const QFileInfo info(f);
        if (info.exists() && !info.isDir())
            return tr("%1 是一个文件，不是文件夹。").arg(QDir::toNativeSeparators(f));
        if (info.isDir())
            return tr("无法在 %1 中创建文件夹。").arg(QDir::toNativeSeparators(f));
        if (info.path() == f)
            break;
    }
    return QString();
}
