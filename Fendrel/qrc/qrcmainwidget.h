#pragma once
#include <QWidget>

// Editor tab for a .qrc resource collection.
class QRCMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QRCMainWidget(QWidget *parent = nullptr);
    void loadFile(const QString &path);
    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};
