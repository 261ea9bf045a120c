#pragma once
#include "appidentity.h"
#include "updateinfohelper.h"

#include <QUrl>
#include <QWidget>
#include <functional>

namespace Ui
{
class CheckUpdateWidget;
}
class VeskDownloader;
class RoundedWidget;
struct UpdateEvaluation;

// The updater's one window: the check result on the first page, download and upgrade
// progress on the second.
class CheckUpdateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CheckUpdateWidget(QWidget *parent = nullptr);
    ~CheckUpdateWidget() override;

    // The whole manual (isShowDialog) or automatic check, including the modal run of the window.
    void checkUpdate(bool isShowDialog);
    // Fetches and evaluates the metadata and fills the window; returns a CheckResult.
    int checkNewVersion();

    // Folder of the installed application (the updater's own folder unless set).
    void setApplicationDir(const QString &dir) { m_appDir = dir; }
    QString applicationDir() const { return m_appDir; }
    int lastResult() const { return m_lastResult; }
    VeskDownloader *downloader() const { return m_downloader; }
    // What the last upgrade did, for its final message.
    struct ApplyOutcome {
        bool done = false;
        QString upgradeDir;
        int total = 0;
        int applied = 0;
        int skippedUnknown = 0;
        QStringList refused;
        QStringList failed;
    };
    ApplyOutcome lastApply() const { return m_lastApply; }
    // Decides whether a folder may take new files; the file system's answer unless replaced
    // (tests, which run as root, where permissions do not stop writes).
    static void setFolderWritableCheck(const std::function<bool(const QString &)> &check);
    // Free bytes of the file system holding a path; the system's answer unless replaced
    // (tests, which cannot fill a disk).
    static void setFreeSpaceFunction(const std::function<qint64(const QString &)> &freeSpace);
    // Status the program ends with: 0, or 1 after the update itself failed (download,
    // verification, applying, starting the installer).
    int exitCode() const { return m_exitCode; }
    // The publisher's keys the metadata must be signed with; the ones built in unless
    // replaced (tests). Empty: packages are checked against their MD5 only.
    void setTrustedKeys(const QStringList &keys) { m_keys = keys; }
    QStringList trustedKeys() const { return m_keys; }
    // The application this run is for, as the last check read it.
    AppIdentity identity() const { return m_identity; }
    // Why the last check found nothing usable (empty when it did).
    QString failReason() const { return m_failReason; }

public slots:
    void on_pushButton_download_clicked();
    void on_pushButton_ignore_clicked(bool checked);
    void updateProgressSlot(qint64 received, qint64 total);
    void downloadFinished(const QString &filePath);
    void quit();
    void downloadFailedSlot(const QString &reason);

private:
    // The steps of checkNewVersion. Each failing step leaves its reason in m_failReason.
    // Reads the identity; false when the current version or the update address is missing.
    [[nodiscard]] bool loadIdentity();
    // False when the update server's name does not resolve (a proxy resolves it itself).
    [[nodiscard]] bool hostResolves(const QUrl &url);
    // Downloads, verifies and reads the metadata; returns why it was refused (empty: read).
    QString fetchUpdateInfo(const QUrl &url);
    // Refuses a signed document older than the last one accepted, and keeps its date.
    QString checkPublishedDate();
    void showLatestVersion(const UpdateEvaluation &e);
    // Returns the check's result, LatestVersion when there is nothing to download.
    int showNewVersion(const UpdateEvaluation &e);
    void showPackage(const UpdateEvaluation &e);
    void applyUpgradePackage(const QString &archive, const QString &password,
                             const QString &version);
    RoundedWidget *ensureFrame();
    std::function<bool(const QString &)> writableCheck() const;
    static std::function<qint64(const QString &)> freeSpaceFunction();
    void closeFrame();
    // Back to the first page after a failed download or apply, so the user can try again.
    void offerRetry();
    // The file matches the chosen package: length and SHA-256 of the signed entry with a
    // key, else its MD5. The known digests are those computed while downloading, when the
    // file is the download (empty: the file is read).
    [[nodiscard]] bool packageMatches(const QString &filePath, const QString &knownSha256,
                                      const QString &knownMd5, QString *why) const;
    QString downloadFolder() const;

    Ui::CheckUpdateWidget *ui;
    UpdateInfoHelper m_updateInfo;
    VeskDownloader *m_downloader = nullptr;
    QString m_curVersion;
    int m_lastResult = UpdateInfoHelper::UnknownError;
    QString m_appDir;
    ApplyOutcome m_lastApply;
    int m_exitCode = 0;
    // Why the last check found nothing usable, for the second line of its message.
    QString m_failReason;
    QStringList m_keys;
    AppIdentity m_identity;
};
