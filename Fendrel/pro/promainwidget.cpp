#include "promainwidget.h"

#include <QLineEdit>
#include <QVBoxLayout>

ProMainWidget::ProMainWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_proFile = new QLineEdit(this);
    m_proFile->setObjectName(QStringLiteral("lineEdit_proFile"));
    m_proFile->setReadOnly(true);
    layout->addWidget(m_proFile);
    layout->addStretch(1);
}

void ProMainWidget::loadFile(const QString &path)
{
    m_proFile->setText(path);
}

QString ProMainWidget::filePath() const
{
    return m_proFile->text();
}
