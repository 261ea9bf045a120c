#include "fendrelcli.h"

#include "filehelper.h"
#include "procheck.h"
#include "qrccheck.h"
#include "qrcfile.h"
#include "qrclinewriter.h"
#include "vesklanguage.h"
#include "veskqtcompat.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <cstring>

namespace
{

enum ExitCode { Healthy = 0, Unhealthy = 1, Unreadable = 2 };

struct Cli {
    Q_DECLARE_TR_FUNCTIONS(FendrelCli)
};

QTextStream &out()
{
    static QTextStream s(stdout);
    VeskQtCompat::setUtf8(s);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    VeskQtCompat::setUtf8(s);
    return s;
}

QJsonObject entryJson(const QrcCheck::Entry &e)
{
    QJsonObject o{{"prefix", e.prefix}, {"path", e.path}};
    if (!e.lang.isEmpty())
        o.insert("lang", e.lang);
    if (!e.alias.isEmpty())
        o.insert("alias", e.alias);
    if (!e.folder.isEmpty())
        o.insert("folder", e.folder);
    return o;
}

QJsonArray entriesJson(const QVector<QrcCheck::Entry> &entries)
{
    QJsonArray a;
    for (const QrcCheck::Entry &e : entries)
        a.append(entryJson(e));
    return a;
}

QString entryText(const QrcCheck::Entry &e)
{
    QString s = e.path;
    if (!e.alias.isEmpty())
        s += QStringLiteral(" (alias %1)").arg(e.alias);
    s += QStringLiteral("  [%1]").arg(QrcFile::prefixDisplayText(e.prefix, e.lang));
    return s;
}

bool readCollection(const QString &path, QrcDocument *doc, QByteArray *bytes = nullptr)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    *doc = QrcFile::read(data);
    if (bytes)
        *bytes = data;
    return true;
}

// A collection read only in part (merge-conflict markers, or entries the line rules could
// not read) is reported, never judged or cleaned: either would speak for lines not read.
bool refuseIncomplete(const QString &path, const QrcDocument &doc)
{
    if (doc.isComplete())
        return false;
    const bool conflict = !doc.conflictLines.isEmpty();
    QStringList numbers;
    for (int line : conflict ? doc.conflictLines : doc.unreadLines)
        numbers << QString::number(line + 1);
    err() << (conflict ? Cli::tr("%1：含有合并冲突标记（第 %2 行），未处理")
                       : Cli::tr("%1：第 %2 行的条目无法读取，未处理"))
                 .arg(path, numbers.join(QStringLiteral(", ")))
          << '\n';
    return true;
}

void printUnreadable(const QString &path)
{
    err() << Cli::tr("无法读取文件：%1").arg(path) << '\n';
}

// rcc compiles nothing of a collection the XML reader refuses, however much of it the line
// rules read: such a file is reported as unreadable, with where and why it was refused.
bool refuseUnparsable(const QString &path, const QrcDocument &doc, const QByteArray &bytes,
                      bool json)
{
    const bool conflict = !doc.conflictLines.isEmpty();
    const QrcParseError parse = QrcFile::rccParseError(bytes);
    if (!conflict && doc.isComplete() && !parse.isError())
        return false;
    if (conflict || !doc.isComplete()) {
        refuseIncomplete(path, doc);
    } else {
        err() << Cli::tr("%1：第 %2 行第 %3 列无法按 XML 读取（%4），rcc 不会编译该文件")
                     .arg(path)
                     .arg(parse.line)
                     .arg(parse.column)
                     .arg(parse.reason)
              << '\n';
    }
    if (json) {
        QJsonObject o{
            {"file", QFileInfo(path).absoluteFilePath()}, {"healthy", false}, {"readable", false}};
        if (conflict || !doc.isComplete()) {
            QJsonArray lines;
            for (int line : conflict ? doc.conflictLines : doc.unreadLines)
                lines.append(line + 1);
            o.insert("problem", conflict ? "conflict-markers" : "unread-entries");
            o.insert("lines", lines);
        }
        if (parse.isError()) {
            if (!o.contains("problem"))
                o.insert("problem", "not-xml");
            o.insert("xmlError", QJsonObject{{"reason", parse.reason},
                                             {"line", parse.line},
                                             {"column", parse.column}});
        }
        out() << QJsonDocument(o).toJson(QJsonDocument::Indented);
        out().flush();
    }
    return true;
}

int checkCollection(const QString &path, bool json)
{
    QrcDocument doc;
    QByteArray bytes;
    if (!readCollection(path, &doc, &bytes)) {
        printUnreadable(path);
        return Unreadable;
    }
    if (refuseUnparsable(path, doc, bytes, json))
        return Unreadable;
    const QrcCheck::Report r = QrcCheck::check(doc, QFileInfo(path).absolutePath());
    if (json) {
        QJsonArray duplicates;
        for (const QrcCheck::Duplicate &d : r.duplicates) {
            QJsonObject o{{"resourcePath", d.resourcePath}, {"entries", entriesJson(d.entries)}};
            if (!d.lang.isEmpty())
                o.insert("lang", d.lang);
            duplicates.append(o);
        }
        const QJsonObject o{{"file", QFileInfo(path).absoluteFilePath()},
                            {"healthy", r.healthy()},
                            {"missing", entriesJson(r.missing)},
                            {"duplicates", duplicates},
                            {"outside", entriesJson(r.outside)},
                            {"notAdded", QJsonArray::fromStringList(r.notAdded)}};
        out() << QJsonDocument(o).toJson(QJsonDocument::Indented);
    } else {
        // One finding a line, led by a fixed word so scripts can grep for it.
        for (const QrcCheck::Entry &e : r.missing)
            out() << "missing: " << entryText(e) << '\n';
        for (const QrcCheck::Duplicate &d : r.duplicates) {
            QStringList names;
            for (const QrcCheck::Entry &e : d.entries)
                names << (e.folder.isEmpty()
                              ? e.path
                              : QStringLiteral("%1 (folder %2)").arg(e.path, e.folder));
            out() << "duplicate: " << d.resourcePath
                  << (d.lang.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(d.lang)) << " <- "
                  << names.join(QStringLiteral(", ")) << '\n';
        }
        for (const QString &file : r.notAdded)
            out() << "not-added: " << file << '\n';
        // rcc compiles these; they are told apart from the problems, not counted among them.
        for (const QrcCheck::Entry &e : r.outside)
            out() << "outside: " << entryText(e) << '\n';
        const int problems = r.problems();
        if (problems == 0)
            out() << Cli::tr("%1：qrc健康正常").arg(path) << '\n';
        else
            out() << Cli::tr("%1：发现 %2 个问题").arg(path).arg(problems) << '\n';
    }
    out().flush();
    return r.healthy() ? Healthy : Unhealthy;
}

int cleanCollection(const QString &path, bool json)
{
    QrcDocument doc;
    QByteArray original;
    if (!readCollection(path, &doc, &original)) {
        printUnreadable(path);
        return Unreadable;
    }
    if (refuseIncomplete(path, doc))
        return Unreadable;
    QVector<QrcCheck::Entry> removed;
    const QrcDocument cleaned =
        QrcCheck::withoutMissing(doc, QFileInfo(path).absolutePath(), &removed);
    if (!removed.isEmpty()) {
        // A file its owner may not write is left alone, even by root.
        QString error;
        if (!(QFileInfo(path).permissions() & QFile::WriteOwner)) {
            error = Cli::tr("文件为只读");
        } else if (FileHelper::writeFileData(path, QrcLineWriter::write(original, cleaned),
                                             &error)) {
            error.clear();
        } else if (error.isEmpty()) {
            error = Cli::tr("写入失败");
        }
        if (!error.isEmpty()) {
            err() << Cli::tr("写入qrc文件失败：%1（%2）").arg(path, error) << '\n';
            return Unreadable;
        }
    }
    if (json) {
        const QJsonObject o{{"file", QFileInfo(path).absoluteFilePath()},
                            {"removed", entriesJson(removed)}};
        out() << QJsonDocument(o).toJson(QJsonDocument::Indented);
    } else {
        for (const QrcCheck::Entry &e : removed)
            out() << "removed: " << entryText(e) << '\n';
        out() << Cli::tr("%1：清除无效项共 %2 项").arg(path).arg(removed.size()) << '\n';
    }
    out().flush();
    return Healthy;
}

// "scope: VARIABLE op values", one assignment qmake makes only where its condition holds.
QString scopedText(const ProEvaluator::Assignment &a)
{
    return QStringLiteral("%1: %2 %3 %4")
        .arg(a.scope, a.variable, a.op, a.values.join(QLatin1Char(' ')));
}

QJsonObject jsonOf(const QMap<QString, QString> &values)
{
    QJsonObject o;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonArray scopedJson(const QVector<ProEvaluator::Assignment> &scoped)
{
    QJsonArray list;
    for (const ProEvaluator::Assignment &a : scoped)
        list.append(QJsonObject{{"variable", a.variable},
                                {"scope", a.scope},
                                {"op", a.op},
                                {"value", a.values.join(QLatin1Char(' '))},
                                {"file", a.file},
                                {"line", a.line}});
    return list;
}

void printProjectJson(const QString &path, const ProCheck::Report &r)
{
    QJsonObject o{{"file", QFileInfo(path).absoluteFilePath()},
                  {"scoped", scopedJson(r.scoped)},
                  {"included", QJsonArray::fromStringList(r.included)},
                  {"unreadIncludes", QJsonArray::fromStringList(r.unreadIncludes)},
                  {"settingsFile", r.hasSettings ? ProCheck::projectSettingsPath(path) : QString()},
                  {"form", jsonOf(r.form)},
                  {"formShown", jsonOf(r.shown)},
                  {"variables", jsonOf(r.variables)},
                  {"rcFile", r.rcFile},
                  {"qmakeResourceScript", !r.rcFileDisablesQmakeScript()}};
    if (r.rcFileDisablesQmakeScript())
        o.insert("rcFileExists", r.rcFileExists);
    if (!r.rcFileScope.isEmpty())
        o.insert("rcFileScope", r.rcFileScope);
    out() << QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// The project's settings file and the form the tab shows from the project file.
void printProjectForm(const QString &path, const ProCheck::Report &r)
{
    if (r.hasSettings) {
        out() << Cli::tr("表单（%1）：").arg(ProCheck::projectSettingsPath(path)) << '\n';
        for (const QString &key : ProCheck::formKeys())
            if (r.form.contains(key))
                out() << "  " << key << " = " << r.form.value(key) << '\n';
    } else {
        out() << Cli::tr("没有项目配置文件（%1）").arg(ProCheck::projectSettingsPath(path)) << '\n';
    }
    out() << Cli::tr("标签页表单显示（读自项目文件）：") << '\n';
    for (const QString &key : ProCheck::formKeys())
        out() << "  " << key << " = " << r.shown.value(key) << '\n';
}

void printProjectVersion(const ProCheck::Report &r)
{
    out() << Cli::tr("项目中的版本信息：") << '\n';
    for (const QString &variable : ProCheck::versionVariables())
        if (r.variables.contains(variable))
            out() << "  " << variable << " = " << r.variables.value(variable) << '\n';
    // Under a scope: qmake sets these only where the condition holds.
    for (const ProEvaluator::Assignment &a : r.scoped)
        out() << "  " << scopedText(a) << '\n';
    for (const QString &file : r.unreadIncludes)
        out() << "missing: " << file << '\n';
}

// Whether qmake writes its own resource script, or which RC_FILE stops it.
void printResourceScript(const ProCheck::Report &r)
{
    if (!r.rcFileDisablesQmakeScript()) {
        out() << "RC_FILE: " << Cli::tr("未设置，qmake 生成自己的资源脚本") << '\n';
        return;
    }
    out() << "RC_FILE: " << r.rcFile
          << (r.rcFileScope.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.rcFileScope))
          << " - " << Cli::tr("qmake 不再生成自己的资源脚本，上面的版本变量不会写入程序") << '\n';
    if (!r.rcFileExists)
        out() << "missing: " << r.rcFile << '\n';
}

int checkProject(const QString &path, bool json)
{
    ProCheck::Report r;
    if (!ProCheck::check(path, &r)) {
        printUnreadable(path);
        return Unreadable;
    }
    // qmake stops at an include() it cannot read, as at a script RC_FILE names but lacks.
    const bool broken =
        (r.rcFileDisablesQmakeScript() && !r.rcFileExists) || !r.unreadIncludes.isEmpty();
    if (json) {
        printProjectJson(path, r);
    } else {
        printProjectForm(path, r);
        printProjectVersion(r);
        printResourceScript(r);
    }
    out().flush();
    return broken ? Unhealthy : Healthy;
}

} // namespace

bool isFendrelCommand(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (!std::strcmp(a, "--check") || !std::strcmp(a, "--clean") ||
            !std::strncmp(a, "--check=", 8) || !std::strncmp(a, "--clean=", 8))
            return true;
    }
    return false;
}

int runFendrelCommand(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fendrel"));
    VeskLanguage::install(QCoreApplication::arguments());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks a Qt resource collection (.qrc) or a qmake project (.pro).\n"
                       "检查 Qt 资源集合（.qrc）或 qmake 项目（.pro）。"));
    parser.addHelpOption();
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Report problems of FILE / 报告文件的问题"),
                                   QStringLiteral("FILE"));
    const QCommandLineOption clean(
        QStringLiteral("clean"),
        QStringLiteral("Remove missing entries from FILE.qrc / 清除无效项"),
        QStringLiteral("FILE"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("text (default) or json"),
                                    QStringLiteral("FORMAT"), QStringLiteral("text"));
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("zh | en"),
                                  QStringLiteral("LANG"));
    parser.addOptions({check, clean, format, lang});
    if (!parser.parse(QCoreApplication::arguments())) {
        err() << parser.errorText() << '\n';
        return Unreadable;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    const QString fmt = parser.value(format);
    if (fmt != QLatin1String("text") && fmt != QLatin1String("json")) {
        err() << Cli::tr("--format 只能是 text 或 json") << '\n';
        return Unreadable;
    }
    const bool json = fmt == QLatin1String("json");
    if (parser.isSet(check) == parser.isSet(clean) || !parser.positionalArguments().isEmpty()) {
        err() << Cli::tr("用法：Fendrel --check 文件 | --clean 文件.qrc [--format json]") << '\n';
        return Unreadable;
    }
    if (parser.isSet(clean)) {
        const QString path = parser.value(clean);
        if (!path.endsWith(QLatin1String(".qrc"), Qt::CaseInsensitive)) {
            err() << Cli::tr("--clean 只能用于 .qrc 文件") << '\n';
            return Unreadable;
        }
        return cleanCollection(path, json);
    }
    const QString path = parser.value(check);
    if (path.endsWith(QLatin1String(".qrc"), Qt::CaseInsensitive))
        return checkCollection(path, json);
    if (path.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".pri"), Qt::CaseInsensitive))
        return checkProject(path, json);
    err() << Cli::tr("不支持打开该类型文件") << ": " << path << '\n';
    return Unreadable;
}
