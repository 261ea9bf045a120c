#include "stagedfolder.h"
#include "foldertree.h"
#include "posixfiles.h"
#include "qglobalpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

namespace
{

// Texts of this file, under one context the catalogue tool can see.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(StagedFolder)
};

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool renamePath(const QString &from, const QString &to)
{
    return PosixFiles::renameEntry(from, to);
}

} // namespace

StagedFolder::StagedFolder(const QString &finalPath)
    : m_finalPath(QDir::cleanPath(QFileInfo(finalPath).absoluteFilePath()))
{
    const QFileInfo info(m_finalPath);
    if (info.fileName().isEmpty()) {
        m_error = Tr::tr("无效的文件夹：%1").arg(m_finalPath);
        return;
    }
    if (!QGlobalPath::MakePath(info.absolutePath(), &m_error))
        return;
    // Beside the final folder, so that the rename stays on one file system.
    const QString templ = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                          QStringLiteral(".partial-XXXXXX");
    m_path = PosixFiles::makeTempFolder(templ);
    if (m_path.isEmpty())
        m_error = Tr::tr("无法创建临时文件夹：%1（%2）").arg(templ, lastError());
}

int StagedFolder::removeLeftovers(const QString &finalPath)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(finalPath).absoluteFilePath()));
    if (info.fileName().isEmpty())
        return 0;
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".partial-");
    int removed = 0;
    for (const QString &name : PosixFiles::entryNames(info.absolutePath())) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QString path = info.absolutePath() + QLatin1Char('/') + name;
        // Only folders, never through a link.
        if (PosixFiles::linkStatus(path).kind != PosixFiles::Kind::Folder)
            continue;
        if (FolderTree::removeTree(path))
            ++removed;
    }
    return removed;
}

StagedFolder::~StagedFolder()
{
    // A staging folder left by a failure is recognised and removed by the next run.
    if (!m_committed && !m_path.isEmpty())
        (void)FolderTree::removeTree(m_path);
}

bool StagedFolder::commit(QString *error)
{
    auto fail = [&](const QString &why) {
        m_error = why;
        if (error)
            *error = why;
        return false;
    };
    if (m_path.isEmpty())
        return fail(m_error);
    if (m_committed)
        return true;
    QString aside;
    const PosixFiles::Kind kind = PosixFiles::linkStatus(m_finalPath).kind;
    if (kind != PosixFiles::Kind::Missing) {
        if (kind != PosixFiles::Kind::Folder && kind != PosixFiles::Kind::Link)
            return fail(Tr::tr("目标位置已有同名文件：%1").arg(m_finalPath));
        if (kind == PosixFiles::Kind::Folder && FolderTree::isProtectedFolder(m_finalPath))
            return fail(Tr::tr("不会替换主目录、根目录或包含主目录的文件夹：%1").arg(m_finalPath));
        const QFileInfo info(m_finalPath);
        do {
            aside = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                    QStringLiteral(".old-") +
                    QString::number(QRandomGenerator::global()->generate(), 36);
        } while (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink());
        if (!renamePath(m_finalPath, aside))
            return fail(Tr::tr("无法移开旧文件夹：%1（%2）").arg(m_finalPath, lastError()));
    }
    if (!renamePath(m_path, m_finalPath)) {
        const QString why = lastError();
        if (!aside.isEmpty())
            renamePath(aside, m_finalPath);
        return fail(Tr::tr("无法将临时文件夹改名为：%1（%2）").arg(m_finalPath, why));
    }
    m_committed = true;
    // The new folder is in place; the old one set aside is removed by the next run if not now.
    if (!aside.isEmpty())
        (void)FolderTree::removeTree(aside);
    return true;
}
