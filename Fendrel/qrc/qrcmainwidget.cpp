#include "qrcmainwidget.h"

QRCMainWidget::QRCMainWidget(QWidget *parent) : QWidget(parent) {}

void QRCMainWidget::loadFile(const QString &path)
{
    m_filePath = path;
}
