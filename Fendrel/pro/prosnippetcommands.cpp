// Project tab: the snippet buttons.
#include "prosnippetcommands.h"
#include "filehelper.h"
#include "itemoptions.h"
#include "proeditfiles.h"
#include "prolanguages.h"
#include "prolinerules.h"
#include "proproject.h"
#include "prosnippets.h"
#include "veskdialogs.h"
#include "vesklanguage.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFile>

void ProSnippetCommands::appendToProject(const QStringList &block)
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    QStringList lines = m_files.read(path);
    lines << block;
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addConfigValue()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    bool ok = false;
    const QString value =
        VeskDialogs::getItem(m_files.dialogParent(), tr("选择CONFIG"), tr("选择CONFIG"),
                             ProSnippets::configValues(), 0, false, &ok);
    if (!ok)
        return;
    const QString op =
        VeskDialogs::getItem(m_files.dialogParent(), tr("CONFIG属性"), tr("选择CONFIG属性"),
                             ProSnippets::configOperators(), 0, false, &ok);
    if (!ok)
        return;
    const QStringList lines = ProSnippets::withConfigValue(m_files.read(path), value, op);
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::setSourceEncoding()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    const QStringList items = ProSnippets::sourceEncodings();
    bool ok = false;
    QString value = VeskDialogs::getItem(m_files.dialogParent(), tr("设置编码"), tr("选择编码"),
                                         items, 0, false, &ok);
    // A cancelled choice keeps the preselected encoding.
    if (!ok || value.isEmpty())
        value = items.first();
    QStringList lines = m_files.read(path);
    lines =
        ProLineRules::setProItem(QStringLiteral("CODECFORSRC = "), lines, ItemOptions::make(value));
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addCopyFiles()
{
    appendToProject(ProSnippets::copyFilesBlock());
}

void ProSnippetCommands::setBuildFolders()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    m_files.writeShown(path, ProSnippets::withBuildFolders(m_files.read(path)));
}

void ProSnippetCommands::setTemplate()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    bool ok = false;
    const QString value =
        VeskDialogs::getItem(m_files.dialogParent(), tr("修改TEMPLATE"), tr("选择TEMPLATE"),
                             ProSnippets::templates(), 0, false, &ok);
    if (!ok)
        return;
    QStringList lines = m_files.read(path);
    lines =
        ProLineRules::setProItem(QStringLiteral("TEMPLATE = "), lines, ItemOptions::make(value));
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addTranslationFile()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    const QList<ProLanguages::LanguageCode> &codes = m_codes;
    QStringList names;
    const bool english = VeskLanguage::current() == QLatin1String("en");
    for (const ProLanguages::LanguageCode &c : codes)
        names << ProLanguages::displayName(c, english);
    bool ok = false;
    const QString answer = VeskDialogs::getItem(m_files.dialogParent(), tr("翻译文件名称"),
                                                tr("选择翻译文件名称"), names, 0, false, &ok);
    if (!ok || answer.isEmpty())
        return;
    const int chosen = names.indexOf(answer);
    const QString code = chosen >= 0 ? codes.at(chosen).code : QString();
    const QString name = m_project.name();
    QStringList lines = m_files.read(path);
    const QString file = ProLanguages::translationFileName(name, code);
    if (file.isEmpty()) {
        VeskMessageBox::critical(m_files.dialogParent(), tr("结果"), tr("参数为空"));
        return;
    }
    lines << QStringLiteral("TRANSLATIONS += ") + file;
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addDebugRelease()
{
    appendToProject(ProSnippets::debugReleaseBlock());
}

void ProSnippetCommands::addArchCheck()
{
    appendToProject(ProSnippets::archBlock());
}

void ProSnippetCommands::addLibDebugSuffix()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    const QString templ =
        ProLineRules::readProValue(m_files.read(path), QStringLiteral("TEMPLATE"));
    if (templ != QLatin1String("lib")) {
        VeskMessageBox::information(m_files.dialogParent(), tr("提示"),
                                    tr("不是库工程：%1 ").arg(path));
        return;
    }
    const QString target = ProLineRules::readProValue(m_files.read(path), QStringLiteral("TARGET"));
    ItemOptions options;
    options.value = ProSnippets::libDebugSuffixValue(target);
    options.hasValue = true;
    options.valueOnly = true;
    QStringList lines = m_files.read(path);
    lines = ProLineRules::setProItem(QStringLiteral("TARGET = "), lines, options);
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addCompilerVersion()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    bool ok = false;
    const QString version =
        VeskDialogs::getItem(m_files.dialogParent(), tr("选择VS版本"), tr("选择VS版本"),
                             ProSnippets::compilerVersions(), 0, false, &ok);
    if (!ok)
        return;
    QStringList lines = m_files.read(path);
    lines << ProSnippets::compilerVersionBlock(version);
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addAdminRights()
{
    const QString path = m_project.path();
    if (path.isEmpty())
        return;
    const QString uac = m_project.folder() + QStringLiteral("/uac.xml");
    if (!QFile::exists(uac)) {
        // The block names the manifest: without it written, the project is left as it was.
        QFile res(QStringLiteral("://resource/uac.xml"));
        QString error;
        if (!res.open(QIODevice::ReadOnly) || !m_files.writeData(uac, res.readAll(), &error)) {
            VeskMessageBox::critical(
                m_files.dialogParent(), tr("结果"),
                tr("无法写入文件：%1\n%2").arg(QDir::toNativeSeparators(uac), error));
            return;
        }
    }
    QStringList lines = m_files.read(path);
    lines << ProSnippets::adminBlock();
    m_files.writeShown(path, lines);
}

void ProSnippetCommands::addPreLink()
{
    appendToProject({QStringLiteral("QMAKE_PRE_LINK +=")});
}

void ProSnippetCommands::addPostLink()
{
    appendToProject({QStringLiteral("QMAKE_POST_LINK +=")});
}
