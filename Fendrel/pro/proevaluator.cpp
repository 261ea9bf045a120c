// Reading a project's values the way qmake does, without qmake.
#include "proevaluator.h"

#include "filehelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProEvaluator
{

namespace
{

struct Line {
    QString text;
    int number = 0; // first physical line of the logical one
};

// Comments go ("#" starts one anywhere, as in qmake); a line ending in "\" continues.
QVector<Line> logicalLines(const QString &text)
{
    QVector<Line> out;
    const QStringList raw = text.split(QLatin1Char('\n'));
    QString pending;
    int start = 0;
    bool continuing = false;
    for (int i = 0; i < raw.size(); ++i) {
        QString line = raw.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        if (!continuing) {
            pending.clear();
            start = i + 1;
        }
        QString trimmedRight = line;
        while (!trimmedRight.isEmpty() && trimmedRight.back().isSpace())
            trimmedRight.chop(1);
        continuing = trimmedRight.endsWith(QLatin1Char('\\'));
        if (continuing)
            trimmedRight.chop(1);
        pending += trimmedRight + QLatin1Char(' ');
        if (!continuing)
            out << Line{pending, start};
    }
    if (continuing)
        out << Line{pending, start};
    return out;
}

// Index of the first of chars at parenthesis depth 0 and outside quotes and $${...}, or -1.
int findTopLevel(const QString &s, int from, const QString &chars)
{
    int depth = 0;
    bool quoted = false;
    for (int i = from; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('$') && QStringView(s).mid(i, 3) == QLatin1String("$${")) {
            const int close = s.indexOf(QLatin1Char('}'), i + 3);
            if (close < 0)
                return -1;
            i = close;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth > 0)
                --depth;
        } else if (depth == 0 && chars.contains(c)) {
            return i;
        }
    }
    return -1;
}

// Splits a value text on blanks outside double quotes and parentheses; quotes are kept.
QStringList words(const QString &s)
{
    QStringList out;
    QString word;
    bool quoted = false;
    int depth = 0;
    for (const QChar c : s) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')') && depth > 0)
            --depth;
        if (c.isSpace() && !quoted && depth == 0) {
            if (!word.isEmpty())
                out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        out << word;
    return out;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

struct Frame {
    QString condition;    // as written, or "!cond" for an else branch
    bool holds = true;    // evaluated mode
    bool skipped = false; // a function definition or loop body: not read
};

class Evaluator
{
public:
    Evaluator(const Loader &load, const Options &options) : m_load(load), m_options(options) {}

    void readFile(const QString &text, const QString &path, const QString &outerScope,
                  bool outerHolds, int depth)
    {
        const QString dir = QFileInfo(path).absolutePath();
        QVector<Frame> frames;
        QString lastCondition; // of the statement or block just before, for "else"
        for (const Line &line : logicalLines(text)) {
            QString rest = line.text.trimmed();
            while (!rest.isEmpty()) {
                if (rest.startsWith(QLatin1Char('}'))) {
                    if (!frames.isEmpty())
                        lastCondition = frames.takeLast().condition;
                    rest = rest.mid(1).trimmed();
                    continue;
                }
                Frame inline_;
                if (rest.startsWith(QLatin1String("else")) &&
                    (rest.size() == 4 || !isNameChar(rest.at(4)))) {
                    inline_.condition = negated(lastCondition);
                    rest = rest.mid(4).trimmed();
                    if (rest.startsWith(QLatin1Char(':')))
                        rest = rest.mid(1).trimmed();
                }
                const int stop = findTopLevel(rest, 0, QStringLiteral("={}"));
                const QChar kind = stop >= 0 ? rest.at(stop) : QChar();
                QString head = (stop >= 0 ? rest.left(stop) : rest).trimmed();
                QString tail = stop >= 0 ? rest.mid(stop + 1) : QString();
                if (kind == QLatin1Char('=')) {
                    // Values run to a "}" that closes a block on the same line.
                    const int close = findTopLevel(tail, 0, QStringLiteral("}"));
                    const QString value = close >= 0 ? tail.left(close) : tail;
                    rest = close >= 0 ? tail.mid(close).trimmed() : QString();
                    QString op = QStringLiteral("=");
                    if (!head.isEmpty() && QStringLiteral("+-*~").contains(head.back())) {
                        op.prepend(head.back());
                        head.chop(1);
                    }
                    const int colon = head.lastIndexOf(QLatin1Char(':'));
                    const QString cond = colon >= 0 ? head.left(colon).trimmed() : QString();
                    const QString variable = head.mid(colon + 1).trimmed();
                    const QString condition = joined(inline_.condition, cond);
                    lastCondition = condition;
                    if (!frames.isEmpty() && frames.last().skipped)
                        continue;
                    assign(variable, op, value, path, line.number,
                           scopeOf(outerScope, frames, condition),
                           outerHolds && holds(frames) && conditionHolds(condition));
                    continue;
                }
                if (kind == QLatin1Char('{')) {
                    Frame f;
                    QString cond = head;
                    if (cond.endsWith(QLatin1Char(':')))
                        cond.chop(1);
                    f.condition = joined(inline_.condition, cond.trimmed());
                    f.skipped = (!frames.isEmpty() && frames.last().skipped) ||
                                cond.startsWith(QLatin1String("defineTest(")) ||
                                cond.startsWith(QLatin1String("defineReplace(")) ||
                                cond.startsWith(QLatin1String("for("));
                    f.holds = conditionHolds(f.condition);
                    frames << f;
                    rest = tail.trimmed();
                    continue;
                }
                // A call on its own: include() is read, other tests and functions are not.
                rest = kind == QLatin1Char('}') ? rest.mid(stop).trimmed() : QString();
                const int colon = findTopLevel(head, 0, QStringLiteral(":"));
                QString call = head;
                QString cond = inline_.condition;
                int lastColon = colon;
                while (lastColon >= 0) {
                    const int next = findTopLevel(head, lastColon + 1, QStringLiteral(":"));
                    if (next < 0)
                        break;
                    lastColon = next;
                }
                if (lastColon >= 0) {
                    cond = joined(cond, head.left(lastColon).trimmed());
                    call = head.mid(lastColon + 1).trimmed();
                }
                lastCondition = cond;
                if (!frames.isEmpty() && frames.last().skipped)
                    continue;
                if (call.startsWith(QLatin1String("include(")) && call.endsWith(QLatin1Char(')')))
                    include(call.mid(8, call.size() - 9), dir, path,
                            scopeOf(outerScope, frames, cond),
                            outerHolds && holds(frames) && conditionHolds(cond), depth);
            }
        }
    }

    Result m_result;

private:
    static QString negated(const QString &condition)
    {
        if (condition.isEmpty())
            return QStringLiteral("!");
        if (findTopLevel(condition, 0, QStringLiteral(":|")) < 0)
            return condition.startsWith(QLatin1Char('!')) ? condition.mid(1)
                                                          : QLatin1Char('!') + condition;
        return QStringLiteral("!(%1)").arg(condition);
    }

    static QString joined(const QString &a, const QString &b)
    {
        if (a.isEmpty())
            return b;
        if (b.isEmpty())
            return a;
        return a + QLatin1Char(':') + b;
    }

    static QString scopeOf(const QString &outer, const QVector<Frame> &frames,
                           const QString &condition)
    {
        QString scope = outer;
        for (const Frame &f : frames)
            scope = joined(scope, f.condition);
        return joined(scope, condition);
    }

    bool holds(const QVector<Frame> &frames) const
    {
        for (const Frame &f : frames)
            if (!f.holds || f.skipped)
                return false;
        return true;
    }

    bool atomHolds(QString atom) const
    {
        atom = atom.trimmed();
        if (atom.startsWith(QLatin1Char('!')))
            return !atomHolds(atom.mid(1));
        if (atom.startsWith(QLatin1Char('(')) && atom.endsWith(QLatin1Char(')')))
            return conditionHolds(atom.mid(1, atom.size() - 2));
        if (m_options.trueConditions.contains(atom))
            return true;
        const int paren = atom.indexOf(QLatin1Char('('));
        if (paren < 0)
            return m_options.trueConditions.contains(atom) ||
                   m_result.values.value(QStringLiteral("CONFIG")).contains(atom);
        if (!atom.endsWith(QLatin1Char(')')))
            return false;
        const QString name = atom.left(paren);
        QStringList args = atom.mid(paren + 1, atom.size() - paren - 2).split(QLatin1Char(','));
        for (QString &a : args)
            a = a.trimmed();
        const QStringList first = m_result.values.value(args.value(0));
        if (name == QLatin1String("isEmpty"))
            return first.isEmpty();
        if (name == QLatin1String("contains"))
            return first.contains(args.value(1));
        if (name == QLatin1String("equals") || name == QLatin1String("isEqual"))
            return first.join(QLatin1Char(' ')) == args.value(1);
        if (name == QLatin1String("CONFIG"))
            return m_result.values.value(QStringLiteral("CONFIG")).contains(args.value(0));
        return false;
    }

    bool conditionHolds(const QString &condition) const
    {
        if (!m_options.evaluateScopes)
            return condition.isEmpty();
        if (condition.isEmpty())
            return true;
        if (condition == QLatin1String("!"))
            return false;
        // ":" binds all parts, "|" either of its sides, as qmake reads them left to right.
        int from = 0;
        while (true) {
            const int colon = findTopLevel(condition, from, QStringLiteral(":"));
            const QString part = condition.mid(from, colon < 0 ? -1 : colon - from).trimmed();
            bool any = false;
            int pFrom = 0;
            while (true) {
                const int bar = findTopLevel(part, pFrom, QStringLiteral("|"));
                if (atomHolds(part.mid(pFrom, bar < 0 ? -1 : bar - pFrom)))
                    any = true;
                if (bar < 0)
                    break;
                pFrom = bar + 1;
            }
            if (!any)
                return false;
            if (colon < 0)
                return true;
            from = colon + 1;
        }
    }

    QStringList builtIn(const QString &name, const QString &path) const
    {
        if (name == QLatin1String("PWD") || name == QLatin1String("IN_PWD"))
            return {QFileInfo(path).absolutePath()};
        if (name == QLatin1String("_PRO_FILE_"))
            return {m_proFile};
        if (name == QLatin1String("_PRO_FILE_PWD_"))
            return {QFileInfo(m_proFile).absolutePath()};
        if (name == QLatin1String("LITERAL_HASH"))
            return {QStringLiteral("#")};
        return {};
    }

    bool known(const QString &name, const QString &path, QStringList *value) const
    {
        const auto it = m_result.values.constFind(name);
        if (it != m_result.values.constEnd()) {
            *value = it.value();
            return true;
        }
        *value = builtIn(name, path);
        return !value->isEmpty();
    }

    // $$VAR and $${VAR} of known variables; a word that is one reference becomes the list.
    QStringList expand(const QString &text, const QString &path) const
    {
        QStringList out;
        for (const QString &word : words(text)) {
            QString result;
            bool whole = false;
            QStringList wholeValue;
            for (int i = 0; i < word.size();) {
                if (QStringView(word).mid(i, 2) != QLatin1String("$$")) {
                    result += word.at(i++);
                    continue;
                }
                int start = i + 2;
                int end = start;
                QString name;
                if (QStringView(word).mid(start, 1) == QLatin1String("{")) {
                    const int close = word.indexOf(QLatin1Char('}'), start);
                    if (close < 0) {
                        result += word.mid(i);
                        break;
                    }
                    name = word.mid(start + 1, close - start - 1);
                    end = close + 1;
                } else {
                    while (end < word.size() && isNameChar(word.at(end)))
                        ++end;
                    name = word.mid(start, end - start);
                    // A function call ($$f(...)) is left as written.
                    if (end < word.size() && word.at(end) == QLatin1Char('('))
                        name.clear();
                }
                QStringList value;
                if (name.isEmpty() || !known(name, path, &value)) {
                    result += word.mid(i, qMax(end - i, 2));
                    i = qMax(end, i + 2);
                    continue;
                }
                if (i == 0 && end == word.size()) {
                    whole = true;
                    wholeValue = value;
                }
                result += value.join(QLatin1Char(' '));
                i = end;
            }
            if (whole)
                out << wholeValue;
            else
                out << result;
        }
        return out;
    }

    void assign(const QString &variable, const QString &op, const QString &valueText,
                const QString &path, int line, const QString &scope, bool holds)
    {
        if (variable.isEmpty() || findTopLevel(variable, 0, QStringLiteral(" \t()")) >= 0)
            return;
        const QStringList values = expand(valueText, path);
        if (!m_options.evaluateScopes && !scope.isEmpty()) {
            m_result.scoped << Assignment{variable, op, values, scope, path, line};
            return;
        }
        if (!holds)
            return;
        QStringList &v = m_result.values[variable];
        if (op == QLatin1String("=")) {
            v = values;
        } else if (op == QLatin1String("+=")) {
            v += values;
        } else if (op == QLatin1String("-=")) {
            for (const QString &x : values)
                v.removeAll(x);
        } else if (op == QLatin1String("*=")) {
            for (const QString &x : values)
                if (!v.contains(x))
                    v << x;
        }
        // "~=" runs a regular expression qmake's way; the value is left as it was.
    }

    void include(const QString &argument, const QString &dir, const QString &path,
                 const QString &scope, bool holds, int depth)
    {
        if (!holds && (m_options.evaluateScopes || scope.isEmpty()))
            return;
        QString file =
            expand(argument.section(QLatin1Char(','), 0, 0), path).join(QLatin1Char(' ')).trimmed();
        if (file.size() >= 2 && file.startsWith(QLatin1Char('"')) &&
            file.endsWith(QLatin1Char('"')))
            file = file.mid(1, file.size() - 2);
        if (QFileInfo(file).isRelative())
            file = dir + QLatin1Char('/') + file;
        file = QDir::cleanPath(file);
        QString text;
        // A file that includes itself, however indirectly, is read 100 levels deep at most.
        if (depth >= 100 || !m_load(file, &text)) {
            // include(file, , true) asks qmake to pass over a file that is not there.
            if (argument.section(QLatin1Char(','), 2, 2).trimmed() != QLatin1String("true"))
                m_result.unreadIncludes << file;
            return;
        }
        m_result.included << file;
        readFile(text, file, m_options.evaluateScopes ? QString() : scope, true, depth + 1);
    }

    Loader m_load;
    Options m_options;

public:
    QString m_proFile;
};

} // namespace

Result evaluate(const QString &text, const QString &path, const Loader &load,
                const Options &options)
{
    Evaluator e(load, options);
    e.m_proFile = QDir::cleanPath(path);
    e.readFile(text, e.m_proFile, QString(), true, 0);
    return e.m_result;
}

Loader diskLoader()
{
    return [](const QString &path, QString *text) {
        QFile f(path);
        if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
            return false;
        *text = FileHelper::decodeText(f.readAll());
        return true;
    };
}

} // namespace ProEvaluator
