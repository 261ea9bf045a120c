#pragma once
#include <QList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// qmake syntax in the project viewer: comments, assigned variables, $$ expansions,
// assignment and condition operators, scopes and function calls, one line at a time with a
// hand-written scanner. The viewer colours the lines it puts in (rehighlight /
// rehighlightBlock); content changes alone do not recolour.
class ProHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    enum Kind { Comment, Variable, Expansion, Operator, Scope, Function, String };
    struct Span {
        int start;
        int length;
        Kind kind;
        bool operator==(const Span &o) const
        {
            return start == o.start && length == o.length && kind == o.kind;
        }
    };

    explicit ProHighlighter(QTextDocument *document);
    // The coloured parts of one line, in order, not overlapping. continued: the line goes
    // on with the value of the line before (which ended in "\").
    static QList<Span> spans(const QString &line, bool continued = false);
    // Colours every kind readable (4.5:1) on background; the constructor takes the
    // application palette's text background.
    void setBackground(const QColor &background);
    QTextCharFormat format(Kind kind) const { return m_formats[kind]; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_formats[String + 1];
};
