#include "toyconwindow.h"
#include "roundedwidget.h"

#include "icowriter.h"
#include "veskcolors.h"
#include "veskdialogs.h"
#include "veskmessagebox.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

static const char *const kFilter =
    QT_TRANSLATE_NOOP("ToYconWindow", "图片 (*.png *.jpg *.jpeg *.bmp)");

static bool isImageFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "png" || suffix == "jpg" || suffix == "jpeg" || suffix == "bmp";
}

RoundedWidget *ToYconWindow::createFrame()
{
    auto *window = new ToYconWindow;
    auto *frame = new RoundedWidget(window, window->windowTitle(), false, 2, false);
    frame->setShowInCenter();
    return frame;
}

ToYconWindow::ToYconWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("ToYcon 图片转图标"));
    setAcceptDrops(true);
    resize(460, 360);

    m_preview = new QLabel(tr("把 PNG、JPG 或 BMP 图片拖到这里"), this);
    m_preview->setObjectName(QStringLiteral("label_preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(256, 256);
    // The palette's own text colour, so that the hint reads in a light and a dark theme.
    m_preview->setStyleSheet(QStringLiteral("QLabel { border: 2px dashed palette(mid); "
                                            "border-radius: 6px; color: palette(window-text); }"));
    m_status = new QLabel(tr("生成 16、24、32、48、64、128、256 像素的多尺寸图标"), this);
    m_status->setObjectName(QStringLiteral("label_status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *choose = new QPushButton(tr("选择图片..."), this);
    choose->setObjectName(QStringLiteral("pushButton_choose"));
    m_saveAs = new QPushButton(tr("另存为..."), this);
    m_saveAs->setObjectName(QStringLiteral("pushButton_saveAs"));
    m_saveAs->setEnabled(false);
    // Keyboard focus starts on the first control, also when no window manager hands it out.
    setFocusProxy(choose);
    connect(choose, &QPushButton::clicked, this, &ToYconWindow::chooseSlot);
    connect(m_saveAs, &QPushButton::clicked, this, &ToYconWindow::saveAsSlot);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(m_saveAs);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
}

bool ToYconWindow::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    // The layout has placed the children by now (a resize) or has been asked to (a new text).
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        fitStatus();
    return done;
}

void ToYconWindow::fitStatus()
{
    const int needed = m_status->heightForWidth(m_status->width());
    if (needed > 0 && m_status->minimumHeight() != needed)
        m_status->setMinimumHeight(needed);
}

bool ToYconWindow::convertFile(const QString &source, const QString &target)
{
    m_source = source;
    const QString out = target.isEmpty() ? IcoWriter::defaultTarget(source) : target;
    const QFileInfo outInfo(out);
    if (!IcoWriter::sameFile(source, out) && (outInfo.exists() || outInfo.isSymLink())) {
        const int answer = VeskMessageBox::question(
            this, tr("替换图标"),
            tr("图标已存在：%1\n是否替换？").arg(QDir::toNativeSeparators(out)), true,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_status->setStyleSheet(QString());
            m_status->setText(tr("未替换已有的图标：%1").arg(QDir::toNativeSeparators(out)));
            // The picture can still go under another name.
            m_saveAs->setEnabled(QImageReader(source).canRead());
            return false;
        }
    }
    QString error;
    if (!IcoWriter::convert(source, out, &error)) {
        m_status->setText(error);
        m_status->setStyleSheet(VeskColors::textStyle(QColor(0xc0, 0x39, 0x2b), this));
        m_preview->setText(tr("把 PNG、JPG 或 BMP 图片拖到这里"));
        m_saveAs->setEnabled(false);
        return false;
    }
    m_status->setStyleSheet(VeskColors::textStyle(QColor(0x1e, 0x84, 0x49), this));
    m_status->setText(tr("已生成：%1").arg(QDir::toNativeSeparators(out)));
    m_preview->setPixmap(QPixmap::fromImage(IcoWriter::fitted(QImage(source), 256)));
    m_saveAs->setEnabled(true);
    return true;
}

QString ToYconWindow::statusText() const
{
    return m_status->text();
}

void ToYconWindow::chooseSlot()
{
    const QString path = VeskDialogs::getOpenFileName(this, tr("选择图片"), m_source, tr(kFilter));
    if (path.isEmpty())
        return;
    // A chosen picture is written where the user says, the icon beside it offered first;
    // cancelling writes nothing.
    convertTo(path);
}

void ToYconWindow::saveAsSlot()
{
    if (!m_source.isEmpty())
        convertTo(m_source);
}

void ToYconWindow::convertTo(const QString &source)
{
    // convertFile asks before replacing a file, once, for every way a target is chosen.
    const QString target =
        VeskDialogs::getSaveFileName(this, tr("保存图标"), IcoWriter::defaultTarget(source),
                                     tr("图标 (*.ico)"), QFileDialog::DontConfirmOverwrite);
    // convertFile shows its result, a failure too, in the window's status line.
    if (!target.isEmpty())
        (void)convertFile(source,
                          target.endsWith(".ico", Qt::CaseInsensitive) ? target : target + ".ico");
}

void ToYconWindow::dragEnterEvent(QDragEnterEvent *event)
{
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile() && isImageFile(url.toLocalFile()) &&
            (event->possibleActions() & Qt::CopyAction)) {
            // A copy, never a move: the source would delete the user's image.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
    }
}

void ToYconWindow::dropEvent(QDropEvent *event)
{
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile() && isImageFile(url.toLocalFile()) &&
            (event->possibleActions() & Qt::CopyAction)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
            (void)convertFile(url.toLocalFile());
            return;
        }
    }
}
