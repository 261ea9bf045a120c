#include "veskapp.h"
#include "qglobalpath.h"
#include "vesklanguage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>

#include <cstdio>
#include <cstdlib>

#ifndef VESK_APP_VERSION
#define VESK_APP_VERSION "1.0.0.0"
#endif

VeskApp *VeskApp::instance()
{
    static VeskApp app;
    return &app;
}

QString VeskApp::buildVersion()
{
    return QStringLiteral(VESK_APP_VERSION);
}

namespace
{
bool s_prepared = false;
}

void VeskApp::prepareGuiApplication()
{
    s_prepared = true;
    // Always on in Qt 6.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
#endif
}

namespace
{
// With VESK_REPORT_APP_ATTRIBUTES set, a program says which of the attributes its start
// must set were set when its application was created, and ends there: a check from outside
// that each program's main still prepares its application. Runs inside the constructor of
// every application object of a program that links the kit.
void reportAppAttributes()
{
    if (!qEnvironmentVariableIsSet("VESK_REPORT_APP_ATTRIBUTES"))
        return;
    std::fprintf(stderr, "prepared=%d\n", s_prepared ? 1 : 0);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    std::fprintf(stderr, "AA_UseHighDpiPixmaps=%d\n",
                 QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps) ? 1 : 0);
#endif
    std::fflush(stderr);
    // The application is half made: no destructor or exit handler may run on it.
    std::_Exit(0);
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(reportAppAttributes)

void VeskApp::initAppVersion()
{
    QCoreApplication::setApplicationVersion(buildVersion());
}

VeskAppWidget *VeskAppWidget::instance()
{
    static VeskAppWidget w;
    return &w;
}

bool VeskAppWidget::initApp()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // The settings folder must be usable, or nothing the programs remember would stick.
    const QString dir = QGlobalPath::ConfigDir();
    if (!QFileInfo(dir).isDir())
        return false;
    // The style stays the one Qt chose: the desktop's, or the user's (QT_STYLE_OVERRIDE,
    // -style). The kit's frame and boxes draw their own look on top of any of them.
    return true;
}

void VeskAppWidget::appShowAfterTodo()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

AutoSwitchStyle *AutoSwitchStyle::instance()
{
    static AutoSwitchStyle s;
    return &s;
}

void AutoSwitchStyle::switchAutoStyle()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    const QColor window = app->palette().color(QPalette::Window);
    m_dark = window.lightness() < 128;
}

LanguageManager *LanguageManager::instance()
{
    static LanguageManager m;
    return &m;
}

void LanguageManager::setDefaultList()
{
    m_current = QStringLiteral("zh_CN");
}

void LanguageManager::changeCurLanguage(const QString &language)
{
    QStringList args = QCoreApplication::arguments();
    if (!language.isEmpty())
        args << QStringLiteral("--lang") << language;
    m_current = VeskLanguage::install(args);
}
