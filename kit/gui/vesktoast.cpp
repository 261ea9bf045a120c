#include "vesktoast.h"
#include "veskdialogseam.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace
{
QString &lastToast()
{
    static QString text;
    return text;
}
} // namespace

VeskToast::VeskToast(const QString &text, bool stayOnTop) : QLabel(text)
{
    Qt::WindowFlags flags = Qt::ToolTip | Qt::FramelessWindowHint;
    if (stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel{background:rgba(40,40,40,220);color:white;"
                                 "border-radius:8px;padding:10px 24px;font-size:10.5pt;}"));
    adjustSize();
}

VeskToast *VeskToast::information(const QString &text, const QString &title, bool stayOnTop,
                                  int msecs)
{
    lastToast() = text;
    if (VeskDialogSeam::active())
        VeskDialogSeam::record({QStringLiteral("toast"), title, text, {}, QVariant()});
    auto *toast = new VeskToast(title.isEmpty() ? text : title + "\n" + text, stayOnTop);
    QWidget *anchor = QApplication::activeWindow();
    QRect area = anchor ? anchor->frameGeometry()
                        : (QGuiApplication::primaryScreen()
                               ? QGuiApplication::primaryScreen()->availableGeometry()
                               : QRect(0, 0, 800, 600));
    toast->move(area.center().x() - toast->width() / 2,
                area.bottom() - toast->height() - area.height() / 6);
    toast->show();
    QTimer::singleShot(msecs, toast, &QWidget::close);
    return toast;
}

QString VeskToast::lastText()
{
    return lastToast();
}
