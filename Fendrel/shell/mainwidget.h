#pragma once
#include <QFileIconProvider>
#include <QStringList>
#include <QWidget>

namespace Fendrel
{
namespace Ui
{
class MainWidget;
}

// Content of the main frame: one tab per open .pro or .qrc document, the path field and the
// recent list, remembered in "Fendrel.ini".
class MainWidget : public QWidget
{
    Q_OBJECT
public:
    enum FileType { Pro = 0, Qrc = 1 };
    Q_ENUM(FileType)

    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    void openFile(const QString &path);
    // Whether a path given on the command line names a file a tab can show; why receives
    // the message that says what is wrong with it.
    static bool canOpen(const QString &path, QString *why);
    QString filePathOfTab(int index) const;
    QStringList recentFiles() const { return m_recentFiles; }
    // "app.qrc — 凡德尔" for the tab on top, the program's name alone without one, so window
    // lists, task bars and screen readers say what is open.
    QString documentTitle() const;

signals:
    void documentTitleChangedSig(const QString &title);

public:
    static QString settingsFile();

public slots:
    void messageReceivedSlot(QString message);
    void closeSlot();

private slots:
    void on_tabWidget_tabCloseRequested(int index);
    void selectedFileFinishSlot();
    void on_tabWidget_currentChanged(int index);
    void on_tabWidget_tabBarDoubleClicked(int index);
    void on_pushButton_recent_clicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void openEditorTab(FileType type, const QString &path);
    void editorPathChanged(QWidget *editor, const QString &path);
    void updateTitle();
    void addShortcuts();
    QWidget *tabOfFile(const QString &canonicalPath) const;
    void saveSettings();
    void loadSettings();

    Ui::MainWidget *ui;
    QStringList m_recentFiles;
    bool m_restoring = false;
    QFileIconProvider m_icons;
};

} // namespace Fendrel

Q_DECLARE_METATYPE(Fendrel::MainWidget::FileType)
