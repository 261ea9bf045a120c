#pragma once
#include "itemoptions.h"
#include "profilestore.h"
#include "progeneratorcommands.h"
#include "prolanguages.h"
#include "prosettings.h"
#include "prosnippetcommands.h"
#include "proversioninfo.h"
#include "proversionwriter.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui
{
class ProMainWidget;
}

class ProIconField;
class ProViewer;

// Editor tab for a qmake project file: version information, icon and resource script in the
// upper form, snippet commands and generators in the lower box. Every command reads the
// file afresh, edits its lines and writes it back. The commands, the viewer and the icon
// field are classes of their own; the tab's slots and methods forward to them.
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

    QString checkedProFile();
    QString proDir();
    QString proName();
    // File name of the project without its last suffix, e.g. "Tool" for "Tool.pro".
    static QString baseProjectName(const QString &path);

    QStringList setProItem(const QString &key, const QStringList &lines,
                           const ItemOptions &options);
    QStringList setRcItem(const QString &key, const QStringList &lines, const ItemOptions &options);
    QString readProValue(const QString &path, const QString &key);
    QString targetFileName(const QString &path);
    QStringList projectInfoHeader();
    QStringList insertProjectInfoHeader(const QString &key, const QStringList &lines);
    QStringList insertLineNear(const QString &line, const QString &anchor1, const QString &anchor2,
                               const QStringList &lines);
    // Lines of the file; remembers its encoding so writeProFile can write it back alike.
    // A file that exists but cannot be read is never written back from these lines.
    QStringList readProLines(const QString &path);
    bool writeProFile(const QString &path, const QStringList &lines, bool showResult);
    // Encoding the next write of path uses: that of its last read, UTF-8 when none.
    QByteArray fileCodec(const QString &path) const;
    void showFileText(const QString &path);
    // Rows of the viewer that the last write changed (marked there), in order.
    QList<int> changedLines() const;
    // False while a big file is still being put into the viewer.
    bool viewerComplete() const;

    VersionInfo versionInfo() const;
    // Writes <name>.rc from the template and points the project at it; false (with the
    // reason shown) when the script or the project could not be written.
    bool writeRcFile(const QString &proPath, const VersionInfo &info);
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
    void enterEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::ProMainWidget *ui;
    QList<ProLanguages::LanguageItem> m_languages;
    QList<ProLanguages::LanguageCode> m_languageCodes;
    QList<MyInfoItem> m_myInfo;
    ProFileStore m_files;
    ProVersionWriter m_versionWriter;
    ProSnippetCommands m_snippets;
    ProGeneratorCommands m_generators;
    // Made with the form, whose fields it drives.
    std::unique_ptr<ProIconField> m_icon;
    QString m_loadedPath;
    ProViewer *m_viewer = nullptr;
};
