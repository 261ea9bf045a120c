#pragma once
// Checks every window test can run on what a screen reader and the eye get (header only:
// the tests that use it link Widgets).
#include "veskcolors.h"
#include "vesklanguage.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace TestSupport
{

// Each shown push button, check box, tool button, field or combo box under root that
// gives assistive technology no name, or one of symbols only.
inline QStringList unnamedControls(QWidget *root)
{
    QStringList out;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(root))
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) &&
            !qobject_cast<QComboBox *>(w))
            continue;
        // A combo box's own line edit is named through the box.
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        // Symbols alone ("—", "✕", "==>>") say nothing read aloud.
        bool worded = false;
        for (const QChar c : name)
            worded = worded || c.isLetterOrNumber();
        if (!worded)
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                               w->objectName());
    }
    return out;
}

// Each shown widget under root whose tool tip, accessible name or text still holds a
// placeholder ("%1") that was never filled in.
inline QStringList rawPlaceholders(QWidget *root)
{
    QStringList out;
    const QRegularExpression raw(QStringLiteral("%(\\d|n\\b)"));
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(root))
            continue;
        QStringList texts{w->toolTip(), w->accessibleName()};
        if (auto *l = qobject_cast<QLabel *>(w))
            texts << l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            texts << b->text();
        for (const QString &t : qAsConst(texts))
            if (raw.match(t).hasMatch())
                out << QStringLiteral("%1 %2: %3")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                t.left(60));
    }
    return out;
}

// Fusion with the dark colours desktops ship (the colours of Qt's own dark examples).
inline QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
    QPalette p(window); // light, mid and dark shades of the dark window colour
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7f, 0x7f, 0x7f));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7f, 0x7f, 0x7f));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7f, 0x7f, 0x7f));
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

// The rows of a test run once in Chinese and once in English (column "lang": zh, en).
inline void addLanguageRows()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("Chinese") << "zh";
    QTest::newRow("English") << "en";
}

// The kit's language set to lang for as long as it lives, Chinese again afterwards.
class LanguageFor
{
public:
    explicit LanguageFor(const QString &lang)
        : m_ok(VeskLanguage::install({QStringLiteral("x"), QStringLiteral("--lang"), lang}) == lang)
    {
    }
    ~LanguageFor() { VeskLanguage::install({QStringLiteral("x"), QStringLiteral("--lang"), "zh"}); }
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

// Switches the application to dark Fusion for as long as it lives.
class DarkFusion
{
public:
    DarkFusion() : m_palette(QApplication::palette()), m_style(QApplication::style()->objectName())
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    ~DarkFusion()
    {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }

private:
    QPalette m_palette;
    QString m_style;
};

// How many pixels of each opaque colour area of image holds (empty outside the image).
inline QHash<QRgb, int> colourCounts(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QImage part = image.copy(area.intersected(image.rect()));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ++counts[part.pixel(x, y) | 0xff000000u];
    return counts;
}

// Each shown, enabled label or button text under window whose text reaches less than ratio
// against the background it is drawn on. The background is the commonest colour of the
// widget's area in window's own picture, less the text's own pixels; the text colours are the
// widget's foreground (style sheets set it) and every colour its rich text names.
inline QStringList lowContrastTexts(QWidget *window, double ratio = 4.5)
{
    QStringList out;
    const QImage image = window->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->width() <= 2 || w->height() <= 2)
            continue;
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->pixmap(Qt::ReturnByValue).isNull())
                continue;
            text = l->text();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            text = b->text();
        }
        if (text.trimmed().isEmpty())
            continue;
        w->ensurePolished();
        QList<QColor> colours{w->palette().color(w->foregroundRole())};
        QRegularExpression named(QStringLiteral("color\\s*:\\s*(#[0-9a-fA-F]{6})"));
        for (auto m = named.globalMatch(text); m.hasNext();)
            colours << QColor(m.next().captured(1));
        const QRect r(w->mapTo(window, QPoint()) * dpr, w->size() * dpr);
        const QHash<QRgb, int> counts = colourCounts(image, r);
        if (counts.isEmpty())
            continue;
        // The text's own pixels do not count as background (a large bold text can outnumber
        // each colour of a gradient); when nothing else is left, the text is the background.
        QRgb back = 0;
        int most = -1;
        for (bool skipText : {true, false}) {
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (skipText && VeskColors::contrastRatio(QColor(it.key()), colours.first()) < 1.1)
                    continue;
                if (it.value() > most) {
                    most = it.value();
                    back = it.key();
                }
            }
            if (most >= 0)
                break;
        }
        for (const QColor &c : qAsConst(colours)) {
            const double got = VeskColors::contrastRatio(c, QColor(back));
            if (got < ratio)
                out << QStringLiteral("%1 %2 \"%3\": %4 on %5 is %6:1")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                text.left(30), c.name(), QColor(back).name())
                           .arg(got, 0, 'f', 2);
        }
    }
    return out;
}

// Each shown, enabled button under root that has no text, only a picture (a close cross, an
// icon), whose picture nowhere reaches ratio against the button's background (the commonest
// colour of its area in root's own picture).
inline QStringList lowContrastIcons(QWidget *root, double ratio = 4.5)
{
    QStringList out;
    const QImage image = root->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (!b->isVisibleTo(root) || !b->isEnabled() || !b->text().isEmpty() || b->width() <= 2)
            continue;
        const QRect r(b->mapTo(root, QPoint()) * dpr, b->size() * dpr);
        const QHash<QRgb, int> counts = colourCounts(image, r);
        if (counts.isEmpty())
            continue;
        QRgb back = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                back = it.key();
            }
        }
        double best = 1;
        QRgb ink = back;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double got = VeskColors::contrastRatio(QColor(it.key()), QColor(back));
            if (got > best) {
                best = got;
                ink = it.key();
            }
        }
        if (best < ratio)
            out << QStringLiteral("%1 %2: %3 on %4 is %5:1")
                       .arg(QString::fromLatin1(b->metaObject()->className()), b->objectName(),
                            QColor(ink).name(), QColor(back).name())
                       .arg(best, 0, 'f', 2);
    }
    return out;
}

// The controls Tab visits in window, in the order it visits them from the window's start:
// the focus chain as QWidget::focusNextPrevChild walks it.
inline QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->window() == window && w->isVisibleTo(window) && w->isEnabled() && !out.contains(w))
            out << w;
    }
    return out;
}

namespace Detail
{
struct Placed {
    QWidget *widget;
    QRect rect;
};

// Splits items into groups along one axis wherever no item crosses the gap between them.
inline QList<QList<Placed>> cut(QList<Placed> items, bool vertical)
{
    std::stable_sort(items.begin(), items.end(), [vertical](const Placed &a, const Placed &b) {
        return vertical ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    QList<QList<Placed>> groups;
    int end = 0;
    for (const Placed &p : qAsConst(items)) {
        const int start = vertical ? p.rect.top() : p.rect.left();
        const int stop = vertical ? p.rect.bottom() + 1 : p.rect.right() + 1;
        // Neighbours in a layout may share a pixel; more is overlap.
        if (groups.isEmpty() || start >= end - 1) {
            groups.append(QList<Placed>());
            end = stop;
        } else {
            end = qMax(end, stop);
        }
        groups.last().append(p);
    }
    return groups;
}

// Reading order: rows top to bottom, each row's columns left to right, and so on inside
// each of them (a recursive XY cut); items that overlap go by their top left corner.
inline QList<Placed> readingOrder(const QList<Placed> &items)
{
    if (items.size() <= 1)
        return items;
    for (bool vertical : {true, false}) {
        const QList<QList<Placed>> groups = cut(items, vertical);
        if (groups.size() > 1) {
            QList<Placed> out;
            for (const QList<Placed> &g : groups)
                out << readingOrder(g);
            return out;
        }
    }
    QList<Placed> out = items;
    std::stable_sort(out.begin(), out.end(), [](const Placed &a, const Placed &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                            : a.rect.left() < b.rect.left();
    });
    return out;
}

inline QString controlName(QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        name = QString::fromLatin1(w->metaObject()->className());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        if (!b->text().isEmpty())
            name += QStringLiteral(" \"%1\"").arg(b->text().left(20));
    return name;
}
} // namespace Detail

// controls (all under root) in reading order, block by block: the controls inside each child
// of root count as one block where that child is on screen (a panel, a group box, a scroll
// area), read in their own order within it. So a column is read to its end before the next,
// and a control scrolled out of sight keeps its place in its form.
inline QList<QWidget *> readingOrderUnder(QWidget *root, const QList<QWidget *> &controls)
{
    QList<Detail::Placed> placed;
    QHash<QWidget *, QList<QWidget *>> inside;
    for (QWidget *w : controls) {
        QWidget *child = w;
        while (child->parentWidget() && child->parentWidget() != root)
            child = child->parentWidget();
        if (!inside.contains(child)) {
            inside.insert(child, {});
            placed << Detail::Placed{child, QRect(child->mapTo(root, QPoint()), child->size())};
        }
        if (child != w)
            inside[child] << w;
    }
    QList<QWidget *> out;
    for (const Detail::Placed &p : Detail::readingOrder(placed)) {
        if (controls.contains(p.widget))
            out << p.widget;
        if (!inside.value(p.widget).isEmpty())
            out << readingOrderUnder(p.widget, inside.value(p.widget));
    }
    return out;
}

// The controls of tabChain(window) in the order the eye reads them on screen.
inline QList<QWidget *> visualOrder(QWidget *window)
{
    return readingOrderUnder(window, tabChain(window));
}

// Empty when Tab visits window's controls in their reading order, otherwise where the two
// orders part: the controls around the first difference, in either order.
inline QStringList tabOrderProblems(QWidget *window)
{
    const QList<QWidget *> chain = tabChain(window);
    const QList<QWidget *> seen = visualOrder(window);
    if (chain == seen)
        return {};
    int first = 0;
    while (first < chain.size() && chain.at(first) == seen.at(first))
        ++first;
    const auto around = [first](const QList<QWidget *> &order) {
        QStringList names;
        for (int i = qMax(0, first - 1); i < qMin(order.size(), first + 4); ++i)
            names << Detail::controlName(order.at(i));
        return names.join(QStringLiteral(", "));
    };
    return {QStringLiteral("control %1 of %2: Tab goes %3")
                .arg(first)
                .arg(chain.size())
                .arg(around(chain)),
            QStringLiteral("on screen: ") + around(seen)};
}

// Each control Tab reaches in window that looks the same with the keyboard focus as
// without: it shows no focus ring (or any other sign). window must be shown.
inline QStringList controlsWithoutFocusRing(QWidget *window)
{
    QStringList out;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window does not become active")};
    // As after a press of Tab: styles draw the ring only once the keyboard moved the focus.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    for (QWidget *c : tabChain(window)) {
        // Tab scrolls a control into sight first.
        for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p))
                area->ensureWidgetVisible(c);
        QCoreApplication::processEvents();
        // A ring may be drawn just outside the control, as round a flat button.
        const QRect r = QRect(c->mapTo(window, QPoint()), c->size()).adjusted(-3, -3, 3, 3);
        window->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage without = window->grab(r).toImage();
        c->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!c->hasFocus()) {
            out << Detail::controlName(c) + QStringLiteral(" does not take the focus");
            continue;
        }
        if (window->grab(r).toImage() == without)
            out << Detail::controlName(c) + QStringLiteral(" shows no focus");
    }
    window->setFocus(Qt::OtherFocusReason);
    return out;
}

// Where real presses of Tab, from the first control of tabChain(window) round to it again,
// do not move the focus to the next control of the chain (a control that keeps the focus
// for a second press, say). window must be shown.
inline QStringList tabKeyProblems(QWidget *window)
{
    const QList<QWidget *> chain = tabChain(window);
    if (chain.isEmpty())
        return {};
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window does not become active")};
    chain.first()->setFocus(Qt::TabFocusReason);
    QStringList out;
    for (int i = 1; i <= chain.size(); ++i) {
        QWidget *from = QApplication::focusWidget();
        QTest::keyClick(from ? from : window, Qt::Key_Tab);
        QWidget *expected = chain.at(i % chain.size());
        QWidget *got = QApplication::focusWidget();
        if (got != expected) {
            out << QStringLiteral("Tab from %1 goes to %2, not %3")
                       .arg(Detail::controlName(chain.at(i - 1)),
                            got ? Detail::controlName(got) : QStringLiteral("nothing"),
                            Detail::controlName(expected));
            break;
        }
    }
    return out;
}

// Everything a keyboard user of window meets: Tab out of the on-screen order, a stop that
// does not show its focus, a press that does not reach the next control.
inline QStringList keyboardProblems(QWidget *window)
{
    // In this order: the key presses move the focus the first two look at.
    QStringList out = tabOrderProblems(window);
    out << controlsWithoutFocusRing(window);
    out << tabKeyProblems(window);
    return out;
}

// Everything a reader of window meets: a control without a name, a raw "%1" left in a text,
// a text below 4.5:1 against its background.
inline QStringList readingProblems(QWidget *window)
{
    QStringList out = unnamedControls(window);
    out << rawPlaceholders(window);
    out << lowContrastTexts(window);
    return out;
}

} // namespace TestSupport
