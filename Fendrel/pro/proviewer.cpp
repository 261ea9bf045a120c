// Project tab: the viewer of the project text (stepwise fill, in-place edits, marked rows).
#include "proviewer.h"
#include "linediff.h"
#include "prohighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

ProViewer::ProViewer(QTextBrowser *browser) : QObject(browser), m_browser(browser)
{
    m_browser->document()->setUndoRedoEnabled(false);
    new ProHighlighter(m_browser->document());
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ProViewer::appendChunk);
}

void ProViewer::clear()
{
    m_timer.stop();
    m_rest.clear();
    delete m_building;
    m_building = nullptr;
    m_changedLines.clear();
    m_browser->setExtraSelections({});
    m_browser->clear();
    m_shownPath.clear();
    m_shownLines.clear();
}

QTextDocument *ProViewer::newDocument(const QString &text, bool highlight)
{
    // Built without a layout, so neither the text nor its colouring lays anything out; the
    // viewer lays it out lazily once it shows the document.
    auto *doc = new QTextDocument(m_browser);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(m_browser->document()->defaultFont());
    auto *highlighter = new ProHighlighter(doc);
    doc->setPlainText(text);
    // A document without a layout reports no content changes, so it is coloured here.
    if (highlight)
        highlighter->rehighlight();
    return doc;
}

void ProViewer::showDocument(QTextDocument *doc)
{
    QTextDocument *old = m_browser->document();
    // The first document belongs to the viewer's control, which deletes it on the switch.
    const bool ours = old && old != doc && old->parent() == m_browser;
    const int scroll = m_browser->verticalScrollBar()->value();
    m_browser->setDocument(doc);
    m_browser->verticalScrollBar()->setValue(scroll);
    if (ours)
        delete old;
}

// Rows at the top of doc that Qt has laid out so far (it lays a document out from the top).
static int laidOutRows(const QTextDocument *doc)
{
    int low = 0;
    int high = doc->blockCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (doc->findBlockByNumber(mid).layout()->lineCount() > 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

ProViewer::LayoutPause::LayoutPause(QTextBrowser *browser, int reach)
    : m_browser(browser), m_doc(browser->document()), m_page(m_doc->pageSize())
{
    // Laid out as far as the edit reaches already, or never laid out at all: edits and marks
    // lay out only the rows they touch.
    if (m_page.isNull())
        return;
    const int laidOut = laidOutRows(m_doc);
    if (reach < laidOut)
        return;
    // Laying out the rows up to what the edit reaches costs no more than laying out again the
    // rows up to the end of the view: no pause.
    m_bottomRow =
        m_browser->cursorForPosition(QPoint(0, m_browser->viewport()->height())).blockNumber();
    if (reach - laidOut <= m_bottomRow)
        return;
    m_paused = true;
    m_scroll = m_browser->verticalScrollBar()->value();
    m_across = m_browser->horizontalScrollBar()->value();
    // Without a page the layout stands still (and drops what it has, which the rows in view
    // get back below).
    m_doc->setPageSize(QSizeF(0, 0));
}

ProViewer::LayoutPause::~LayoutPause()
{
    if (!m_paused)
        return;
    // From the start again, lazily; the rows that were in view are laid out at once, so the
    // view stays where it was.
    m_doc->setPageSize(m_page);
    const QTextBlock bottom = m_doc->findBlockByNumber(m_bottomRow);
    if (bottom.isValid())
        m_doc->documentLayout()->blockBoundingRect(bottom);
    m_browser->verticalScrollBar()->setValue(m_scroll);
    m_browser->horizontalScrollBar()->setValue(m_across);
}

void ProViewer::setText(const QStringList &lines)
{
    m_timer.stop();
    m_rest.clear();
    delete m_building;
    m_building = nullptr;
    if (lines.size() <= kFirst + kChunk) {
        showDocument(newDocument(lines.join(QLatin1Char('\n'))));
        return;
    }
    // A big project shows its first screens at once while the whole text is built in steps
    // from the event loop, then takes the first part's place.
    showDocument(newDocument(lines.mid(0, kFirst).join(QLatin1Char('\n'))));
    m_rest = lines;
    m_next = 0;
    m_highlightNext = 0;
    m_timer.start();
}

void ProViewer::appendChunk()
{
    if (m_rest.isEmpty())
        return;
    // The first step starts the whole text (later than the first screens, which are shown).
    if (!m_building) {
        m_building = newDocument(m_rest.mid(0, kChunk).join(QLatin1Char('\n')), false);
        m_next = kChunk;
        m_timer.start();
        return;
    }
    // One step: colour the lines in so far that have none yet, then add the next lines.
    auto *highlighter = m_building->findChild<ProHighlighter *>();
    QTextBlock block = m_building->findBlockByNumber(m_highlightNext);
    for (; block.isValid(); block = block.next())
        highlighter->rehighlightBlock(block);
    m_highlightNext = m_building->blockCount();
    if (m_next < m_rest.size()) {
        QTextCursor cursor(m_building);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1Char('\n') + m_rest.mid(m_next, kChunk).join(QLatin1Char('\n')));
        m_next += kChunk;
        m_timer.start();
        return;
    }
    QTextDocument *doc = m_building;
    m_building = nullptr;
    m_rest.clear();
    showDocument(doc);
    if (m_changedLines.isEmpty())
        return;
    // Rows a write changed meanwhile are marked without laying the text out up to them.
    const LayoutPause pause(m_browser, m_changedLines.last() + 1);
    markChangedLines();
}

void ProViewer::markChangedLines()
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument *doc = m_browser->document();
    QTextCharFormat format;
    format.setBackground(QColor(0xff, 0xf1, 0xa8));
    format.setProperty(QTextFormat::FullWidthSelection, true);
    for (int line : qAsConst(m_changedLines)) {
        const QTextBlock block = doc->findBlockByNumber(line);
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format = format;
        marks << mark;
    }
    m_browser->setExtraSelections(marks);
}

void ProViewer::showLines(const QString &path, const QStringList &lines)
{
    QTextDocument *doc = m_browser->document();
    bool ok = false;
    QList<LineDiff::Edit> edits;
    if (path == m_shownPath && !m_shownLines.isEmpty() && !lines.isEmpty())
        edits = LineDiff::edits(m_shownLines, lines, &ok);
    // Rows of the new text that the edits put in, for the marks.
    m_changedLines.clear();
    int shift = 0;
    for (const LineDiff::Edit &e : qAsConst(edits)) {
        for (int r = 0; r < e.insert.size(); ++r)
            m_changedLines << e.oldPos + shift + r;
        shift += e.insert.size() - e.removeCount;
    }
    // Edited in place only when the viewer holds exactly the old lines (not a big file
    // still being filled in).
    if (!ok || !complete() || doc->blockCount() != m_shownLines.size()) {
        setText(lines);
        markChangedLines();
    } else if (!edits.isEmpty() || !m_browser->extraSelections().isEmpty()) {
        // The furthest row the edits, their colouring and the marks (old and new) touch.
        int reach = 0;
        for (const LineDiff::Edit &e : qAsConst(edits))
            reach = qMax(reach, e.oldPos + e.removeCount + 1);
        if (!m_changedLines.isEmpty())
            reach = qMax(reach, m_changedLines.last() + 1);
        for (const QTextEdit::ExtraSelection &mark : m_browser->extraSelections())
            reach = qMax(reach, mark.cursor.blockNumber());
        const LayoutPause pause(m_browser, reach);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        int count = m_shownLines.size();
        // From the last edit back, so the block numbers of earlier edits stay valid.
        for (int k = edits.size() - 1; k >= 0; --k) {
            const LineDiff::Edit &e = edits.at(k);
            const QString text = e.insert.join(QLatin1Char('\n'));
            const int endLine = e.oldPos + e.removeCount;
            if (e.oldPos < count && endLine < count) {
                cursor.setPosition(doc->findBlockByNumber(e.oldPos).position());
                cursor.setPosition(doc->findBlockByNumber(endLine).position(),
                                   QTextCursor::KeepAnchor);
                cursor.insertText(e.insert.isEmpty() ? QString() : text + QLatin1Char('\n'));
            } else if (e.oldPos > 0) {
                // Through the end of the text: work from the end of the line before.
                const QTextBlock before = doc->findBlockByNumber(e.oldPos - 1);
                cursor.setPosition(before.position() + before.length() - 1);
                // Moved to, not moved by a cursor movement, which would lay the text out.
                cursor.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
                cursor.insertText(e.insert.isEmpty() ? QString() : QLatin1Char('\n') + text);
            } else {
                cursor.setPosition(0);
                cursor.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
                cursor.insertText(text);
            }
            count += e.insert.size() - e.removeCount;
        }
        cursor.endEditBlock();
        recolourChangedLines();
        markChangedLines();
    }
    m_shownPath = path;
    m_shownLines = lines;
}

void ProViewer::recolourChangedLines()
{
    QTextDocument *doc = m_browser->document();
    auto *highlighter = doc->findChild<ProHighlighter *>();
    if (!highlighter)
        return;
    int last = -2;
    for (int line : qAsConst(m_changedLines)) {
        // The line after a change as well: whether it continues a value may have changed.
        for (int row = qMax(line, last + 1); row <= line + 1; ++row) {
            const QTextBlock block = doc->findBlockByNumber(row);
            if (block.isValid())
                highlighter->rehighlightBlock(block);
        }
        last = line + 1;
    }
}
