#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

// The language of the tool set's texts. The texts in the code are Chinese; an English
// catalogue translates them. Chinese for a Chinese system, English otherwise; the setting
// "uiLanguage" of the kit's store and "--lang zh|en" on the command line override that.
namespace VeskLanguage
{

// "zh" or "en". requested is the command line's or the setting's choice ("zh", "en",
// "zh_CN", "en_US", ... or empty for the system's).
QString choose(const QString &requested, const QLocale &system = QLocale::system());

// The value of "--lang X" or "--lang=X" in args, "" when absent.
QString fromArguments(const QStringList &args);

// args without "--lang X" / "--lang=X".
QStringList withoutLanguageArguments(const QStringList &args);

// Folders searched for the compiled catalogues (before the one built into the kit): beside an
// installed program
// (<prefix>/share/fendrel/translations) and in the build tree; only $VESK_TRANSLATIONS_DIR
// when that is set.
QStringList catalogueDirs();

// Installs the catalogues for the language chosen from args and the kit's setting; for
// Chinese also Qt's own (standard buttons read 确定/取消). Returns "zh" or "en".
// Call after the application object exists.
QString install(const QStringList &args);

// The language install() chose last, "" before the first call.
QString current();

} // namespace VeskLanguage
