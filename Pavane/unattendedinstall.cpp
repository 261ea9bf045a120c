#include "unattendedinstall.h"

#include "installpath.h"
#include "packageinstall.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace
{

const QString kTarget = QStringLiteral("target");
const QString kAccept = QStringLiteral("accept-licence");
const QString kAcceptUs = QStringLiteral("accept-license");
const QString kShortcuts = QStringLiteral("shortcuts");
const QString kRun = QStringLiteral("run");
const QString kExisting = QStringLiteral("existing");
const QString kLang = QStringLiteral("lang");

void write(FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void out(const QString &line)
{
    write(stdout, line);
}

int fail(const QString &reason, int code = UnattendedInstall::Failed)
{
    write(stderr, QStringLiteral("Pavane: ") + reason);
    return code;
}

// What the command line asks for.
struct Request {
    QString target; // as given
    bool acceptLicence = false;
    int shortcuts = 0; // PackageInstall's shortcut flags
    QString existing;  // "fail", "overwrite" or "clean"
    bool run = false;
};

// The steps of a run: each returns UnattendedInstall::Installed to go on, or the exit code of
// the failure it has reported.

int readRequest(const QStringList &args, Request *request)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption targetOpt(kTarget, QString(), QStringLiteral("DIR"));
    const QCommandLineOption acceptOpt(QStringList{kAccept, kAcceptUs});
    const QCommandLineOption shortcutsOpt(kShortcuts, QString(), QStringLiteral("LIST"));
    const QCommandLineOption runOpt(kRun);
    const QCommandLineOption existingOpt(kExisting, QString(), QStringLiteral("MODE"),
                                         QStringLiteral("fail"));
    const QCommandLineOption langOpt(kLang, QString(), QStringLiteral("LANG"));
    parser.addOptions({targetOpt, acceptOpt, shortcutsOpt, runOpt, existingOpt, langOpt});
    if (!parser.parse(args))
        return fail(parser.errorText(), UnattendedInstall::BadCommandLine);
    if (!parser.positionalArguments().isEmpty())
        return fail(UnattendedInstall::tr("无法识别的参数：%1")
                        .arg(parser.positionalArguments().join(QLatin1Char(' '))),
                    UnattendedInstall::BadCommandLine);
    if (!parser.isSet(targetOpt) || parser.value(targetOpt).isEmpty())
        return fail(
            UnattendedInstall::tr("缺少 --target DIR：不打开窗口安装时必须给出安装文件夹。"),
            UnattendedInstall::BadCommandLine);
    request->target = parser.value(targetOpt);
    request->acceptLicence = parser.isSet(acceptOpt);
    request->run = parser.isSet(runOpt);

    for (const QString &value : parser.values(shortcutsOpt)) {
        for (const QString &name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString n = name.trimmed();
            if (n == QLatin1String("desktop"))
                request->shortcuts |= PackageInstall::DesktopShortcut;
            else if (n == QLatin1String("menu"))
                request->shortcuts |= PackageInstall::StartMenuShortcut;
            else
                return fail(
                    UnattendedInstall::tr("未知的快捷方式：%1（可用：desktop、menu）").arg(n),
                    UnattendedInstall::BadCommandLine);
        }
    }
    request->existing = parser.value(existingOpt);
    const QString &existing = request->existing;
    if (existing != QLatin1String("fail") && existing != QLatin1String("overwrite") &&
        existing != QLatin1String("clean"))
        return fail(UnattendedInstall::tr("--existing 只能是 overwrite、clean 或 fail，而不是 %1")
                        .arg(existing),
                    UnattendedInstall::BadCommandLine);
    return UnattendedInstall::Installed;
}

// The package, and its licence accepted when it has one.
int loadPackage(const QString &packageFolder, const Request &request,
                PackageInstall::Package *package)
{
    *package = PackageInstall::readPackage(packageFolder);
    if (!package->problem.isEmpty())
        return fail(package->problem);
    if (!package->licence.isEmpty() && !request.acceptLicence)
        return fail(
            UnattendedInstall::tr(
                "此安装包带有许可协议（%1）。请先阅读，同意后加上 --accept-licence 再安装。")
                .arg(package->data.licenseFile));
    return UnattendedInstall::Installed;
}

// The install folder by the window's path rule, for a folder given relative to the current one
// as well, with room for the package.
int settleTarget(const Request &request, PackageInstall::Package *package)
{
    const QString &given = request.target;
    const QString absolute = QDir::cleanPath(
        QFileInfo(InstallPath::expandHome(given, QDir::homePath())).absoluteFilePath());
    const InstallPath::Result path = InstallPath::normalize(absolute, package->data.appName);
    if (path.status != InstallPath::Ok)
        return fail(UnattendedInstall::tr("无法使用该安装路径：%1").arg(given));
    const QString refused = PackageInstall::targetRefusal(*package, path.path);
    if (!refused.isEmpty())
        return fail(refused);
    package->data.installPath = path.path;
    const qint64 free = PackageInstall::freeSpace(path.path);
    if (free >= 0 && free < package->totalSize)
        return fail(UnattendedInstall::tr("安装路径空间不足,无法安装！"));
    return UnattendedInstall::Installed;
}

// A folder that is not empty, as --existing says: an unfinished install of this application
// continued, the folder overwritten or cleaned first, or refused.
int prepareTarget(const Request &request, const PackageInstall::Package &package)
{
    const QString &target = package.data.installPath;
    const QString &existing = request.existing;
    if (!PackageInstall::isNonEmptyFolder(target))
        return UnattendedInstall::Installed;
    // An installation of this application that was stopped part-way is finished, whatever
    // the mode: its record lists what it wrote.
    InstallerInfoData::UninstallData earlier;
    const QString recordFile = target + QStringLiteral("/uninstall.dat");
    const bool unfinished = QFileInfo(recordFile).isFile() && !QFileInfo(recordFile).isSymLink() &&
                            InstallerInfoData::LoadUninstallData(recordFile, earlier) &&
                            !earlier.complete && earlier.appName == package.data.appName;
    if (unfinished && existing == QLatin1String("fail"))
        out(UnattendedInstall::tr("继续此前未完成的安装：%1").arg(target));
    else if (existing == QLatin1String("fail"))
        return fail(UnattendedInstall::tr(
                        "安装路径 %1 不为空。覆盖安装请加 --existing overwrite，清空此前的安装"
                        "再安装请加 --existing clean。")
                        .arg(target));
    if (existing == QLatin1String("clean")) {
        const PackageInstall::CleanResult cleaned = PackageInstall::cleanFolder(package, target);
        if (cleaned.status != PackageInstall::CleanResult::Cleaned)
            return fail(cleaned.text);
        out(UnattendedInstall::tr("已清空此前的安装：%1").arg(target));
        if (!cleaned.text.isEmpty())
            out(cleaned.text);
    } else if (existing == QLatin1String("overwrite")) {
        out(UnattendedInstall::tr("覆盖安装：%1").arg(target));
    }
    return UnattendedInstall::Installed;
}

// The files copied, then the shortcuts, the uninstall record and the registration.
int installPackage(const Request &request, const PackageInstall::Package &package)
{
    const QString &target = package.data.installPath;
    PackageInstall::Callbacks callbacks;
    callbacks.log = out;
    callbacks.problem = [](const QString &text) {
        write(stderr, QStringLiteral("Pavane: ") + text);
    };
    const PackageInstall::CopyResult copied = PackageInstall::copyFiles(package, callbacks);
    if (copied.status == PackageInstall::CopyResult::PathFailed)
        return fail(
            UnattendedInstall::tr("安装失败：%1").arg(copied.error)); // the error names the folder
    if (copied.status != PackageInstall::CopyResult::Copied)
        return fail(UnattendedInstall::tr("安装：%1 失败").arg(copied.failedTarget) +
                    QLatin1Char('\n') + UnattendedInstall::tr("安装失败：%1").arg(copied.error));

    const PackageInstall::FinishResult done =
        PackageInstall::finish(package, copied, request.shortcuts, callbacks);
    if (!done.record.desktopShortcut.isEmpty())
        out(UnattendedInstall::tr("已创建桌面快捷方式：%1").arg(done.record.desktopShortcut));
    if (!done.record.startMenuShortcut.isEmpty())
        out(UnattendedInstall::tr("已创建应用程序菜单快捷方式：%1")
                .arg(done.record.startMenuShortcut));
    if (done.recordWritten)
        out(UnattendedInstall::tr("已写入卸载数据：%1")
                .arg(target + QStringLiteral("/uninstall.dat")));
    bool ok = done.problems.isEmpty();
    if (done.registrationWritten) {
        out(UnattendedInstall::tr("已写入卸载登记：%1")
                .arg(InstallerInfoData::regConfigPath(package.data.appName)));
    } else {
        fail(UnattendedInstall::tr("写入卸载登记失败！"));
        ok = false;
    }
    if (!ok)
        return fail(UnattendedInstall::tr("%1 的文件已安装到 %2，但以上步骤失败。")
                        .arg(package.data.displayName, target));
    out(UnattendedInstall::tr("%1 已安装到 %2").arg(package.data.displayName, target));
    return UnattendedInstall::Installed;
}

int startInstalled(const PackageInstall::Package &package)
{
    const QString exe = PackageInstall::mainProgramPath(package.data);
    QStringList runArgs;
    if (!package.data.runArgument.isEmpty())
        runArgs << package.data.runArgument;
    if (!QProcess::startDetached(exe, runArgs))
        return fail(UnattendedInstall::tr("无法执行该程序，请手动执行。") + QLatin1Char(' ') + exe);
    out(UnattendedInstall::tr("已启动 %1").arg(exe));
    return UnattendedInstall::Installed;
}

} // namespace

bool UnattendedInstall::requested(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        for (const QString &name : {kTarget, kAccept, kAcceptUs, kShortcuts, kRun, kExisting}) {
            const QString option = QStringLiteral("--") + name;
            if (a == option || a.startsWith(option + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

QList<VeskCommandLine::Option> UnattendedInstall::options()
{
    return {
        {kTarget, QStringLiteral("DIR"),
         QStringLiteral("Install without a window into DIR/<appName> (no display needed)."),
         QStringLiteral("不打开窗口，安装到 DIR/<appName>（无需图形界面）。")},
        {kAccept, QString(),
         QStringLiteral("Accept the package's licence (required when it has one)."),
         QStringLiteral("接受安装包的许可协议（有协议时必需）。")},
        {kShortcuts, QStringLiteral("desktop,menu"),
         QStringLiteral("Shortcuts to create (default: none)."),
         QStringLiteral("要创建的快捷方式（默认不创建）。")},
        {kRun, QString(), QStringLiteral("Start the installed program afterwards."),
         QStringLiteral("安装后启动程序。")},
        {kExisting, QStringLiteral("overwrite|clean|fail"),
         QStringLiteral("What to do with a folder that is not empty (default: fail)."),
         QStringLiteral("安装文件夹不为空时的处理方式（默认 fail）。")},
    };
}

int UnattendedInstall::run(const QStringList &args, const QString &packageFolder)
{
    Request request;
    PackageInstall::Package package;
    int code = readRequest(args, &request);
    if (code == Installed)
        code = loadPackage(packageFolder, request, &package);
    if (code == Installed)
        code = settleTarget(request, &package);
    if (code == Installed)
        code = prepareTarget(request, package);
    if (code == Installed)
        code = installPackage(request, package);
    if (code == Installed && request.run)
        code = startInstalled(package);
    return code;
}
