#include "veskloading.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

VeskLoading *VeskLoading::instance()
{
    static VeskLoading *splash = new VeskLoading;
    return splash;
}

VeskLoading::VeskLoading() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("VeskLoading"));
    // At least the classic size; longer texts (other languages, larger fonts) make it grow.
    setMinimumSize(460, 200);
    setStyleSheet(QStringLiteral("#VeskLoading{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                                 "stop:0 #2f6fd6, stop:1 #5aa0f0);}"
                                 "QLabel{color:white;}"
                                 "QProgressBar{border:none;background:rgba(255,255,255,70);"
                                 "height:6px;border-radius:3px;}"
                                 "QProgressBar::chunk{background:white;border-radius:3px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 24);
    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    // In points, relative to the user's font, so it grows with the font's DPI.
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);
    layout->addStretch(1);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    layout->addWidget(m_bar);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    layout->addWidget(m_text);
    fitToContent();
}

void VeskLoading::fitToContent()
{
    // Wide enough for the title on one line where the screen allows, then as tall as the
    // wrapped texts need.
    const QRect area = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
    const QMargins m = layout()->contentsMargins();
    const int titleWidth = m_title->fontMetrics().horizontalAdvance(m_title->text());
    const int width = qBound(460, titleWidth + m.left() + m.right() + 8, area.width() * 9 / 10);
    resize(width, qMax(200, layout()->heightForWidth(width)));
    move(area.center() - rect().center());
}

void VeskLoading::setTitle(const QString &title)
{
    m_title->setText(title);
    fitToContent();
}

void VeskLoading::setLoadValue(int value, const QString &text)
{
    m_bar->setValue(value);
    m_text->setText(text);
    fitToContent();
    repaint();
    if (value >= 100)
        QTimer::singleShot(400, this, &QWidget::hide);
}

int VeskLoading::loadValue() const
{
    return m_bar->value();
}

QString VeskLoading::loadText() const
{
    return m_text->text();
}

void VeskLoading::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The start-up benchmark waits for this line; one check on the first paint otherwise.
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    if (qEnvironmentVariableIsSet("VESK_FIRST_PAINT_MARK")) {
        std::fputs("first-paint\n", stderr);
        std::fflush(stderr);
    }
}
