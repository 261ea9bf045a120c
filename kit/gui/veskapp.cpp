#include "veskapp.h"
#include "qglobalpath.h"
#include "vesklanguage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>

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

void VeskApp::prepareGuiApplication()
{
    // Always on in Qt 6.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
#endif
}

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
