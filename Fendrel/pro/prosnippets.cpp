// Choice lists, fixed blocks and edits of the snippet commands.
#include "prosnippets.h"
#include "prolinerules.h"

QStringList ProSnippets::configValues()
{
    // "bulid_all" is spelled the way users of this tool know it.
    return {"release",
            "debug",
            "debug_and_release",
            "debug_and_release_target",
            "bulid_all",
            "console",
            "resources_big",
            "autogen_precompile_source",
            "ordered",
            "precompile_header",
            "warn_on",
            "warn_off",
            "exceptions",
            "exceptions_off",
            "rtti",
            "rtti_off",
            "stl",
            "stl_off",
            "thread",
            "c++11",
            "c++14"};
}

QStringList ProSnippets::debugReleaseBlock()
{
    return {"build_pass:CONFIG(debug,debug|release){", " ", "}else{", " ", "}"};
}

QStringList ProSnippets::copyFilesBlock()
{
    return {"win32 {",
            "\tsrc_dir = $$PWD\\Resources\\*.*",
            "\tCONFIG(debug, debug|release) {",
            "\t\tdst_dir = $$OUT_PWD\\\\debug\\\\Resources\\\\",
            "\t} else {",
            "\t\tdst_dir = $$OUT_PWD\\\\release\\\\Resources\\\\",
            "\t}",
            "# dst_dir lastest \\\\ is required.#use xcopy is not exist and will create it.",
            "# Replace slashes in paths with backslashes for Windows",
            "src_dir ~= s,/,\\\\,g",
            "dst_dir ~= s,/,\\\\,g",
            "!exists($$dst_dir):system(xcopy $$src_dir $$dst_dir /y /e)",
            "}"};
}

QStringList ProSnippets::archBlock()
{
    return {"contains(QMAKE_HOST.arch, x86):{",    "", "}",
            "contains(QMAKE_HOST.arch, x86_64):{", "", "}"};
}

QStringList ProSnippets::adminBlock()
{
    // Only Windows builds know a manifest; the win32 scope keeps the error() of the mt.exe
    // check from stopping qmake on every other platform.
    return {"win32 {",
            "\twin32-msvc: {",
            "\t\tQMAKE_LFLAGS += "
            "/MANIFESTUAC:\\\"level=\\'requireAdministrator\\' uiAccess=\\'false\\'\\\"",
            "\t}else{",
            "\t\terror(\"pro err: please set mt.exe path\") #example : C:/Program Files "
            "(x86)/Windows Kits/8.1/bin/x64/mt.exe",
            "\t\t#  mtPath = \"C:/Program Files (x86)/Windows Kits/8.1/bin/x64/mt.exe\"",
            "\t\t#  QMAKE_POST_LINK += $$mtPath -manifest $$PWD/uac.xml "
            "-outputresource:$$OUT_PWD/debug/$$TARGET\".exe\" $$escape_expand(\\n\\t)",
            "\t}",
            "}"};
}

QStringList ProSnippets::compilerVersionBlock(const QString &version)
{
    return {QStringLiteral("win32-msvc%1: {").arg(version), " ", "}"};
}

QString ProSnippets::libDebugSuffixValue(const QString &target)
{
    return QStringLiteral("win32:CONFIG(debug, debug|release): TARGET = %1d").arg(target) +
           QLatin1Char('\n') +
           QStringLiteral("else:win32:CONFIG(release, debug|release): TARGET = %1").arg(target);
}

QStringList ProSnippets::withConfigValue(const QStringList &lines, const QString &value,
                                         const QString &op)
{
    ItemOptions options = ItemOptions::make(value);
    options.appendIfMissing = true;
    return ProLineRules::setProItem(QStringLiteral("CONFIG %1= ").arg(op), lines, options);
}

QStringList ProSnippets::withBuildFolders(const QStringList &lines)
{
    const QList<QPair<QString, QString>> items = {{"DESTDIR += ", "bin"},
                                                  {"UI_DIR += ", "ui"},
                                                  {"RCC_DIR += ", "rcc"},
                                                  {"MOC_DIR += ", "moc"},
                                                  {"OBJECTS_DIR += ", "obj"}};
    QStringList out = lines;
    for (const auto &item : items) {
        ItemOptions options = ItemOptions::make(item.second);
        options.hasValue = true;
        out = ProLineRules::setProItem(item.first, out, options);
    }
    return out;
}
