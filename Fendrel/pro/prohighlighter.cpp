#include "prohighlighter.h"

#include "veskcolors.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>

namespace
{

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// Scope names also hold "-" and "+" ("win32-msvc", "linux-g++").
bool isScopeChar(QChar c)
{
    return isNameChar(c) || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('*');
}

int skipBlanks(const QString &s, int i)
{
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
        ++i;
    return i;
}

// Length of an assignment operator at i ("=", "+=", "-=", "*=", "~="), 0 when none.
int assignmentAt(const QString &s, int i)
{
    if (i >= s.size())
        return 0;
    const QChar c = s.at(i);
    if (c == QLatin1Char('='))
        return 1;
    if ((c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') ||
         c == QLatin1Char('~')) &&
        i + 1 < s.size() && s.at(i + 1) == QLatin1Char('='))
        return 2;
    return 0;
}

} // namespace

ProHighlighter::ProHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    // Colours are applied when the owner asks (rehighlight, rehighlightBlock), not on every
    // content change: Qt would colour the whole text again each time the document gets a
    // layout, and a 200,000-line project would stall the window for that.
    if (document)
        QObject::disconnect(document, SIGNAL(contentsChange(int, int, int)), this,
                            SLOT(_q_reformatBlocks(int, int, int)));
    m_formats[Comment].setFontItalic(true);
    m_formats[Variable].setFontWeight(QFont::Bold);
    m_formats[Operator].setFontWeight(QFont::Bold);
    m_formats[Scope].setFontWeight(QFont::Bold);
    setBackground(qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                      ? QGuiApplication::palette().color(QPalette::Base)
                      : QColor(Qt::white));
}

void ProHighlighter::setBackground(const QColor &background)
{
    // The hues are chosen for a light page; on a dark one each is lightened until it reads.
    static const QColor hues[String + 1] = {QColor(0x6a, 0x73, 0x7d), QColor(0x80, 0x00, 0x80),
                                            QColor(0x00, 0x6e, 0x8a), QColor(0xb0, 0x3a, 0x00),
                                            QColor(0x1f, 0x4f, 0xbf), QColor(0x00, 0x66, 0x33),
                                            QColor(0x8a, 0x5a, 0x00)};
    for (int kind = Comment; kind <= String; ++kind)
        m_formats[kind].setForeground(VeskColors::readableOn(hues[kind], background));
    if (document())
        rehighlight();
}

namespace
{

// Reads one line into spans: each step takes the token at i and moves i past it.
class LineScanner
{
public:
    LineScanner(const QString &line, bool continued) : s(line), n(line.size()), assigned(continued)
    {
    }

    QList<ProHighlighter::Span> run()
    {
        while (i < n) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('#')) {
                out.append({i, n - i, ProHighlighter::Comment});
                break;
            }
            if (c == QLatin1Char('"'))
                quoted();
            else if (c == QLatin1Char('$') && i + 1 < n && s.at(i + 1) == QLatin1Char('$'))
                expansion();
            else if (depth > 0)
                argument(c);
            else if (!assigned && assignment())
                continue;
            else if (isScopeChar(c) && c != QLatin1Char('-') && c != QLatin1Char('+'))
                word();
            else
                punctuation(c);
        }
        return out;
    }

private:
    // A function name from..nameEnd and its opening parenthesis; returns the index after it.
    int call(int from, int nameEnd)
    {
        out.append({from, nameEnd - from, ProHighlighter::Function});
        out.append({nameEnd, 1, ProHighlighter::Operator});
        ++depth;
        return nameEnd + 1;
    }

    void quoted()
    {
        int j = i + 1;
        while (j < n && s.at(j) != QLatin1Char('"'))
            j += s.at(j) == QLatin1Char('\\') ? 2 : 1;
        j = qMin(n, j + 1);
        out.append({i, j - i, ProHighlighter::String});
        i = j;
    }

    // "$$NAME", "$${NAME}", "$$[PROP]", "$$(ENV)" or the call "$$replace(...)".
    void expansion()
    {
        int j = i + 2;
        const QChar open = j < n ? s.at(j) : QChar();
        const QChar close = open == QLatin1Char('{')   ? QLatin1Char('}')
                            : open == QLatin1Char('[') ? QLatin1Char(']')
                            : open == QLatin1Char('(') ? QLatin1Char(')')
                                                       : QChar();
        if (!close.isNull()) {
            while (j < n && s.at(j) != close)
                ++j;
            j = qMin(n, j + 1);
            out.append({i, j - i, ProHighlighter::Expansion});
            i = j;
            return;
        }
        while (j < n && isNameChar(s.at(j)))
            ++j;
        if (j < n && s.at(j) == QLatin1Char('(')) { // "$$replace(...)"
            i = call(i, j);
            return;
        }
        out.append({i, j - i, ProHighlighter::Expansion});
        i = j;
    }

    // Inside the parentheses of a call: closing parentheses and nested calls only.
    void argument(QChar c)
    {
        if (c == QLatin1Char(')')) {
            out.append({i, 1, ProHighlighter::Operator});
            --depth;
        } else if (isNameChar(c)) {
            int j = i;
            while (j < n && isNameChar(s.at(j)))
                ++j;
            if (j < n && s.at(j) == QLatin1Char('(')) {
                i = call(i, j);
                return;
            }
            i = j;
            return;
        }
        ++i;
    }

    bool assignment()
    {
        const int op = assignmentAt(s, i);
        if (!op)
            return false;
        out.append({i, op, ProHighlighter::Operator});
        i += op;
        assigned = true;
        return true;
    }

    // A call, or before an assignment the variable it assigns or a scope.
    void word()
    {
        int j = i;
        while (j < n && isNameChar(s.at(j)))
            ++j;
        if (j < n && s.at(j) == QLatin1Char('(')) {
            i = call(i, j);
            return;
        }
        if (assigned) {
            i = qMax(j, i + 1);
            return;
        }
        int k = j;
        while (k < n && isScopeChar(s.at(k)) && !assignmentAt(s, k))
            ++k;
        const int after = skipBlanks(s, k);
        if (assignmentAt(s, after)) {
            out.append({i, k - i, ProHighlighter::Variable});
        } else if (after < n &&
                   (s.at(after) == QLatin1Char(':') || s.at(after) == QLatin1Char('{') ||
                    s.at(after) == QLatin1Char('|'))) {
            out.append({i, k - i, ProHighlighter::Scope});
        }
        i = qMax(k, i + 1);
    }

    void punctuation(QChar c)
    {
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out.append({i, 1, ProHighlighter::Operator});
            // "unix { VAR = x }" on one line: an assignment may follow the brace
            assigned = false;
        } else if (!assigned &&
                   (c == QLatin1Char(':') || c == QLatin1Char('!') || c == QLatin1Char('|'))) {
            out.append({i, 1, ProHighlighter::Operator});
        }
        ++i;
    }

    const QString &s;
    const int n;
    QList<ProHighlighter::Span> out;
    // After the operator of an assignment (or on a continued line) only values follow.
    bool assigned;
    int depth = 0; // inside the parentheses of a call: arguments only
    int i = 0;
};

} // namespace

QList<ProHighlighter::Span> ProHighlighter::spans(const QString &s, bool continued)
{
    return LineScanner(s, continued).run();
}

// A line whose value goes on in the next line: "\" last, outside a comment.
static bool continues(const QString &line)
{
    int end = line.size();
    const int hash = line.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        end = hash;
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return end > 0 && line.at(end - 1) == QLatin1Char('\\');
}

void ProHighlighter::highlightBlock(const QString &text)
{
    // Continuation is read from the line before rather than kept as block state: a changed
    // state would make Qt colour every following line again, all 200,000 of them.
    const QTextBlock before = currentBlock().previous();
    for (const Span &span : spans(text, before.isValid() && continues(before.text())))
        setFormat(span.start, span.length, m_formats[span.kind]);
}
