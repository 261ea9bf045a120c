#include "checkboxwidget.h"

#include <QCheckBox>
#include <QHBoxLayout>

CheckBoxWidget::CheckBoxWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_box = new QCheckBox(this);
    m_box->setObjectName(QStringLiteral("checkBox"));
    m_box->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_box);
    setFocusProxy(m_box);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(m_box, &QCheckBox::toggled, this, &CheckBoxWidget::checkedChanged);
}

void CheckBoxWidget::setText(const QString &text)
{
    m_box->setText(text);
}

QString CheckBoxWidget::text() const
{
    return m_box->text();
}

void CheckBoxWidget::setChecked(bool checked)
{
    m_box->setChecked(checked);
}

bool CheckBoxWidget::isChecked() const
{
    return m_box->isChecked();
}
