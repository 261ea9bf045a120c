#include "uninstaller.h"

#include "desktopfiles.h"
#include "errortext.h"
#include "filehelper.h"
#include "foldertree.h"
#include "posixfiles.h"
#include "recordedremoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <cstdio>

namespace
{

QString clean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool sameFolder(const QString &a, const QString &b)
{
    if (clean(a) == clean(b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool isRegularFile(const QString &path, bool *exists)
{
    const PosixFiles::Kind kind = PosixFiles::linkStatus(path).kind;
    *exists = kind != PosixFiles::Kind::Missing;
    return kind == PosixFiles::Kind::File;
}

void write(FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

Uninstaller::Plan Uninstaller::read(const QString &folder)
{
    Plan plan;
    plan.folder = clean(folder);
    plan.recordFile = plan.folder + QStringLiteral("/uninstall.dat");
    bool exists = false;
    const bool regular = isRegularFile(plan.recordFile, &exists);
    if (!exists) {
        plan.error = tr("找不到卸载记录 %1，未删除任何文件。").arg(plan.recordFile);
        return plan;
    }
    QString why;
    if (!regular || !InstallerInfoData::LoadUninstallData(plan.recordFile, plan.record, &why) ||
        !InstallerInfoData::isPlainName(plan.record.appName) || plan.record.installPath.isEmpty()) {
        plan.record = InstallerInfoData::UninstallData();
        plan.error = tr("卸载记录 %1 已损坏或无法读取，未删除任何文件。").arg(plan.recordFile);
        return plan;
    }
    // A record copied or moved from elsewhere lists another folder's files: removing by it
    // here would take nothing the user expects and then the record itself.
    if (!sameFolder(plan.record.installPath, plan.folder)) {
        plan.error = tr("卸载记录 %1 属于安装在 %2 的程序，而不是 %3，未删除任何文件。")
                         .arg(plan.recordFile, plan.record.installPath, plan.folder);
        return plan;
    }
    const QString refusal = RecordedRemoval::refusal(plan.folder);
    if (!refusal.isEmpty()) {
        plan.error = tr("%1，未删除任何文件。").arg(refusal);
        return plan;
    }
    return plan;
}

namespace
{

// A recorded launcher goes only while it is a launcher file in the desktop or applications
// folder that starts a program of this installation; one the user replaced or pointed
// elsewhere stays, and so does any file a hand-edited record names elsewhere.
QString removeShortcut(const QString &path, const Uninstaller::Plan &plan, bool *removed)
{
    *removed = false;
    const QFileInfo info(clean(path));
    const PosixFiles::Folder dir = PosixFiles::Folder::open(info.path());
    const PosixFiles::Status st = dir.entryStatus(info.fileName());
    if (st.kind == PosixFiles::Kind::Missing)
        return QString();
    bool inPlace = false;
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::ApplicationsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && sameFolder(folder, info.path()))
            inPlace = true;
    }
    if (!inPlace)
        return Uninstaller::tr("%1（不在桌面或应用程序菜单文件夹中，不会删除）").arg(path);
    if (st.kind != PosixFiles::Kind::File || !path.endsWith(QLatin1String(".desktop")))
        return Uninstaller::tr("%1（不是此安装创建的快捷方式文件）").arg(path);
    QByteArray content;
    const int fd = dir.openRead(info.fileName());
    const bool read = fd >= 0 && PosixFiles::readStart(fd, &content, 1024 * 1024);
    if (fd >= 0)
        PosixFiles::closeDescriptor(fd);
    const QString program =
        read ? DesktopFiles::execProgram(FileHelper::decodeText(content)) : QString();
    if (program.isEmpty() ||
        RecordedRemoval::relativeEntry(plan.folder, plan.record, program).isEmpty())
        return Uninstaller::tr("%1（它已不再启动此安装中的程序）").arg(path);
    if (!dir.removeFile(info.fileName()))
        return Uninstaller::tr("%1（%2）").arg(path, ErrorText::lastFailure());
    *removed = true;
    return QString();
}

} // namespace

Uninstaller::Outcome Uninstaller::remove(const Plan &plan, const QString &self)
{
    Outcome out;
    if (!plan.isValid()) {
        out.error = plan.error;
        return out;
    }
    // This program and the record, however the record spells the folder.
    const QString selfRel =
        self.isEmpty() ? QString() : RecordedRemoval::relativeEntry(plan.folder, plan.record, self);
    const QString recordRel =
        RecordedRemoval::relativeEntry(plan.folder, plan.record, plan.recordFile);

    // First what the installation copied, keeping the record and this program.
    InstallerInfoData::UninstallData files = plan.record;
    files.installedFiles.clear();
    for (const QString &f : plan.record.installedFiles) {
        const QString rel = RecordedRemoval::relativeEntry(plan.folder, plan.record, f);
        if (rel != selfRel && rel != recordRel)
            files.installedFiles << f;
    }
    RecordedRemoval::Outcome first;
    const bool filesGone = RecordedRemoval::removeListed(plan.folder, files, QString(), &first);
    out.removed = first.removed;
    out.failed = first.failed;
    out.changed = first.changed;
    if (!first.error.isEmpty()) {
        out.error = first.error;
        return out;
    }

    for (const QString &shortcut : {plan.record.desktopShortcut, plan.record.startMenuShortcut,
                                    plan.record.taskBarShortcut}) {
        if (shortcut.isEmpty())
            continue;
        bool removed = false;
        const QString why = removeShortcut(shortcut, plan, &removed);
        if (removed)
            out.shortcutsRemoved << shortcut;
        else if (!why.isEmpty())
            out.shortcutsKept << why;
    }

    if (!filesGone) {
        out.kept = first.kept;
        return out;
    }
    const QSet<QString> changed(out.changed.begin(), out.changed.end());

    // The registration is this installation's only while it names this folder; a later
    // installation elsewhere owns it otherwise.
    InstallerInfoData::UnstallRegConfig reg;
    if (InstallerInfoData::ReadUnstallRegConfig(plan.record.appName, reg) &&
        sameFolder(reg.installPath, plan.folder)) {
        const QString file = InstallerInfoData::regConfigPath(plan.record.appName);
        if (InstallerInfoData::RemoveUnstallRegConfig(plan.record.appName))
            out.registrationRemoved = file;
        else
            out.failed << tr("%1（卸载登记无法删除）").arg(file);
    }

    // Then the record and, last, this program; the folders left empty go with them.
    InstallerInfoData::UninstallData last;
    last.appName = plan.record.appName;
    last.installPath = plan.record.installPath;
    last.installedFiles << plan.recordFile;
    if (!selfRel.isEmpty())
        last.installedFiles << plan.folder + QLatin1Char('/') + selfRel;
    RecordedRemoval::Outcome second;
    // Its outcome is in second, taken over below.
    (void)RecordedRemoval::removeListed(plan.folder, last, QString(), &second);
    out.removed << second.removed;
    out.failed << second.failed;
    for (const QString &path : qAsConst(second.kept)) {
        if (!changed.contains(path))
            out.kept << path;
    }
    out.ok = out.failed.isEmpty();
    return out;
}

QStringList Uninstaller::reportLines(const Outcome &outcome)
{
    QStringList lines;
    for (const QString &path : outcome.removed)
        lines << tr("已删除：%1").arg(path);
    for (const QString &path : outcome.shortcutsRemoved)
        lines << tr("已删除快捷方式：%1").arg(path);
    if (!outcome.registrationRemoved.isEmpty())
        lines << tr("已删除卸载登记：%1").arg(outcome.registrationRemoved);
    for (const QString &text : outcome.shortcutsKept)
        lines << tr("保留快捷方式：%1").arg(text);
    for (const QString &path : outcome.changed)
        lines << tr("保留（安装后已被修改）：%1").arg(path);
    for (const QString &path : outcome.kept)
        lines << tr("保留（不是安装的文件）：%1").arg(path);
    return lines;
}

int Uninstaller::runQuiet(const QString &folder, const QString &self)
{
    const Plan plan = read(folder);
    if (!plan.isValid()) {
        write(stderr, QStringLiteral("uninstall: ") + plan.error);
        return Refused;
    }
    const Outcome outcome = remove(plan, self);
    if (!outcome.error.isEmpty()) {
        write(stderr, QStringLiteral("uninstall: ") + outcome.error);
        return Refused;
    }
    for (const QString &line : reportLines(outcome))
        write(stdout, line);
    if (!outcome.ok) {
        for (const QString &text : outcome.failed)
            write(stderr, QStringLiteral("uninstall: ") + tr("无法删除：%1").arg(text));
        write(stderr, QStringLiteral("uninstall: ") +
                          tr("%1 未能完全卸载；卸载记录和卸载程序已保留，可以再次运行卸载。")
                              .arg(plan.record.displayName));
        return Failed;
    }
    write(stdout, tr("%1 已卸载。").arg(plan.record.displayName));
    return Done;
}
