#include "vesklanguage.h"

#include "qsystemdata.h"
#include "veskqtcompat.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

// The embedded catalogue lives in a static library, so its resources need this call.
static void initEmbeddedCatalogue()
{
    Q_INIT_RESOURCE(vesk_translations);
}

namespace VeskLanguage
{

namespace
{
QString g_current;
QList<QTranslator *> g_installed;
} // namespace

QString choose(const QString &requested, const QLocale &system)
{
    const QString r = requested.trimmed().toLower();
    if (r.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    if (r.startsWith(QLatin1String("en")))
        return QStringLiteral("en");
    return system.language() == QLocale::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

QString fromArguments(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--lang") && i + 1 < args.size())
            return args.at(i + 1);
        if (a.startsWith(QLatin1String("--lang=")))
            return a.mid(7);
    }
    return QString();
}

QStringList withoutLanguageArguments(const QStringList &args)
{
    QStringList out;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (i > 0 && a == QLatin1String("--lang")) {
            ++i;
            continue;
        }
        if (i > 0 && a.startsWith(QLatin1String("--lang=")))
            continue;
        out << a;
    }
    return out;
}

QStringList catalogueDirs()
{
    const QString app = QCoreApplication::applicationDirPath();
    const QString chosen = qEnvironmentVariable("VESK_TRANSLATIONS_DIR");
    if (!chosen.isEmpty())
        return {chosen};
    return {QDir::cleanPath(app + QStringLiteral("/" VESK_BIN_TO_DATA "/translations")),
            QDir::cleanPath(app + QStringLiteral("/../translations"))};
}

static bool load(const QString &name, const QStringList &dirs)
{
    for (const QString &dir : dirs) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(name, dir)) {
            QCoreApplication::installTranslator(t);
            g_installed << t;
            return true;
        }
        delete t;
    }
    return false;
}

QString install(const QStringList &args)
{
    QString requested = fromArguments(args);
    if (requested.isEmpty())
        requested = QSystemData::instance()->getSysParam(QStringLiteral("uiLanguage")).toString();
    const QString lang = choose(requested);
    for (QTranslator *t : qAsConst(g_installed)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    g_installed.clear();
    if (lang == QLatin1String("en")) {
        initEmbeddedCatalogue();
        load(QStringLiteral("vesk_en"), catalogueDirs() << QStringLiteral(":/vesk/translations"));
    } else
        load(QStringLiteral("qtbase_zh_CN"), {VeskQtCompat::qtTranslationsPath()});
    g_current = lang;
    return lang;
}

QString current()
{
    return g_current;
}

} // namespace VeskLanguage
