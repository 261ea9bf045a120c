#pragma once
#include <QLineEdit>

class QAction;

// Line edit with a button that opens a file chooser. A chosen path (or, when the field is
// editable, a typed path confirmed with Enter) emits selectedFinishSig().
class FilePathLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit FilePathLineEdit(QWidget *parent = nullptr);

    // Button with an icon and tool tip; leading puts it before the text.
    void setAction(bool leading, const QString &iconPath, const QString &text);
    // The standard folder button at the end of the field.
    void setDefalutAction();
    void setIsSetPathInLineEdit(bool set);
    void setGetOpenFileParam(const QString &caption, const QString &dir, const QString &filter,
                             QString *selectedFilter = nullptr);
    // Choose a folder instead of a file.
    void setChooseDirectory(bool directory);
    QString selectedPath() const { return m_selectedPath; }
    QAction *action() const { return m_action; }

public slots:
    // Opens the chooser as the button does.
    void openChooserSlot();

signals:
    void selectedFinishSig();

private:
    void installAction(bool leading, const QIcon &icon, const QString &text);

    QAction *m_action = nullptr;
    bool m_setPathInLineEdit = true;
    bool m_directory = false;
    QString m_caption;
    QString m_dir;
    QString m_filter;
    QString m_selectedPath;
};
