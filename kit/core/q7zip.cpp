#include "q7zip.h"
#include "qglobalpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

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

bool Q7Zip::run(const QStringList &args, const QString &password, QByteArray *output)
{
    m_lastArgs = args;
    if (m_exe.isEmpty() || !QFileInfo(m_exe).isExecutable()) {
        m_error = tr("未发现7z程序");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_exe, args);
    if (!process.waitForStarted(10000)) {
        m_error = tr("无法启动7z：%1").arg(process.errorString());
        return false;
    }
    // 7z reads the password from stdin only when it needs one; an unencrypted archive just
    // leaves it unread. Closing the channel makes a second prompt fail instead of hanging.
    process.write(password.toUtf8() + '\n');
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

bool Q7Zip::listEntries(const QString &password, QStringList *entries)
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

bool Q7Zip::extract(const QString &outDir, const QString &password)
{
    m_error.clear();
    if (!QFileInfo(m_archive).isFile()) {
        m_error = tr("文件不存在：%1").arg(m_archive);
        return false;
    }
    QStringList entries;
    if (!listEntries(password, &entries))
        return false;
    for (const QString &entry : entries) {
        if (!isSafeEntryPath(entry)) {
            m_error = tr("压缩包含有不安全的路径：%1").arg(entry);
            return false;
        }
    }
    if (!QGlobalPath::MakePath(outDir)) {
        m_error = tr("无法创建目录：%1").arg(outDir);
        return false;
    }
    if (!run({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + outDir,
              QStringLiteral("--"), m_archive},
             password, nullptr))
        return false;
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
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !(target == base || target.startsWith(base + QLatin1Char('/')))) {
            m_error = tr("压缩包含有指向外部的链接：%1")
                          .arg(QDir(outDir).relativeFilePath(info.filePath()));
            QGlobalPath::RemoveQDir(outDir);
            return false;
        }
    }
    return true;
}
