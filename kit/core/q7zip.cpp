#include "q7zip.h"
#include "posixfiles.h"
#include "qglobalpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace
{
// Where a dangling link would lead, from its own folder and its target text.
QString danglingLinkTarget(const QFileInfo &link)
{
    const QString text = PosixFiles::readLink(link.absoluteFilePath());
    if (text.isEmpty())
        return QString();
    return Q7Zip::resolveLinkText(link.absolutePath(), text);
}
} // namespace

Q7Zip::Q7Zip(QObject *parent) : QObject(parent) {}

QString Q7Zip::find7Zip(const QString &appDir)
{
    // Same search as the platform layer's findProgram (which sits above this library).
    if (!appDir.isEmpty()) {
        const QFileInfo local(QDir(appDir).filePath(QStringLiteral("7z")));
        if (local.isFile() && local.isExecutable())
            return local.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("7z"));
}

QStringList Q7Zip::parseSltListing(const QByteArray &output)
{
    QStringList paths;
    bool inEntries = false;
    const QList<QByteArray> lines = output.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!inEntries) {
            if (line == "----------")
                inEntries = true;
            continue;
        }
        if (line.startsWith("Path = "))
            paths << QString::fromUtf8(line.mid(7));
    }
    return paths;
}

QString Q7Zip::resolveLinkText(const QString &folder, const QString &text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('/')))
        return QString();
    QString current = QFileInfo(folder).canonicalFilePath();
    if (current.isEmpty())
        return QString();
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = QFileInfo(current).path();
            continue;
        }
        current += (current.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + part;
        const QFileInfo info(current);
        if (info.exists()) {
            current = info.canonicalFilePath();
        } else if (info.isSymLink()) {
            return QString(); // a dangling link in the middle of the way
        }
    }
    return QDir::cleanPath(current);
}

bool Q7Zip::isSafeEntryPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (p.startsWith(QLatin1Char('/')) || drive.match(p).hasMatch())
        return false;
    const QStringList parts = p.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool Q7Zip::run(const QStringList &args, const QString &password, QByteArray *output,
                const QString &workDir)
{
    m_lastArgs = args;
    if (m_exe.isEmpty() || !QFileInfo(m_exe).isExecutable()) {
        m_error = tr("未发现7z程序");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(m_exe, args);
    if (!process.waitForStarted(10000)) {
        m_error = tr("无法启动7z程序");
        return false;
    }
    // 7z reads the password from stdin only when it needs one; an unencrypted archive just
    // leaves it unread. Closing the channel makes a further prompt fail instead of hanging.
    // Some 7z versions ask twice when creating an archive, so the line is given twice.
    const QByteArray lines = password.toUtf8() + '\n' + password.toUtf8() + '\n';
    if (process.write(lines) != lines.size()) {
        process.kill();
        process.waitForFinished(5000);
        m_error = tr("无法把密码交给7z程序");
        return false;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        m_error = tr("7z 运行超时");
        return false;
    }
    const QByteArray out = process.readAll();
    if (output)
        *output = out;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = out.contains("Wrong password") ? tr("密码错误或文件已损坏")
                                                 : tr("7z 返回错误 %1").arg(process.exitCode());
        return false;
    }
    return true;
}

bool Q7Zip::reported(bool result, QString *error) const
{
    if (!result && error)
        *error = m_error;
    return result;
}

bool Q7Zip::listEntries(const QString &password, QStringList *entries, QString *error)
{
    return reported(listInto(password, entries), error);
}

bool Q7Zip::extract(const QString &outDir, const QString &password, QString *error)
{
    return reported(extractInto(outDir, password), error);
}

bool Q7Zip::create(const QString &workDir, const QStringList &entries, const QString &password,
                   QString *error)
{
    return reported(createFrom(workDir, entries, password), error);
}

bool Q7Zip::listInto(const QString &password, QStringList *entries)
{
    m_error.clear();
    QByteArray out;
    if (!run({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-y"),
              QStringLiteral("--"), m_archive},
             password, &out))
        return false;
    if (entries)
        *entries = parseSltListing(out);
    return true;
}

bool Q7Zip::extractInto(const QString &outDir, const QString &password)
{
    m_error.clear();
    if (!QFileInfo(m_archive).isFile()) {
        m_error = tr("文件不存在：%1").arg(m_archive);
        return false;
    }
    QStringList entries;
    if (!listInto(password, &entries))
        return false;
    for (const QString &entry : entries) {
        if (!isSafeEntryPath(entry)) {
            m_error = tr("压缩包中有条目位于解压文件夹之外：%1").arg(entry);
            return false;
        }
    }
    if (!QGlobalPath::MakePath(outDir, &m_error))
        return false;
    // 7z on its own drops every link with ".." in its text (bin/tool -> ../lib/tool); links are
    // judged below instead, once everything is unpacked (7z makes links last).
    // An older 7z that does not know the switch keeps such links by itself.
    QStringList args{QStringLiteral("x"),           QStringLiteral("-y"), QStringLiteral("-snld"),
                     QStringLiteral("-o") + outDir, QStringLiteral("--"), m_archive};
    QByteArray out;
    if (!run(args, password, &out)) {
        if (!out.contains("snld"))
            return false;
        args.removeAll(QStringLiteral("-snld"));
        if (!run(args, password, nullptr))
            return false;
        m_error.clear();
    }
    // Links are checked after unpacking: a link to outside the folder would let later steps
    // read or write there.
    const QString base = QFileInfo(outDir).canonicalFilePath();
    QDirIterator it(outDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink())
            continue;
        QString target = info.canonicalFilePath();
        // A link to a file that the archive does not carry (an upgrade holds only what
        // changed) is judged by its text: relative and staying inside the folder.
        if (target.isEmpty())
            target = danglingLinkTarget(info);
        if (target.isEmpty() || !(target == base || target.startsWith(base + QLatin1Char('/')))) {
            m_error = tr("压缩包含有指向外部的链接：%1")
                          .arg(QDir(outDir).relativeFilePath(info.filePath()));
            // The refusal is what counts; what is left of the unpacking is ours to lose.
            (void)QGlobalPath::RemoveQDir(outDir);
            return false;
        }
    }
    return true;
}

bool Q7Zip::createFrom(const QString &workDir, const QStringList &entries, const QString &password)
{
    m_error.clear();
    if (entries.isEmpty()) {
        m_error = tr("没有要压缩的文件");
        return false;
    }
    if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r'))) {
        m_error = tr("密码不能含有换行符");
        return false;
    }
    for (const QString &entry : entries) {
        if (!isSafeEntryPath(entry)) {
            m_error = tr("不安全的路径：%1").arg(entry);
            return false;
        }
    }
    const QFileInfo target(m_archive);
    if (!QGlobalPath::MakePath(target.absolutePath(), &m_error))
        return false;
    // 7z adds to an archive that exists, so it writes a fresh one beside the target.
    const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".partial.7z");
    // 7z would add to an old partial archive: one that cannot be removed stops the run.
    if (!QFile::remove(partial) &&
        PosixFiles::linkStatus(partial).kind != PosixFiles::Kind::Missing) {
        m_error = tr("无法删除上次留下的临时文件：%1").arg(partial);
        return false;
    }
    QStringList args{QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-snl"),
                     QStringLiteral("-y")};
    if (!password.isEmpty())
        args << QStringLiteral("-p") << QStringLiteral("-mhe=on");
    args << QStringLiteral("--") << partial << entries;
    if (!run(args, password, nullptr, workDir)) {
        (void)QFile::remove(partial); // a leftover is removed by the next run, or stops it
        return false;
    }
    if (!PosixFiles::renameEntry(partial, target.absoluteFilePath())) {
        m_error = tr("无法写入：%1").arg(target.absoluteFilePath());
        (void)QFile::remove(partial); // a leftover is removed by the next run, or stops it
        return false;
    }
    return true;
}
