#pragma once
#include <QString>

// Application-wide start-up services.
class VeskApp
{
public:
    static VeskApp *instance();
    // Sets QCoreApplication::applicationVersion from the version the build was given.
    void initAppVersion();
    static QString buildVersion();
    // Attributes every window program sets before its QApplication exists: icons and
    // pixmaps drawn for the screen's pixel ratio, so that they stay sharp at a scale of 2.
    static void prepareGuiApplication();
};

class VeskAppWidget
{
public:
    static VeskAppWidget *instance();
    // Prepares the kit for a GUI program (settings folder, style); false ends the program.
    [[nodiscard]] bool initApp();
    // Runs once after the main frame is shown.
    void appShowAfterTodo();
};

// Chooses the kit's style sheet for the desktop's light or dark palette.
class AutoSwitchStyle
{
public:
    static AutoSwitchStyle *instance();
    void switchAutoStyle();
    [[nodiscard]] bool isDark() const { return m_dark; }

private:
    bool m_dark = false;
};

// Installs the program's translations (see VeskLanguage).
class LanguageManager
{
public:
    static LanguageManager *instance();
    void setDefaultList();
    // Installs the catalogues for language ("zh", "en"), or for the command line's, the
    // setting's or the system's choice when empty.
    void changeCurLanguage(const QString &language = QString());
    QString currentLanguage() const { return m_current; }

private:
    QString m_current;
};
