// Text of the generated files and the include line of a folder's .pri.
#include "progenerators.h"
#include "prolinerules.h"

#include <QDir>
#include <QFileInfo>

QStringList ProGenerators::priSuffixes()
{
    return {"cpp", "h", "hpp", "ui", "qrc", "txt", "xml", "json"};
}

QString ProGenerators::qmakePath(const QString &relative)
{
    const QString path = QStringLiteral("$$PWD/") + relative;
    for (const QChar c : path) {
        if (c.isSpace())
            return QLatin1Char('"') + path + QLatin1Char('"');
    }
    return path;
}

static void writeSection(QString &out, const QString &head, const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    out += head + QLatin1Char('\n');
    for (int i = 0; i < entries.size(); ++i) {
        out += QLatin1Char('\t') + ProGenerators::qmakePath(entries.at(i));
        out += (i + 1 < entries.size()) ? QStringLiteral(" \\\n") : QStringLiteral("\n");
    }
}

static QStringList withSuffix(const QStringList &files, const QStringList &suffixes)
{
    QStringList out;
    for (const QString &f : files) {
        if (suffixes.contains(QFileInfo(f).suffix().toLower()))
            out << f;
    }
    return out;
}

QStringList ProGenerators::headerIncludeFolders(const QStringList &headers)
{
    QStringList out;
    for (const QString &h : headers) {
        if (!h.contains(QLatin1Char('/')))
            continue;
        QStringList parts = h.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        parts.removeLast();
        out << parts.join(QLatin1Char('/'));
    }
    return out;
}

QString ProGenerators::priText(const QStringList &files)
{
    QString out;
    const QStringList headers = withSuffix(files, {"h", "hpp"});
    writeSection(out, QStringLiteral("SOURCES += \\"), withSuffix(files, {"cpp"}));
    writeSection(out, QStringLiteral("HEADERS += \\"), headers);
    writeSection(out, QStringLiteral("FORMS += \\"), withSuffix(files, {"ui"}));
    writeSection(out, QStringLiteral("RESOURCES += \\"), withSuffix(files, {"qrc"}));
    writeSection(out, QStringLiteral("DISTFILES += \\"), withSuffix(files, {"txt", "xml", "json"}));
    writeSection(out, QStringLiteral("INCLUDEPATH += \\"), headerIncludeFolders(headers));
    return out;
}

QString ProGenerators::umbrellaHeaderText(const QStringList &headers)
{
    QString out;
    for (const QString &h : headers)
        out += QStringLiteral("#include \"%1\"\n").arg(h);
    return out;
}

QByteArray ProGenerators::skeletonQrc(const QByteArray &templateData)
{
    const QByteArray entry = QByteArrayLiteral("\t<file>resource/qss/qss.qss</file>");
    int pos = templateData.indexOf('\n');
    if (pos >= 0)
        pos = templateData.indexOf('\n', pos + 1);
    QByteArray out = templateData;
    if (pos < 0)
        return out + entry;
    out.insert(pos + 1, entry);
    return out;
}

QString ProGenerators::priIncludeFolder(const QString &projectDir, const QString &folder,
                                        bool *inside)
{
    *inside = folder == projectDir || folder.startsWith(projectDir + QLatin1Char('/'));
    // Relative, so a nested folder gets a path qmake can find.
    return *inside ? QDir(projectDir).relativeFilePath(folder) : QFileInfo(folder).baseName();
}

bool ProGenerators::hasInclude(const QStringList &lines, const QString &includeLine)
{
    const QString bare = QString(includeLine).remove(QLatin1Char('"'));
    for (const QString &line : lines) {
        if (ProLineRules::chopTerminator(line).remove(QLatin1Char('"')) == bare)
            return true;
    }
    return false;
}
