#pragma once
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

class QTextBrowser;
class QTextDocument;

// Project tab: the text viewer of the project, filled in steps for a big file and edited in
// place (with the changed rows marked) after a write.
class ProViewer : public QObject
{
    Q_OBJECT
public:
    // Lives as long as browser, whose document it fills and colours.
    explicit ProViewer(QTextBrowser *browser);

    void clear();
    // Shows text lines (terminators removed); when it shows the same file already only the
    // changed lines are replaced (and marked), which keeps big projects fast. A new text is
    // built as a document of its own and shown in one go.
    void showLines(const QString &path, const QStringList &lines);
    // Rows that the last call changed, in order.
    QList<int> changedLines() const { return m_changedLines; }
    // False while a big file is still being put into the viewer.
    [[nodiscard]] bool complete() const { return m_rest.isEmpty(); }
    // The file the viewer shows, "" when cleared.
    QString shownPath() const { return m_shownPath; }

private:
    // While it lives, Qt's lazy layout of the shown document is stopped, so an edit or a mark
    // beyond what is laid out so far does not lay out everything up to it at once. The layout
    // then starts over from the top, lazily, with the rows that were in view laid out again;
    // so it pauses only where that is the smaller work.
    class LayoutPause
    {
    public:
        // reach: the furthest row the work under the pause touches.
        LayoutPause(QTextBrowser *browser, int reach);
        ~LayoutPause();
        LayoutPause(const LayoutPause &) = delete;
        LayoutPause &operator=(const LayoutPause &) = delete;

    private:
        QTextBrowser *m_browser;
        QTextDocument *m_doc;
        QSizeF m_page;
        bool m_paused = false;
        int m_scroll = 0;
        int m_across = 0;
        int m_bottomRow = 0;
    };

    void setText(const QStringList &lines);
    void appendChunk();
    void markChangedLines();
    void recolourChangedLines();
    QTextDocument *newDocument(const QString &text, bool highlight = true);
    void showDocument(QTextDocument *doc);
    static constexpr int kFirst = 2000;
    static constexpr int kChunk = 10000;

    QTextBrowser *m_browser;
    QTimer m_timer;
    QStringList m_rest;
    QTextDocument *m_building = nullptr;
    int m_next = 0;
    int m_highlightNext = 0;
    QList<int> m_changedLines;
    QString m_shownPath;
    QStringList m_shownLines;
};
