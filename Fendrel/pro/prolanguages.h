#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Language ids of the version resource and language codes of translation files.
class ProLanguages
{
public:
    struct LanguageItem {
        QString id;    // e.g. "0x0804"
        QString name;  // e.g. "Simplified Chinese", as the resource file's comment has it
        QString shown; // the name in the window's language, e.g. "简体中文"
    };
    struct LanguageCode {
        QString code; // e.g. "zh-cn"
        QString name; // e.g. "中文（中华人民共和国）"
    };

    static QList<LanguageItem> languageTable();
    // Blocks of a code line, a name line and an empty line; empty lines are skipped and
    // the others taken alternately as code and name.
    static QList<LanguageCode> parseLanguageCodes(QIODevice *device);
    static QList<LanguageCode> readLanguageCodes(const QString &path);
    // Code for the translation file name of the first entry with this name, "" when none.
    static QString codeForName(const QList<LanguageCode> &codes, const QString &name);
    // The name shown for an entry: the list's own (Chinese) name, or in English the language
    // and country Qt knows for the code, followed by the code ("Arabic (Saudi Arabia) - ar-sa").
    static QString displayName(const LanguageCode &code, bool english);
    // "<project>-<code>.ts", "" when a part is empty.
    static QString translationFileName(const QString &proName, const QString &code);
};
