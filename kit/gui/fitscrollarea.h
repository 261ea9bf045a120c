#pragma once
#include <QScrollArea>

// Scroll area that scrolls down only: it is never narrower than its content's minimum width,
// so no column hides behind a sideways scroll bar, and it asks for the height its content
// needs at the width it has (wrapping flow layouts, word-wrapped labels). Where the window is
// lower than that, the content scrolls.
class FitScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit FitScrollArea(QWidget *parent = nullptr);

    // Puts content into a new area that takes its place in its parent's layout.
    static FitScrollArea *wrap(QWidget *content);
    // Moves page's layout and widgets into a new area that fills page (a tab's page, say).
    static FitScrollArea *wrapPage(QWidget *page);

    // Caps the height the area asks for (not its minimum): content beyond it scrolls unless
    // the layout has room to spare. -1, the default, asks for the content's full height.
    void setHintHeightLimit(int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    [[nodiscard]] bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int chromeWidth() const;
    int m_hintHeightLimit = -1;
};
