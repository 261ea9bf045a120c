// One tile of the resource browser.
#include "resourceitem.h"
#include "qrcicons.h"
#include "ui_resourceitem.h"
#include "vesktoast.h"

#include <QApplication>
#include <QCache>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>

namespace
{
// Pictures shown lately, so that scrolling back or opening the browser again decodes nothing.
// The key names the file's state: a replaced file is decoded again.
QCache<QString, QPixmap> &thumbnailCache()
{
    static QCache<QString, QPixmap> cache(48 * 1024); // cost in KB
    return cache;
}
} // namespace

ResourceItem::ResourceItem(QWidget *parent) : QFrame(parent), ui(new Ui::ResourceItem)
{
    ui->setupUi(this);
    // The editor's style sheet gives every label a minimum height of 36 px, which would
    // override the form's fixed picture box; the label's own rule keeps it 150 x 150.
    ui->label_icon->setStyleSheet(
        QStringLiteral("min-width:150px;max-width:150px;min-height:150px;max-height:150px;"));
    ui->label_icon->installEventFilter(this);
}

ResourceItem::~ResourceItem()
{
    delete ui;
}

void ResourceItem::setResource(const QString &filePath, const QString &resourcePath)
{
    // A long name is shortened in the middle to the picture's width (the suffix stays
    // visible), so that one tile does not widen the browser; the tool tip shows it whole.
    const QString name = QFileInfo(filePath).fileName();
    const QString shown = ui->label_name->fontMetrics().elidedText(name, Qt::ElideMiddle, 150);
    ui->label_name->setText(shown);
    ui->label_name->setToolTip(shown == name ? QString() : name);
    ui->label_name->setAccessibleName(name);
    ui->label_icon->setProperty("resourcePath", resourcePath);
    ui->label_icon->clear();
    m_filePath = filePath;
    m_loaded = false;
    if (isVisible())
        ui->label_icon->update();
}

void ResourceItem::ensurePixmap()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const QString filePath = m_filePath;
    const QString key = filePath + QLatin1Char('|') + QrcIcons::fileChangeKey(filePath);
    if (const QPixmap *cached = thumbnailCache().object(key)) {
        ui->label_icon->setPixmap(*cached);
        return;
    }
    const QSize box(150, 150);
    // Only the width decides: narrower images stay unscaled even when taller.
    QPixmap pixmap = QrcIcons::thumbnail(filePath, box, true);
    if (pixmap.isNull())
        pixmap = QrcIcons::systemIcon(filePath).pixmap(box);
    ui->label_icon->setPixmap(pixmap);
    const int cost = qMax(1, pixmap.width() * pixmap.height() * pixmap.depth() / 8 / 1024);
    thumbnailCache().insert(key, new QPixmap(pixmap), cost);
}

QString ResourceItem::resourcePath() const
{
    return ui->label_icon->property("resourcePath").toString();
}

bool ResourceItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_icon) {
        if (event->type() == QEvent::Paint) {
            ensurePixmap(); // before QLabel paints, so this paint shows it
        } else if (event->type() == QEvent::MouseButtonPress) {
            emit clickedSig(resourcePath());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            QApplication::clipboard()->setText(resourcePath());
            VeskToast::information(tr("已复制"), QString(), false, 3000);
        }
    }
    return QFrame::eventFilter(watched, event);
}
