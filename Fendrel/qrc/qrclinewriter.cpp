// Writing a collection over the lines of the file it was read from.
#include "qrclinewriter.h"
#include "filehelper.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextCodec>

namespace QrcLineWriter
{
namespace
{

struct Line {
    QString text; // without its line ending
    QString eol;  // "\r\n", "\n" or "" for a last line without one
};

struct Original {
    bool bom = false;
    QByteArray codec; // of the bytes read, so that the lines kept keep their bytes too
    QList<Line> lines;
    QString eol = QStringLiteral("\n");
    QrcDocument doc;
};

QString leadingBlanks(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    return text.left(i);
}

// True when line holds nothing but one tag of the kind given (tags counts its '<').
bool lineHolds(const QList<Line> &lines, int index, const char *start, const char *end, int tags)
{
    if (index < 0 || index >= lines.size())
        return false;
    const QString t = lines.at(index).text.trimmed();
    return t.startsWith(QLatin1String(start)) && t.endsWith(QLatin1String(end)) &&
           t.count(QLatin1Char('<')) == tags;
}

// Splits original into lines and reads it; false when it cannot be edited line by line.
bool readOriginal(const QByteArray &bytes, Original *o)
{
    if (bytes.trimmed().isEmpty())
        return false;
    o->bom = bytes.startsWith("\xEF\xBB\xBF");
    QString text = FileHelper::decodeText(bytes, &o->codec);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!QrcFile::readXml(text, &o->doc) || !QrcFile::conflictMarkerLines(text).isEmpty())
        return false;
    bool eolSeen = false;
    int from = 0;
    while (from < text.size()) {
        const int nl = text.indexOf(QLatin1Char('\n'), from);
        Line line;
        if (nl < 0) {
            line.text = text.mid(from);
            from = text.size();
        } else {
            line.text = text.mid(from, nl - from);
            line.eol = QStringLiteral("\n");
            if (line.text.endsWith(QLatin1Char('\r'))) {
                line.text.chop(1);
                line.eol = QStringLiteral("\r\n");
            }
            if (!eolSeen)
                o->eol = line.eol;
            eolSeen = true;
            from = nl + 1;
        }
        // A lone CR ends a line for the XML reader but not here: the lines would not match.
        if (line.text.contains(QLatin1Char('\r')))
            return false;
        o->lines << line;
    }
    const QrcDocument &doc = o->doc;
    int previousEnd = -1;
    for (const QrcPrefixEntry &p : doc.prefixes) {
        if (p.line <= previousEnd || p.endLine <= p.line ||
            !lineHolds(o->lines, p.line, "<qresource", ">", 1) ||
            !lineHolds(o->lines, p.endLine, "</qresource", ">", 1))
            return false;
        int previous = p.line;
        for (const QrcFileEntry &f : p.files) {
            if (f.line <= previous || f.line >= p.endLine ||
                !lineHolds(o->lines, f.line, "<file", "</file>", 2))
                return false;
            previous = f.line;
        }
        previousEnd = p.endLine;
    }
    if (doc.prefixes.isEmpty() && !lineHolds(o->lines, doc.rccEndLine, "</RCC", ">", 1))
        return false;
    return true;
}

class Writer
{
public:
    Writer(const Original &o, const QrcDocument &doc) : m_o(o), m_doc(doc)
    {
        const QList<QrcPrefixEntry> &old = o.doc.prefixes;
        for (int i = 0; i < old.size(); ++i) {
            m_prefixAt.insert(old.at(i).line, i);
            for (int j = 0; j < old.at(i).files.size(); ++j)
                m_fileAt.insert(old.at(i).files.at(j).line, {i, j});
        }
        m_prefixEmitted.resize(old.size());
        m_fileClaimed.resize(old.size());
        m_fileLeadEmitted.resize(old.size());
        for (int i = 0; i < old.size(); ++i) {
            m_fileClaimed[i].resize(old.at(i).files.size());
            m_fileLeadEmitted[i].resize(old.at(i).files.size());
        }
        m_prefixClaimed.resize(old.size());
        // The first entry of doc that names a line takes it; any later one is new.
        for (const QrcPrefixEntry &p : doc.prefixes) {
            const int i = m_prefixAt.value(p.line, -1);
            m_prefixSource << (p.line >= 0 && i >= 0 && !m_prefixClaimed.at(i) ? i : -1);
            if (m_prefixSource.last() >= 0)
                m_prefixClaimed[i] = true;
            QList<QPair<int, int>> sources;
            for (const QrcFileEntry &f : p.files) {
                const QPair<int, int> at = m_fileAt.value(f.line, {-1, -1});
                const bool free =
                    f.line >= 0 && at.first >= 0 && !m_fileClaimed.at(at.first).at(at.second);
                sources << (free ? at : QPair<int, int>(-1, -1));
                if (free)
                    m_fileClaimed[at.first][at.second] = true;
            }
            m_fileSource << sources;
        }
        findIndentation();
    }

    QString run()
    {
        const QList<QrcPrefixEntry> &old = m_o.doc.prefixes;
        const int headerEnd = old.isEmpty() ? m_o.doc.rccEndLine : old.first().line;
        emitLines(0, headerEnd);
        for (int k = 0; k < m_doc.prefixes.size(); ++k)
            emitPrefix(k);
        for (int i = 0; i < old.size(); ++i)
            emitPrefixLead(i);
        emitLines(old.isEmpty() ? m_o.doc.rccEndLine : old.last().endLine + 1, m_o.lines.size());
        return (m_o.bom ? QString(QChar(0xFEFF)) : QString()) + m_out;
    }

private:
    void emitLines(int from, int to)
    {
        for (int i = from; i < to; ++i)
            m_out += m_o.lines.at(i).text + m_o.lines.at(i).eol;
    }
    void emitNew(const QString &indent, const QString &text) { m_out += indent + text + m_o.eol; }
    void emitRewritten(int line, const QString &text)
    {
        const Line &l = m_o.lines.at(line);
        m_out += leadingBlanks(l.text) + text + l.eol;
    }

    // Lines between the previous prefix's end and prefix i's start (comments before it).
    void emitPrefixLead(int i)
    {
        if (m_prefixEmitted.at(i))
            return;
        m_prefixEmitted[i] = true;
        if (i > 0)
            emitLines(m_o.doc.prefixes.at(i - 1).endLine + 1, m_o.doc.prefixes.at(i).line);
    }
    // Lines between the element before file j of prefix i and the file.
    void emitFileLead(int i, int j)
    {
        if (m_fileLeadEmitted.at(i).at(j))
            return;
        m_fileLeadEmitted[i][j] = true;
        const QrcPrefixEntry &p = m_o.doc.prefixes.at(i);
        emitLines(j == 0 ? p.line + 1 : p.files.at(j - 1).line + 1, p.files.at(j).line);
    }
    // Comments of entries removed from prefix i, up to (not including) file upTo.
    void emitRemovedLeads(int i, int upTo)
    {
        for (int j = 0; j < upTo; ++j)
            if (!m_fileClaimed.at(i).at(j))
                emitFileLead(i, j);
    }

    void emitPrefix(int k)
    {
        const QrcPrefixEntry &p = m_doc.prefixes.at(k);
        const int src = m_prefixSource.at(k);
        QString fileIndent;
        if (src >= 0) {
            for (int i = 0; i < src; ++i)
                if (!m_prefixClaimed.at(i))
                    emitPrefixLead(i);
            emitPrefixLead(src);
            const QrcPrefixEntry &old = m_o.doc.prefixes.at(src);
            if (old.prefix == p.prefix && old.lang == p.lang)
                emitLines(old.line, old.line + 1);
            else
                emitRewritten(old.line, QrcFile::prefixStartTag(p));
            fileIndent = old.files.isEmpty()
                             ? leadingBlanks(m_o.lines.at(old.line).text) + m_unit
                             : leadingBlanks(m_o.lines.at(old.files.first().line).text);
        } else {
            emitNew(m_prefixIndent, QrcFile::prefixStartTag(p));
            fileIndent = m_prefixIndent + m_unit;
        }
        for (int j = 0; j < p.files.size(); ++j) {
            const QrcFileEntry &f = p.files.at(j);
            const QPair<int, int> at = m_fileSource.at(k).at(j);
            if (at.first < 0) {
                emitNew(fileIndent, QrcFile::fileElement(f));
                continue;
            }
            if (at.first == src)
                emitRemovedLeads(src, at.second);
            emitFileLead(at.first, at.second);
            const QrcFileEntry &old = m_o.doc.prefixes.at(at.first).files.at(at.second);
            if (old == f)
                emitLines(old.line, old.line + 1);
            else
                emitRewritten(old.line, QrcFile::fileElement(f));
        }
        if (src < 0) {
            emitNew(m_prefixIndent, QStringLiteral("</qresource>"));
            return;
        }
        const QrcPrefixEntry &old = m_o.doc.prefixes.at(src);
        emitRemovedLeads(src, old.files.size());
        emitLines(old.files.isEmpty() ? old.line + 1 : old.files.last().line + 1, old.endLine + 1);
    }

    // The indentation of a new prefix and the step from a prefix to its files, as the file
    // has them; a tab where it shows none.
    void findIndentation()
    {
        const QList<QrcPrefixEntry> &old = m_o.doc.prefixes;
        bool spaces = false;
        bool tabs = false;
        for (const Line &l : m_o.lines) {
            const QString lead = leadingBlanks(l.text);
            spaces = spaces || lead.contains(QLatin1Char(' '));
            tabs = tabs || lead.contains(QLatin1Char('\t'));
        }
        m_unit = spaces && !tabs ? QStringLiteral("    ") : QStringLiteral("\t");
        for (const QrcPrefixEntry &p : old) {
            if (p.files.isEmpty())
                continue;
            const QString open = leadingBlanks(m_o.lines.at(p.line).text);
            const QString file = leadingBlanks(m_o.lines.at(p.files.first().line).text);
            if (file.startsWith(open)) {
                m_unit = file.mid(open.size());
                break;
            }
        }
        m_prefixIndent =
            old.isEmpty() ? m_unit : leadingBlanks(m_o.lines.at(old.first().line).text);
    }

    const Original &m_o;
    const QrcDocument &m_doc;
    QHash<int, int> m_prefixAt;
    QHash<int, QPair<int, int>> m_fileAt;
    QVector<int> m_prefixSource;
    QVector<QList<QPair<int, int>>> m_fileSource;
    QVector<bool> m_prefixClaimed;
    QVector<bool> m_prefixEmitted;
    QVector<QVector<bool>> m_fileClaimed;
    QVector<QVector<bool>> m_fileLeadEmitted;
    QString m_unit;
    QString m_prefixIndent;
    QString m_out;
};

} // namespace

bool canEditLines(const QByteArray &original)
{
    Original o;
    return readOriginal(original, &o);
}

QByteArray write(const QByteArray &original, const QrcDocument &doc)
{
    Original o;
    if (!readOriginal(original, &o))
        return QrcFile::write(doc);
    const QString text = Writer(o, doc).run();
    QTextCodec *codec = o.codec == "UTF-8" ? nullptr : QTextCodec::codecForName(o.codec);
    if (codec && codec->canEncode(text))
        return codec->fromUnicode(text);
    return text.toUtf8();
}

} // namespace QrcLineWriter
