#include "lookresourcewidget.h"
#include "qflowlayout.h"
#include "resourceitem.h"
#include "ui_lookresourcewidget.h"

LookResourceWidget::LookResourceWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::LookResourceWidget)
{
    ui->setupUi(this);
}

LookResourceWidget::~LookResourceWidget()
{
    delete ui;
}

void LookResourceWidget::setResourceFiles(const QStringList &files,
                                          const QStringList &resourcePaths)
{
    if (m_layout) {
        while (QLayoutItem *item = m_layout->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            delete item;
        }
    } else {
        m_layout = new QFlowLayout(ui->widget, -1, -1, -1);
    }
    const int n = qMin(files.size(), resourcePaths.size());
    ui->widget->setUpdatesEnabled(false);
    for (int i = 0; i < n; ++i) {
        auto *tile = new ResourceItem;
        connect(tile, &ResourceItem::clickedSig, this, &LookResourceWidget::clickedSig);
        tile->setResource(files.at(i), resourcePaths.at(i));
        m_layout->addWidget(tile);
    }
    ui->widget->setUpdatesEnabled(true);
}

int LookResourceWidget::tileCount() const
{
    return m_layout ? m_layout->count() : 0;
}
