#include "installerinfodata.h"
#include "errortext.h"
#include "filehelper.h"
#include "posixfiles.h"
#include "qglobalpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <limits>

namespace
{

const char kInstallHeader[] = "[InstallData]";
const char kUninstallHeader[] = "[UninstallData]";
const char kRegHeader[] = "[UnstallRegConfig]";
// Sizes no real record reaches: a package description or a registration is a few hundred
// bytes, the longest line a path of PATH_MAX bytes with every character escaped, an uninstall
// record one line per installed file. More is not a record (and must not be read whole).
const qint64 kMaxSmallRecordBytes = 1024 * 1024;
const qint64 kMaxUninstallRecordBytes = 64 * 1024 * 1024;
const int kMaxLineChars = 64 * 1024;

struct Line {
    QString key;
    QString value;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QString line(const char *key, const QString &value)
{
    return QLatin1String(key) + QLatin1Char('=') + InstallerInfoData::escapeValue(value) +
           QLatin1Char('\n');
}

// Splits a record into its key/value lines after checking the header line.
bool parseRecord(const QString &text, const char *header, QVector<Line> &lines, QString *error)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QStringList rows = body.split(QLatin1Char('\n'));
    bool headerSeen = false;
    for (int i = 0; i < rows.size(); ++i) {
        QString row = rows.at(i);
        if (row.size() > kMaxLineChars)
            return fail(
                error,
                QStringLiteral("line %1: longer than %2 characters").arg(i + 1).arg(kMaxLineChars));
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        const QString trimmed = row.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) ||
            trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (!headerSeen) {
            if (trimmed != QLatin1String(header))
                return fail(error, QStringLiteral("line %1: expected %2").arg(i + 1).arg(header));
            headerSeen = true;
            continue;
        }
        const int eq = row.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return fail(error, QStringLiteral("line %1: not a key=value line").arg(i + 1));
        lines.append(
            {row.left(eq).trimmed(), InstallerInfoData::unescapeValue(row.mid(eq + 1).trimmed())});
    }
    if (!headerSeen)
        return fail(error, QStringLiteral("missing %1 line").arg(header));
    return true;
}

bool readRecordFile(const QString &path, QString &text, QString *error,
                    qint64 maxBytes = kMaxSmallRecordBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(path, ErrorText::lastFailure()));
    if (file.size() > maxBytes)
        return fail(error, QStringLiteral("%1: file too large").arg(path));
    // Read at most one byte more than allowed: a pipe or device reports no size.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return fail(error, QStringLiteral("%1: file too large").arg(path));
    if (file.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("%1: %2").arg(path, ErrorText::lastFailure()));
    text = FileHelper::decodeText(bytes);
    return true;
}

} // namespace

namespace
{

// "\u{3000}": the form for characters that have no letter escape. The braces keep it apart
// from anything in a hand-typed path such as C:\users.
QString codeEscape(QChar c)
{
    return QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
}

// The escape for one character at an end of a value, where the reader's trim would drop it.
QString endEscape(QChar c)
{
    return c == QLatin1Char(' ') ? QStringLiteral("\\s") : codeEscape(c);
}

} // namespace

QString InstallerInfoData::escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    const int n = value.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // Control characters (NUL, \v, \f, ...) never stand raw in the text; any other
            // character that QString::trimmed() removes (U+00A0, U+3000, ...) is escaped
            // where the reader trims, at either end.
            if (c.category() == QChar::Other_Control)
                out += codeEscape(c);
            else if (c.isSpace() && (i == 0 || i == n - 1))
                out += endEscape(c);
            else
                out += c;
        }
    }
    return out;
}

QString InstallerInfoData::unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(++i);
        switch (n.unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 's':
            out += QLatin1Char(' ');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 'u': {
            // "\u{HHHH}"; anything else after "\u" is kept as written, like other escapes.
            const int close = value.indexOf(QLatin1Char('}'), i + 1);
            bool ok = i + 1 < value.size() && value.at(i + 1) == QLatin1Char('{') &&
                      close > i + 2 && close - i <= 8;
            const char32_t code =
                ok ? QStringView(value).mid(i + 2, close - i - 2).toUInt(&ok, 16) : 0;
            if (ok && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                out += QString::fromUcs4(&code, 1);
                i = close;
            } else {
                out += c;
                out += n;
            }
            break;
        }
        default:
            // An unknown escape is kept as written (a Windows path typed by hand).
            out += c;
            out += n;
        }
    }
    return out;
}

bool InstallerInfoData::isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

namespace
{

using InstallData = InstallerInfoData::InstallData;
using UninstallData = InstallerInfoData::UninstallData;
using UnstallRegConfig = InstallerInfoData::UnstallRegConfig;

// One table per record names its text fields in the order they are written.
template <typename T> struct Field {
    const char *key;
    QString T::*member;
};

const Field<InstallData> kInstallFields[] = {
    {"appName", &InstallData::appName},         {"displayName", &InstallData::displayName},
    {"installPath", &InstallData::installPath}, {"regText1", &InstallData::regText1},
    {"regText2", &InstallData::regText2},       {"regText3", &InstallData::regText3},
    {"licenseFile", &InstallData::licenseFile}, {"runArgument", &InstallData::runArgument},
};

const Field<UninstallData> kUninstallFields[] = {
    {"appName", &UninstallData::appName},
    {"displayName", &UninstallData::displayName},
    {"installPath", &UninstallData::installPath},
    {"desktopShortcut", &UninstallData::desktopShortcut},
    {"startMenuShortcut", &UninstallData::startMenuShortcut},
    {"taskBarShortcut", &UninstallData::taskBarShortcut},
};

// sizeKB sits between uninstallPath and extra1 and is handled apart, being a number.
const Field<UnstallRegConfig> kRegFieldsBeforeSize[] = {
    {"exePath", &UnstallRegConfig::exePath},
    {"displayName", &UnstallRegConfig::displayName},
    {"regText1", &UnstallRegConfig::regText1},
    {"regText3", &UnstallRegConfig::regText3},
    {"installPath", &UnstallRegConfig::installPath},
    {"regText2", &UnstallRegConfig::regText2},
    {"uninstallPath", &UnstallRegConfig::uninstallPath},
};
const Field<UnstallRegConfig> kRegFieldsAfterSize[] = {
    {"extra1", &UnstallRegConfig::extra1},
    {"extra2", &UnstallRegConfig::extra2},
    {"extra3", &UnstallRegConfig::extra3},
    {"extra4", &UnstallRegConfig::extra4},
};

template <typename T, std::size_t N>
QString writeFields(const T &record, const Field<T> (&fields)[N])
{
    QString text;
    for (const Field<T> &f : fields)
        text += line(f.key, record.*f.member);
    return text;
}

// true when the line named one of the fields (and the value was stored).
template <typename T, std::size_t N>
bool readField(T &record, const Field<T> (&fields)[N], const Line &l)
{
    for (const Field<T> &f : fields) {
        if (l.key == QLatin1String(f.key)) {
            record.*f.member = l.value;
            return true;
        }
    }
    return false;
}

} // namespace

QString InstallerInfoData::installDataToText(const InstallData &d)
{
    QString text = QStringLiteral("# Package description read by the installer (UTF-8).\n");
    text += QLatin1String(kInstallHeader) + QLatin1Char('\n');
    return text + writeFields(d, kInstallFields);
}

bool InstallerInfoData::installDataFromText(const QString &text, InstallData &data, QString *error)
{
    QVector<Line> lines;
    if (!parseRecord(text, kInstallHeader, lines, error))
        return false;
    InstallData d;
    for (const Line &l : lines)
        readField(d, kInstallFields, l);
    if (!isPlainName(d.appName))
        return fail(error,
                    QStringLiteral("appName \"%1\" is not a plain file name").arg(d.appName));
    data = d;
    return true;
}

QString InstallerInfoData::installedFileLine(const QString &path)
{
    return line("installedFile", path);
}

QString InstallerInfoData::installedFolderLine(const QString &path)
{
    return line("installedFolder", path);
}

QString InstallerInfoData::fileDigestLine(const FileDigest &digest)
{
    return line("fileDigest", QString::number(digest.size) + QLatin1Char(' ') +
                                  QString::fromLatin1(digest.sha256));
}

QString InstallerInfoData::uninstallDataToText(const UninstallData &d)
{
    QString text = QStringLiteral("# Written by the installer; read by the uninstaller (UTF-8).\n");
    text += QLatin1String(kUninstallHeader) + QLatin1Char('\n');
    text += writeFields(d, kUninstallFields);
    text += line("state", d.complete ? QStringLiteral("complete") : QStringLiteral("installing"));
    for (const QString &folder : d.installedFolders)
        text += installedFolderLine(folder);
    for (const QString &file : d.installedFiles) {
        text += installedFileLine(file);
        const auto digest = d.digests.constFind(file);
        if (digest != d.digests.constEnd() && digest->isValid())
            text += fileDigestLine(*digest);
    }
    return text;
}

bool InstallerInfoData::uninstallDataFromText(const QString &text, UninstallData &data,
                                              QString *error)
{
    auto isJournal = [](const QVector<Line> &lines) {
        for (const Line &l : lines) {
            if (l.key == QLatin1String("state"))
                return l.value == QLatin1String("installing");
        }
        return false;
    };
    QVector<Line> lines;
    // A journal cut off by a stop mid-write ends in a part of a line, which could name
    // another (shorter) path: only its whole lines count.
    const int lastBreak = text.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak >= 0 && lastBreak < text.size() - 1 &&
        (!parseRecord(text.left(lastBreak + 1), kUninstallHeader, lines, nullptr) ||
         !isJournal(lines)))
        lines.clear();
    if (lines.isEmpty() && !parseRecord(text, kUninstallHeader, lines, error))
        return false;
    UninstallData d;
    d.complete = !isJournal(lines);
    QString lastFile;
    for (const Line &l : lines) {
        if (readField(d, kUninstallFields, l))
            continue;
        if (l.key == QLatin1String("installedFile")) {
            d.installedFiles << l.value;
            lastFile = l.value;
        } else if (l.key == QLatin1String("installedFolder")) {
            d.installedFolders << l.value;
        } else if (l.key == QLatin1String("fileDigest") && !lastFile.isEmpty()) {
            // "<size> <sha256>", for the installedFile line just before it.
            const QStringList parts = l.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            FileDigest digest;
            bool ok = parts.size() == 2;
            if (ok)
                digest.size = parts.at(0).toLongLong(&ok);
            if (ok)
                digest.sha256 = parts.at(1).toLatin1().toLower();
            if (ok && digest.isValid())
                d.digests.insert(lastFile, digest);
            lastFile.clear();
        }
    }
    data = d;
    return true;
}

QString InstallerInfoData::regConfigToText(const QString &key, const UnstallRegConfig &c)
{
    QString text = QStringLiteral("# Uninstall registration of one application (UTF-8).\n");
    text += QLatin1String(kRegHeader) + QLatin1Char('\n');
    text += line("key", key);
    text += writeFields(c, kRegFieldsBeforeSize);
    text += line("sizeKB", QString::number(c.sizeKB));
    text += writeFields(c, kRegFieldsAfterSize);
    return text;
}

bool InstallerInfoData::regConfigFromText(const QString &text, UnstallRegConfig &config,
                                          QString *key, QString *error)
{
    QVector<Line> lines;
    if (!parseRecord(text, kRegHeader, lines, error))
        return false;
    UnstallRegConfig c;
    QString k;
    for (const Line &l : lines) {
        if (readField(c, kRegFieldsBeforeSize, l) || readField(c, kRegFieldsAfterSize, l))
            continue;
        if (l.key == QLatin1String("key")) {
            k = l.value;
        } else if (l.key == QLatin1String("sizeKB")) {
            bool ok = false;
            c.sizeKB = l.value.toInt(&ok);
            if (!ok)
                return fail(error, QStringLiteral("sizeKB \"%1\" is not a number").arg(l.value));
        }
    }
    config = c;
    if (key)
        *key = k;
    return true;
}

bool InstallerInfoData::LoadInstallData(const QString &path, InstallData &data, QString *error)
{
    data = InstallData();
    QString text;
    if (!readRecordFile(path, text, error))
        return false;
    InstallData d;
    if (!installDataFromText(text, d, error))
        return false;
    if (d.installPath == QLatin1String("~"))
        d.installPath = QDir::homePath();
    else if (d.installPath.startsWith(QLatin1String("~/")))
        d.installPath = QDir::homePath() + d.installPath.mid(1);
    if (!d.licenseFile.isEmpty() && QFileInfo(d.licenseFile).isRelative())
        d.licenseFile = QFileInfo(path).absoluteDir().filePath(d.licenseFile);
    data = d;
    return true;
}

bool InstallerInfoData::SaveInstallData(const QString &path, const InstallData &data,
                                        QString *error)
{
    return FileHelper::writeFileData(path, installDataToText(data).toUtf8(), error);
}

bool InstallerInfoData::SaveUninstallData(const QString &path, const UninstallData &data,
                                          QString *error)
{
    return FileHelper::replaceOwnFile(path, uninstallDataToText(data).toUtf8(), 0666, error);
}

bool InstallerInfoData::LoadUninstallData(const QString &path, UninstallData &data, QString *error)
{
    QString text;
    if (!readRecordFile(path, text, error, kMaxUninstallRecordBytes))
        return false;
    return uninstallDataFromText(text, data, error);
}

QString InstallerInfoData::regConfigDir()
{
    return QGlobalPath::DataDir() + QStringLiteral("/uninstall");
}

QString InstallerInfoData::regConfigPath(const QString &key)
{
    if (!isPlainName(key))
        return QString();
    return regConfigDir() + QLatin1Char('/') + key + QStringLiteral(".uninstall");
}

bool InstallerInfoData::WriteUnstallRegConfig(const QString &key, const UnstallRegConfig &config,
                                              QString *error)
{
    const QString path = regConfigPath(key);
    if (path.isEmpty())
        return fail(error,
                    QCoreApplication::translate("InstallerInfoData", "“%1”不能作为卸载登记的名称")
                        .arg(key));
    if (!QGlobalPath::MakePath(regConfigDir(), error))
        return false;
    return FileHelper::replaceOwnFile(path, regConfigToText(key, config).toUtf8(), 0666, error);
}

bool InstallerInfoData::ReadUnstallRegConfig(const QString &key, UnstallRegConfig &config,
                                             QString *error)
{
    const QString path = regConfigPath(key);
    if (path.isEmpty())
        return fail(error, QStringLiteral("\"%1\" cannot name a registration").arg(key));
    QString text;
    if (!readRecordFile(path, text, error))
        return false;
    return regConfigFromText(text, config, nullptr, error);
}

bool InstallerInfoData::RemoveUnstallRegConfig(const QString &key, QString *error)
{
    const QString path = regConfigPath(key);
    if (path.isEmpty())
        return fail(error,
                    QCoreApplication::translate("InstallerInfoData", "“%1”不能作为卸载登记的名称")
                        .arg(key));
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    if (PosixFiles::removeFile(path))
        return true;
    return fail(error, QCoreApplication::translate("InstallerInfoData", "无法删除 %1（%2）")
                           .arg(QDir::toNativeSeparators(path), ErrorText::lastFailure()));
}
