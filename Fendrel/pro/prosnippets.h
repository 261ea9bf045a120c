#pragma once
#include <QString>
#include <QStringList>

// Choice lists and fixed qmake blocks of the snippet commands.
class ProSnippets
{
public:
    static QStringList configValues();
    static QStringList configOperators() { return {"+", "-"}; }
    static QStringList sourceEncodings() { return {"UTF-8", "GBK"}; }
    static QStringList templates() { return {"app", "lib", "subdirs", "aux", "vcapp", "vclib"}; }
    static QStringList compilerVersions() { return {"2010", "2013", "2015", "2017", "2019"}; }

    static QStringList debugReleaseBlock();
    static QStringList copyFilesBlock();
    static QStringList archBlock();
    static QStringList adminBlock();
    static QStringList compilerVersionBlock(const QString &version);

    // CONFIG op= value (op "+" or "-"), value added to the first such line unless there.
    static QStringList withConfigValue(const QStringList &lines, const QString &value,
                                       const QString &op);
    // DESTDIR, UI_DIR, RCC_DIR, MOC_DIR and OBJECTS_DIR set to folders of their own.
    static QStringList withBuildFolders(const QStringList &lines);

    // Two TARGET lines giving a debug build of a library the "d" suffix.
    static QString libDebugSuffixValue(const QString &target);
};
