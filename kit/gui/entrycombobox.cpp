#include "entrycombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

EntryComboBox::EntryComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { setToolTip(text); });
}

QRect EntryComboBox::textRect() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (!opt.currentIcon.isNull())
        field.setLeft(field.left() + opt.iconSize.width() + 4);
    return field;
}

QString EntryComboBox::shownText() const
{
    // A couple of pixels of the field go to the style's own text margin.
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, textRect().width() - 4);
}

void EntryComboBox::paintEvent(QPaintEvent *)
{
    // QComboBox's own painting, with the entry shortened in the middle instead of cut.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (!isEditable())
        opt.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
