#include "vesklayouts.h"
#include "qflowlayout.h"

#include <QEvent>
#include <QGridLayout>
#include <QMap>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace
{

// Undoes the style sheet's minimum width after each polish of a watched button.
class CaptionKeeper : public QObject
{
public:
    using QObject::QObject;

    static void release(QWidget *button)
    {
        // Set by the style sheet style when a rule gives the button a minimum width.
        if (button->property("_q_stylesheet_minw").toBool() && button->minimumWidth() > 0)
            button->setMinimumWidth(0);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            release(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

namespace VeskLayouts
{

QFlowLayout *replaceGridByFlow(QGridLayout *grid)
{
    QWidget *owner = grid ? grid->parentWidget() : nullptr;
    if (!owner || owner->layout() != grid)
        return nullptr;
    QMap<QPair<int, int>, QWidget *> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (QWidget *w = grid->itemAt(i)->widget())
            cells.insert({row, column}, w);
    }
    const QMargins margins = grid->contentsMargins();
    const int hSpace = grid->horizontalSpacing();
    const int vSpace = grid->verticalSpacing();
    // The widgets stay children of owner; only the layout that places them changes.
    delete grid;
    auto *flow = new QFlowLayout(owner, -1, hSpace, vSpace);
    flow->setContentsMargins(margins);
    for (QWidget *w : qAsConst(cells))
        flow->addWidget(w);
    return flow;
}

void keepButtonCaptions(QWidget *root)
{
    if (!root)
        return;
    auto *keeper = new CaptionKeeper(root);
    const auto buttons = root->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->installEventFilter(keeper);
        CaptionKeeper::release(button);
    }
}

} // namespace VeskLayouts
