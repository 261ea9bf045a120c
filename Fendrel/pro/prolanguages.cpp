#include "prolanguages.h"
#include "veskqtcompat.h"

#include <QCoreApplication>

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTextStream>

QList<ProLanguages::LanguageItem> ProLanguages::languageTable()
{
    // Each row: id, the name the resource file's comment carries, the name shown (Chinese in
    // the source, translated like every text of the window).
    struct Row {
        const char *id;
        const char *name;
        const char *shown;
    };
    static const Row rows[] = {
        {"0x0401", "Arabic", QT_TRANSLATE_NOOP("ProLanguages", "阿拉伯语")},
        {"0x0415", "Polish", QT_TRANSLATE_NOOP("ProLanguages", "波兰语")},
        {"0x0402", "Bulgarian", QT_TRANSLATE_NOOP("ProLanguages", "保加利亚语")},
        {"0x0416", "Portuguese (Brazil)", QT_TRANSLATE_NOOP("ProLanguages", "葡萄牙语（巴西）")},
        {"0x0403", "Catalan", QT_TRANSLATE_NOOP("ProLanguages", "加泰罗尼亚语")},
        {"0x0417", "Rhaeto-Romanic", QT_TRANSLATE_NOOP("ProLanguages", "罗曼什语")},
        {"0x0404", "Traditional Chinese", QT_TRANSLATE_NOOP("ProLanguages", "繁体中文")},
        {"0x0418", "Romanian", QT_TRANSLATE_NOOP("ProLanguages", "罗马尼亚语")},
        {"0x0405", "Czech", QT_TRANSLATE_NOOP("ProLanguages", "捷克语")},
        {"0x0419", "Russian", QT_TRANSLATE_NOOP("ProLanguages", "俄语")},
        {"0x0406", "Danish", QT_TRANSLATE_NOOP("ProLanguages", "丹麦语")},
        {"0x041A", "Croato-Serbian (Latin)",
         QT_TRANSLATE_NOOP("ProLanguages", "克罗地亚-塞尔维亚语（拉丁字母）")},
        {"0x0407", "German", QT_TRANSLATE_NOOP("ProLanguages", "德语")},
        {"0x041B", "Slovak", QT_TRANSLATE_NOOP("ProLanguages", "斯洛伐克语")},
        {"0x0408", "Greek", QT_TRANSLATE_NOOP("ProLanguages", "希腊语")},
        {"0x041C", "Albanian", QT_TRANSLATE_NOOP("ProLanguages", "阿尔巴尼亚语")},
        {"0x0409", "U.S. English", QT_TRANSLATE_NOOP("ProLanguages", "英语（美国）")},
        {"0x041D", "Swedish", QT_TRANSLATE_NOOP("ProLanguages", "瑞典语")},
        {"0x040A", "Castilian Spanish",
         QT_TRANSLATE_NOOP("ProLanguages", "西班牙语（卡斯蒂利亚）")},
        {"0x041E", "Thai", QT_TRANSLATE_NOOP("ProLanguages", "泰语")},
        {"0x040B", "Finnish", QT_TRANSLATE_NOOP("ProLanguages", "芬兰语")},
        {"0x041F", "Turkish", QT_TRANSLATE_NOOP("ProLanguages", "土耳其语")},
        {"0x040C", "French", QT_TRANSLATE_NOOP("ProLanguages", "法语")},
        {"0x0420", "Urdu", QT_TRANSLATE_NOOP("ProLanguages", "乌尔都语")},
        {"0x040D", "Hebrew", QT_TRANSLATE_NOOP("ProLanguages", "希伯来语")},
        {"0x0421", "Bahasa", QT_TRANSLATE_NOOP("ProLanguages", "印度尼西亚语")},
        {"0x040E", "Hungarian", QT_TRANSLATE_NOOP("ProLanguages", "匈牙利语")},
        {"0x0804", "Simplified Chinese", QT_TRANSLATE_NOOP("ProLanguages", "简体中文")},
        {"0x040F", "Icelandic", QT_TRANSLATE_NOOP("ProLanguages", "冰岛语")},
        {"0x0807", "Swiss German", QT_TRANSLATE_NOOP("ProLanguages", "德语（瑞士）")},
        {"0x0410", "Italian", QT_TRANSLATE_NOOP("ProLanguages", "意大利语")},
        {"0x0809", "U.K. English", QT_TRANSLATE_NOOP("ProLanguages", "英语（英国）")},
        {"0x0411", "Japanese", QT_TRANSLATE_NOOP("ProLanguages", "日语")},
        {"0x080A", "Spanish (Mexico)", QT_TRANSLATE_NOOP("ProLanguages", "西班牙语（墨西哥）")},
        {"0x0412", "Korean", QT_TRANSLATE_NOOP("ProLanguages", "韩语")},
        {"0x080C", "Belgian French", QT_TRANSLATE_NOOP("ProLanguages", "法语（比利时）")},
        {"0x0413", "Dutch", QT_TRANSLATE_NOOP("ProLanguages", "荷兰语")},
        {"0x0C0C", "Canadian French", QT_TRANSLATE_NOOP("ProLanguages", "法语（加拿大）")},
        {"0x0414", "Norwegian ? Bokmal", QT_TRANSLATE_NOOP("ProLanguages", "挪威语（书面挪威语）")},
        {"0x100C", "Swiss French", QT_TRANSLATE_NOOP("ProLanguages", "法语（瑞士）")},
        {"0x0810", "Swiss Italian", QT_TRANSLATE_NOOP("ProLanguages", "意大利语（瑞士）")},
        {"0x0816", "Portuguese (Portugal)",
         QT_TRANSLATE_NOOP("ProLanguages", "葡萄牙语（葡萄牙）")},
        {"0x0813", "Belgian Dutch", QT_TRANSLATE_NOOP("ProLanguages", "荷兰语（比利时）")},
        {"0x081A", "Serbo-Croatian (Cyrillic)",
         QT_TRANSLATE_NOOP("ProLanguages", "塞尔维亚-克罗地亚语（西里尔字母）")},
        {"0x0814", "Norwegian ? Nynorsk", QT_TRANSLATE_NOOP("ProLanguages", "挪威语（新挪威语）")},
    };
    QList<LanguageItem> out;
    for (const Row &row : rows)
        out.append({QString::fromLatin1(row.id), QString::fromLatin1(row.name),
                    QCoreApplication::translate("ProLanguages", row.shown)});
    return out;
}

QList<ProLanguages::LanguageCode> ProLanguages::parseLanguageCodes(QIODevice *device)
{
    QList<LanguageCode> out;
    QTextStream in(device);
    VeskQtCompat::setUtf8(in);
    QString code;
    bool haveCode = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line == QLatin1String("\n"))
            continue;
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        if (!haveCode) {
            code = text;
            haveCode = true;
        } else {
            out.append({code, text});
            haveCode = false;
        }
    }
    return out;
}

QList<ProLanguages::LanguageCode> ProLanguages::readLanguageCodes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parseLanguageCodes(&file);
}

QString ProLanguages::codeForName(const QList<LanguageCode> &codes, const QString &name)
{
    for (const LanguageCode &c : codes) {
        if (c.name == name)
            return c.code;
    }
    return QString();
}

QString ProLanguages::displayName(const LanguageCode &code, bool english)
{
    if (!english)
        return code.name;
    // Codes of the list that are not ISO 639 codes.
    static const QHash<QString, QString> older{{QStringLiteral("sz"), QStringLiteral("Sami")},
                                               {QStringLiteral("sb"), QStringLiteral("Sorbian")},
                                               {QStringLiteral("sx"), QStringLiteral("Sutu")},
                                               {QStringLiteral("ji"), QStringLiteral("Yiddish")}};
    const QString key = code.code.toLower();
    QString text = older.value(key);
    if (text.isEmpty()) {
        const QLocale locale(QString(key).replace(QLatin1Char('-'), QLatin1Char('_')));
        if (locale.language() == QLocale::C)
            return code.code;
        text = QLocale::languageToString(locale.language());
        if (key.contains(QLatin1Char('-')))
            text += QStringLiteral(" (%1)").arg(QLocale::countryToString(locale.country()));
    }
    return text + QStringLiteral(" - ") + code.code;
}

QString ProLanguages::translationFileName(const QString &proName, const QString &code)
{
    if (proName.isEmpty() || code.isEmpty())
        return QString();
    QString file = code;
    if (!file.endsWith(QLatin1String(".ts")))
        file += QStringLiteral(".ts");
    QString name = proName;
    name.remove(QStringLiteral(".pro"));
    return name + QLatin1Char('-') + file;
}
