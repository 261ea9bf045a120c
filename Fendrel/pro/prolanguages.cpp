#include "prolanguages.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTextStream>

QList<ProLanguages::LanguageItem> ProLanguages::languageTable()
{
    // Each row: id, tab, name, tab; the id is the first six characters.
    static const char *const rows[] = {"0x0401\tArabic\t",
                                       "0x0415\tPolish\t",
                                       "0x0402\tBulgarian\t",
                                       "0x0416\tPortuguese (Brazil)\t",
                                       "0x0403\tCatalan\t",
                                       "0x0417\tRhaeto-Romanic\t",
                                       "0x0404\tTraditional Chinese\t",
                                       "0x0418\tRomanian\t",
                                       "0x0405\tCzech\t",
                                       "0x0419\tRussian\t",
                                       "0x0406\tDanish\t",
                                       "0x041A\tCroato-Serbian (Latin)\t",
                                       "0x0407\tGerman\t",
                                       "0x041B\tSlovak\t",
                                       "0x0408\tGreek\t",
                                       "0x041C\tAlbanian\t",
                                       "0x0409\tU.S. English\t",
                                       "0x041D\tSwedish\t",
                                       "0x040A\tCastilian Spanish\t",
                                       "0x041E\tThai\t",
                                       "0x040B\tFinnish\t",
                                       "0x041F\tTurkish\t",
                                       "0x040C\tFrench\t",
                                       "0x0420\tUrdu\t",
                                       "0x040D\tHebrew\t",
                                       "0x0421\tBahasa\t",
                                       "0x040E\tHungarian\t",
                                       "0x0804\tSimplified Chinese\t",
                                       "0x040F\tIcelandic\t",
                                       "0x0807\tSwiss German\t",
                                       "0x0410\tItalian\t",
                                       "0x0809\tU.K. English\t",
                                       "0x0411\tJapanese\t",
                                       "0x080A\tSpanish (Mexico)\t",
                                       "0x0412\tKorean\t",
                                       "0x080C\tBelgian French\t",
                                       "0x0413\tDutch\t",
                                       "0x0C0C\tCanadian French\t",
                                       "0x0414\tNorwegian ? Bokmal\t",
                                       "0x100C\tSwiss French\t",
                                       "0x0810\tSwiss Italian\t",
                                       "0x0816\tPortuguese (Portugal)\t",
                                       "0x0813\tBelgian Dutch\t",
                                       "0x081A\tSerbo-Croatian (Cyrillic)\t",
                                       "0x0814\tNorwegian ? Nynorsk\t"};
    QList<LanguageItem> out;
    for (const char *row : rows) {
        const QString text = QString::fromUtf8(row);
        out.append({text.left(6), text.mid(6).trimmed()});
    }
    return out;
}

QList<ProLanguages::LanguageCode> ProLanguages::parseLanguageCodes(QIODevice *device)
{
    QList<LanguageCode> out;
    QTextStream in(device);
    in.setCodec("UTF-8");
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
