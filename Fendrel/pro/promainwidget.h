#pragma once
#include "proeditfiles.h"
#include "progeneratorcommands.h"
#include "prolanguages.h"
#include "proproject.h"
#include "prosettings.h"
#include "prosnippetcommands.h"
#include "proversioninfo.h"
#include "proversionwriter.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QFileSystemWatcher;
class QPushButton;
class QUndoStack;

namespace Ui
{
class ProMainWidget;
}

class ProIconField;
class ProViewer;

// Editor tab for a qmake project file: version information, icon and resource script in the
// upper form, snippet commands and generators in the lower box. The tab holds the project as a
// document read from the file (the form shows what the file says); every command reads the
// file afresh, edits only its lines, and becomes one step of the tab's undo stack. A change
// made elsewhere is read in before the next edit and shown in the viewer.
class ProMainWidget : public QWidget
{
    Q_OBJECT
public:
    using VersionInfo = ProVersionInfo;
    using MyInfoItem = ProSettings::Entry;

    explicit ProMainWidget(QWidget *parent = nullptr);
    ~ProMainWidget() override;

    void loadFile(const QString &path);
    // The message for a file that exists but cannot be read (why: the system's reason).
    static QString unreadableText(const QString &path, const QString &why);
    // Current text of the project-path field.
    QString filePath() const;

    // The project path, after reading the file again when it changed on disk; "" (with the
    // reason shown) when there is no readable project.
    QString checkedProFile();
    QString proDir();
    QString proName();
    // The project as the tab read it.
    const ProProject &project() const { return m_project; }
    void showFileText(const QString &path);
    // Rows of the viewer that the last write changed (marked there), in order.
    QList<int> changedLines() const;
    // False while a big file is still being put into the viewer.
    [[nodiscard]] bool viewerComplete() const;

    // Every edit of the tab is a step here.
    QUndoStack *undoStack() const { return m_undo; }
    // Take back (do again) the last step; false when there is none, or when a file changed
    // elsewhere since (the reason is shown, the files stay as they are).
    [[nodiscard]] bool undo();
    [[nodiscard]] bool redo();

    VersionInfo versionInfo() const;
    void saveProjectSettings(const QString &iniPath, const VersionInfo &info);
    QString projectSettingsPath(const QString &proPath) const;
    static QString myInfoFile();
    void loadMyInfo();
    void saveMyInfo();
    QList<MyInfoItem> myInfo() const { return m_myInfo; }
    void updateIconPreview();

    const QList<ProLanguages::LanguageCode> &languageCodes() const { return m_languageCodes; }
    // Writes the embedded icon converter into dir (with execute permission) unless a file
    // of that name is there already; returns its path, "" on failure.
    static QString extractIconConverter(const QString &dir, QString *error = nullptr);
    static QString iconConverterName();

signals:
    // The tab now shows another project file (chooser or clipboard switch); the window
    // follows with caption, tool tip and path field.
    void filePathChangedSig(const QString &path);

public slots:
    void selectIcon_clicked(QString path);

private slots:
    void on_pushButton_write_clicked();
    void on_pushButton_companyToModel_clicked();
    void on_pushButton_modelToCompany_clicked();
    void on_pushButton_copyRightToModel_clicked();
    void on_pushButton_modelToCopyRight_clicked();
    void on_pushButton_productNameUserProName_clicked();
    void on_pushButton_png2ico_clicked();
    void on_lineEdit_version_textChanged(QString text);

    void on_pushButton_addConfigVar_clicked();
    void on_pushButton_setSourceCode_clicked();
    void on_pushButton_copyFile_clicked();
    void on_pushButton_compilePath_clicked();
    void on_pushButton_modifyTemplate_clicked();
    void on_pushButton_addTranslationFile_clicked();
    void on_pushButton_addDebugRelease_clicked();
    void on_pushButton_32Or64_clicked();
    void on_pushButton_libAddD_clicked();
    void on_pushButton_vsVersion_clicked();
    void on_pushButton_addAdmin_clicked();
    void on_pushButton_linkBefore_clicked();
    void on_pushButton_linkAfter_clicked();

    void on_pushButton_addResourceFile_clicked();
    void on_pushButton_genDirToPri_clicked();
    void on_pushButton_headerGenOneFile_clicked();

protected:
    // A form field with no typing of its own to take back leaves Ctrl+Z to the tab.
    bool eventFilter(QObject *watched, QEvent *event) override;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    void enterEvent(QEvent *event) override;
#else
    void enterEvent(QEnterEvent *event) override;
#endif
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Runs one edit (after the project check when it needs one) and keeps what it wrote as
    // an undo step named text.
    void runEdit(const QString &text, bool needsProject, const std::function<void()> &edit);
    // Puts values into the form (an unknown language gets an entry of its own).
    void showValues(const ProVersionInfo &values);
    void selectLanguage(const QString &id);
    // Reads the project again: fields the user has not changed take the file's values, the
    // viewer shows (and marks) what changed; a field changed both here and there is named
    // at the next write.
    void reloadFromDisk(bool announce);
    // After an undo or redo: the form and viewer show the files as they are now.
    void reloadAfterStep();
    void watchFiles();
    void fileChangedSlot();
    void addUndoControls();

    Ui::ProMainWidget *ui;
    QList<ProLanguages::LanguageItem> m_languages;
    QList<ProLanguages::LanguageCode> m_languageCodes;
    QList<MyInfoItem> m_myInfo;
    ProProject m_project;
    ProEditFiles m_files;
    // What the form was filled from: a field differing from it is the user's change.
    ProVersionInfo m_base;
    QStringList m_conflicts;
    QUndoStack *m_undo = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    bool m_editing = false;
    ProVersionWriter m_versionWriter;
    ProSnippetCommands m_snippets;
    ProGeneratorCommands m_generators;
    // Made with the form, whose fields it drives.
    std::unique_ptr<ProIconField> m_icon;
    QString m_loadedPath;
    ProViewer *m_viewer = nullptr;
};
