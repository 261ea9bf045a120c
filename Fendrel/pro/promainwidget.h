#pragma once
#include <QWidget>

class QLineEdit;

// Editor tab for a qmake project file.
class ProMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ProMainWidget(QWidget *parent = nullptr);
    void loadFile(const QString &path);
    // Current text of the project-path field.
    QString filePath() const;

private:
    QLineEdit *m_proFile;
};
