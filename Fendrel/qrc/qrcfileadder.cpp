// Adding files to the collection tab: dialogs, folder listing, copying outside files in,
// confirmation and the insertion of entries with their duplicate check.
#include "qrcfileadder.h"
#include "checklineedit.h"
#include "qglobalpath.h"
#include "qrcmessagetitle.h"
#include "qrctreemapping.h"
#include "verifyaddfilesdialog.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QFileInfo>

QrcFileAdder::QrcFileAdder(QWidget *dialogParent, Hooks hooks)
    : m_parent(dialogParent), m_hooks(std::move(hooks))
{
}

QStringList QrcFileAdder::folderFiles(const QString &folder, bool recursive, bool onlyImages,
                                      QStringList *chinesePaths)
{
    static const QStringList imageSuffixes = {QStringLiteral("png"), QStringLiteral("jpg"),
                                              QStringLiteral("bmp"), QStringLiteral("ico"),
                                              QStringLiteral("qss"), QStringLiteral("css")};
    QStringList result;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir()) {
            if (recursive && !entry.isSymLink())
                result << folderFiles(path, true, onlyImages, chinesePaths);
            continue;
        }
        if (CheckLineEdit::CheckTextIsChinese(path)) {
            if (chinesePaths)
                *chinesePaths << path;
            continue;
        }
        if (recursive && onlyImages && !imageSuffixes.contains(entry.suffix().toLower()))
            continue;
        result << path;
    }
    return result;
}

QStringList QrcFileAdder::listFolderFiles(const QString &folder, bool recursive,
                                          QStringList *chinesePaths)
{
    const QString dir = m_hooks.qrcDir();
    if (dir.isEmpty() || !(folder == dir || folder.startsWith(dir + QLatin1Char('/')))) {
        VeskMessageBox::information(m_parent, qrcMessageTitle(),
                                    tr("请先选择与qrc文件同级的路径。"));
        return {};
    }
    return folderFiles(folder, recursive, m_hooks.onlyImages(), chinesePaths);
}

void QrcFileAdder::addFileToPrefix(QrcDocument *doc, const QString &prefixText, const QString &file,
                                   const QrcAttributes &extra)
{
    const QString dir = m_hooks.qrcDir();
    if (!QrcTreeMapping::isInsideDir(dir, file)) {
        const QString proposed =
            dir + QStringLiteral("/resource/image/") + QFileInfo(file).fileName();
        const QString target = VeskDialogs::getSaveFileName(
            m_parent, tr("选择存放位置"), proposed, QString(), QFileDialog::DontConfirmOverwrite);
        if (target.isEmpty())
            return;
        const bool taken = QFileInfo::exists(target);
        if (taken || !QGlobalPath::CopyOneFile(file, target, false)) {
            m_hooks.log(tr("复制文件到资源路径失败"));
            VeskMessageBox::warning(
                m_parent, qrcMessageTitle(),
                taken ? tr("复制文件到资源路径失败：%1 已存在，未覆盖。")
                            .arg(QDir::toNativeSeparators(target))
                      : tr("复制文件到资源路径失败：%1").arg(QDir::toNativeSeparators(target)));
            return;
        }
        if (m_hooks.copied)
            m_hooks.copied(target);
        addFileToPrefix(doc, prefixText, target, extra);
        return;
    }
    const QString path = QrcTreeMapping::entryPath(dir, file);
    int row = -1;
    if (m_batchRows) {
        auto found = m_batchRows->constFind(prefixText);
        if (found == m_batchRows->constEnd())
            found = m_batchRows->insert(prefixText, QrcTreeMapping::findPrefix(*doc, prefixText));
        row = found.value();
    } else {
        row = QrcTreeMapping::findPrefix(*doc, prefixText);
    }
    if (row < 0)
        return;
    QList<QrcFileEntry> &files = doc->prefixes[row].files;
    if (m_batchPaths) {
        auto it = m_batchPaths->find(row);
        if (it == m_batchPaths->end()) {
            QSet<QString> present;
            for (const QrcFileEntry &f : qAsConst(files))
                present.insert(f.path);
            it = m_batchPaths->insert(row, present);
        }
        if (it->contains(path))
            return;
        it->insert(path);
    } else {
        for (const QrcFileEntry &f : qAsConst(files)) {
            if (f.path == path)
                return;
        }
    }
    QrcFileEntry entry;
    entry.path = path;
    entry.extra = extra;
    files.append(entry);
    m_hooks.log(tr("前缀：%1 添加文件：%2").arg(prefixText, path));
}

void QrcFileAdder::addFilesToPrefix(const QStringList &files, const QString &prefixText,
                                    bool confirm)
{
    if (confirm && files.size() > 1) {
        auto *dialog = new VerifyAddFilesDialog(m_parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The collection waits for the answer: no other edit meanwhile.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setFiles(files, m_hooks.qrcDir());
        QObject::connect(dialog, &VerifyAddFilesDialog::selectSig, dialog,
                         [this, prefixText](const QStringList &list) {
                             QrcDocument doc = m_hooks.document();
                             inBatch([&] {
                                 for (const QString &file : list)
                                     addFileToPrefix(&doc, prefixText, file);
                             });
                             m_hooks.save(doc);
                         });
        if (m_parent)
            dialog->resize(m_parent->size());
        dialog->show();
        return;
    }
    QrcDocument doc = m_hooks.document();
    inBatch([&] {
        for (const QString &file : files)
            addFileToPrefix(&doc, prefixText, file);
    });
    m_hooks.save(doc);
}

void QrcFileAdder::addFolderToPrefix(const QString &folder, const QString &prefixText, bool confirm)
{
    QStringList chinese;
    const QStringList files = listFolderFiles(folder, true, &chinese);
    // The watcher adds by itself; only a folder the user chose is answered with a message.
    if (confirm && !chinese.isEmpty())
        warnChinesePaths(chinese);
    addFilesToPrefix(files, prefixText, confirm);
}

QStringList QrcFileAdder::existingFilesOfPrefix(const QString &displayText) const
{
    const QString dir = m_hooks.qrcDir();
    QStringList files;
    const QList<QrcFileEntry> entries =
        QrcTreeMapping::filesOfPrefix(m_hooks.document(), displayText);
    for (const QrcFileEntry &f : entries) {
        const QString full = QrcTreeMapping::absolutePath(dir, f.path);
        if (QFileInfo::exists(full))
            files << full;
    }
    return files;
}

void QrcFileAdder::warnChinesePaths(const QStringList &paths)
{
    QStringList shown;
    for (const QString &path : paths.mid(0, 20))
        shown << QDir::toNativeSeparators(path);
    if (paths.size() > shown.size())
        shown << tr("……共 %1 个文件").arg(paths.size());
    VeskMessageBox::warning(m_parent, qrcMessageTitle(),
                            tr("以下文件的路径含有中文字符，不能加入qrc，未添加：\n%1")
                                .arg(shown.join(QLatin1Char('\n'))));
}

void QrcFileAdder::chooseFiles(const QString &prefixText)
{
    if (prefixText.isEmpty())
        return;
    const QStringList files =
        VeskDialogs::getOpenFileNames(m_parent, tr("选择文件"), m_hooks.qrcDir());
    if (files.isEmpty())
        return;
    QrcDocument doc = m_hooks.document();
    inBatch([&] {
        for (const QString &file : files)
            addFileToPrefix(&doc, prefixText, file);
    });
    m_hooks.save(doc);
}

void QrcFileAdder::chooseFolder(const QString &prefixText)
{
    if (prefixText.isEmpty())
        return;
    const QString folder =
        VeskDialogs::getExistingDirectory(m_parent, tr("选择目录"), m_hooks.qrcDir());
    if (!folder.isEmpty())
        addFolderToPrefix(QDir::fromNativeSeparators(folder), prefixText, true);
}

void QrcFileAdder::addResourceFolder(const QString &prefixText)
{
    if (prefixText.isEmpty())
        return;
    const QString folder = QStringLiteral("%1/resource").arg(m_hooks.qrcDir());
    if (!QFileInfo(folder).isDir()) {
        VeskMessageBox::warning(m_parent, qrcMessageTitle(), tr("目录下没有resource文件夹"));
        return;
    }
    QStringList chinese;
    const QStringList all = listFolderFiles(folder, true, &chinese);
    if (all.isEmpty()) {
        if (chinese.isEmpty())
            VeskMessageBox::warning(m_parent, qrcMessageTitle(), tr("目录下没有资源文件"));
        else
            warnChinesePaths(chinese);
        return;
    }
    if (!chinese.isEmpty())
        warnChinesePaths(chinese);
    const QStringList presentList = existingFilesOfPrefix(prefixText);
    const QSet<QString> present(presentList.cbegin(), presentList.cend());
    QStringList files;
    for (const QString &file : all) {
        if (!present.contains(file))
            files << file;
    }
    if (files.isEmpty())
        VeskMessageBox::warning(m_parent, qrcMessageTitle(), tr("目录下资源文件都已添加了"));
    else
        addFilesToPrefix(files, prefixText, true);
}
