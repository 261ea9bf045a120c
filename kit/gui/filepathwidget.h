#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// Path field with a chooser button beside it. A path taken from the chooser emits
// selectedFinishSig(); typed text is left to the field's own signals (lineEdit()).
class FilePathWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FilePathWidget(QWidget *parent = nullptr);

    // The chooser picks a folder, starting at dir (or at the folder in the field).
    void setGetDirectoryParam(const QString &caption, const QString &dir);
    // The chooser picks an existing file.
    void setGetOpenFileParam(const QString &caption, const QString &dir, const QString &filter);
    // Shows the standard chooser button at the end of the field.
    void setDefalutAction();
    // Whether a chosen path is written into the field (it is by default).
    void setIsSetPathInLineEdit(bool set);

    void setText(const QString &text);
    QString text() const;
    void setPlaceholderText(const QString &text);
    QString selectedPath() const { return m_selectedPath; }
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

public slots:
    // Opens the chooser as the button does.
    void selectPathSlot();

signals:
    void selectedFinishSig();

private:
    QString startFolder() const;

    QLineEdit *m_edit = nullptr;
    QToolButton *m_button = nullptr;
    bool m_directory = true;
    bool m_setPathInLineEdit = true;
    QString m_caption;
    QString m_dir;
    QString m_filter;
    QString m_selectedPath;
};
