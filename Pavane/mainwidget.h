#pragma once
#include "installerinfodata.h"
#include "packageinstall.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;
class RoundedWidget;

// In the program's namespace: Fendrel's shell has a MainWidget of its own.
namespace Pavane
{

namespace Ui
{
class MainWidget;
}

// The installer's wizard: home (path, space, shortcuts), licence, progress and finish pages.
// It installs the package found in appDir, the folder of the running installer.
class MainWidget : public QWidget
{
    Q_OBJECT
public:
    // appDir empty: the folder of the running program.
    explicit MainWidget(QWidget *parent = nullptr, const QString &appDir = QString());
    ~MainWidget() override;

    // Free bytes for a path; replaces the volume query (tests use it for a small disk).
    using FreeSpaceFunction = PackageInstall::FreeSpaceFunction;
    static void setFreeSpaceFunction(const FreeSpaceFunction &function);

    // Shows the frame that holds this content.
    void showWindow();

    QString appDir() const { return m_appDir; }
    const InstallerInfoData::InstallData &installData() const { return m_package.data; }
    QStringList sourceFiles() const { return m_package.sourceFiles; }
    qint64 totalSize() const { return m_package.totalSize; }
    QStringList installedFiles() const { return m_copied.installedFiles; }
    // Path of the installed main program.
    QString mainProgramPath() const;

    // Files and symbolic links of a package folder to install, in name order, with the total
    // size of the files. Links are entries of their own (never followed); the installer
    // itself, "install.dat", hidden entries and empty folders are left out.
    static QStringList listFiles(const QString &folder, qint64 *totalSize);
    // Why this package cannot be installed (no or an invalid description, a link that leaves
    // the package); empty when it can.
    QString packageProblem() const { return m_package.problem; }

private slots:
    void readInstallInfo();
    void quit();
    void on_label_setupLicense_linkActivated(const QString &link);
    void on_pushButton_setup_clicked();
    void installPathSelectedFinishSlot();
    void refreshSpaceText(const QString &path);
    quint64 getInstallPathSpace(const QString &path);
    void on_pushButton_return_clicked();
    void on_pushButton_detail_clicked(bool checked);
    void install();
    void installedTodo();
    void on_pushButton_run_clicked();
    void installPathEditedSlot(const QString &text);

private:
    void updateSetupButton(bool spaceOk);
    // Carries out "清空安装" for folder; false when it was refused or failed (the user is told
    // why).
    [[nodiscard]] bool cleanInstallFolder(const QString &folder);
    void setupLogo();
    void setupKeyboard();
    static void fixButtonSize(QPushButton *button, const QSize &size);
    void setCloseEnabled(bool enabled);
    // A line at the end of the log, shown at once.
    void appendLog(const QString &line);
    // A line of the copy: lines are gathered and shown together a few times a second.
    void queueLog(const QString &line);
    void flushLog();
    // The pause after each copied file, owed until a frame's worth has gathered; waitPauses
    // waits out what is owed.
    void owePause();
    void waitPauses();
    PackageInstall::Callbacks installCallbacks();

    Ui::MainWidget *ui = nullptr;
    RoundedWidget *m_frame = nullptr;
    QString m_appDir;
    PackageInstall::Package m_package;
    PackageInstall::CopyResult m_copied;
    QStringList m_pendingLog;     // lines not shown yet
    int m_pausesOwed = 0;         // ms of the files' pauses not waited out yet
    bool m_progressMoved = false; // since the last wait
    QString m_refusedPath;        // the target last refused, said once
    QString m_cleanFirst; // the folder "清空安装" was chosen for, emptied when installing
    bool m_pathValid = false;
    bool m_spaceOk = true;
};

} // namespace Pavane
