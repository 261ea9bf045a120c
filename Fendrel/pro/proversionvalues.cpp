// Version information read from a project or its resource script, and written back field by
// field.
#include "proversionvalues.h"
#include "prolinerules.h"

#include <QRegularExpression>

QList<ProVersionValues::Field> ProVersionValues::fields()
{
    return {Version, Icon, Product, Company, Description, CopyRight, Language};
}

QString ProVersionValues::value(const ProVersionInfo &info, Field field)
{
    switch (field) {
    case Version:
        return info.version;
    case Icon:
        return info.icon;
    case Product:
        return info.product;
    case Company:
        return info.company;
    case Description:
        return info.description;
    case CopyRight:
        return info.copyRight;
    case Language:
        return info.language;
    }
    return QString();
}

void ProVersionValues::setValue(ProVersionInfo *info, Field field, const QString &value)
{
    switch (field) {
    case Version:
        info->version = value;
        break;
    case Icon:
        info->icon = value;
        break;
    case Product:
        info->product = value;
        break;
    case Company:
        info->company = value;
        break;
    case Description:
        info->description = value;
        break;
    case CopyRight:
        info->copyRight = value;
        break;
    case Language:
        info->language = value;
        break;
    }
}

QString ProVersionValues::variable(Field field)
{
    switch (field) {
    case Version:
        return QStringLiteral("VERSION");
    case Icon:
        return QStringLiteral("RC_ICONS");
    case Product:
        return QStringLiteral("QMAKE_TARGET_PRODUCT");
    case Company:
        return QStringLiteral("QMAKE_TARGET_COMPANY");
    case Description:
        return QStringLiteral("QMAKE_TARGET_DESCRIPTION");
    case CopyRight:
        return QStringLiteral("QMAKE_TARGET_COPYRIGHT");
    case Language:
        return QStringLiteral("RC_LANG");
    }
    return QString();
}

QString ProVersionValues::normalLanguage(const QString &id)
{
    const QString t = id.trimmed();
    bool ok = false;
    uint n = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = t.mid(2).toUInt(&ok, 16);
    else
        n = t.toUInt(&ok, 10);
    if (!ok || n > 0xffff)
        return t;
    return QStringLiteral("0x%1").arg(n, 4, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
}

bool ProVersionValues::same(Field field, const QString &a, const QString &b)
{
    if (field == Language)
        return normalLanguage(a) == normalLanguage(b);
    return a.trimmed() == b.trimmed();
}

QList<ProVersionValues::Field> ProVersionValues::differences(const ProVersionInfo &a,
                                                             const ProVersionInfo &b)
{
    QList<Field> out;
    for (Field f : fields()) {
        if (!same(f, value(a, f), value(b, f)))
            out << f;
    }
    return out;
}

namespace
{

QString terminatorOf(const QString &line)
{
    if (line.endsWith(QLatin1String("\r\n")))
        return QStringLiteral("\r\n");
    if (line.endsWith(QLatin1Char('\n')))
        return QStringLiteral("\n");
    return QString();
}

// The text of a physical line without its terminator, and whether it ends in "\".
QString bodyOf(const QString &line, bool *continued)
{
    QString body = ProLineRules::chopTerminator(line);
    int end = body.size();
    while (end > 0 &&
           (body.at(end - 1) == QLatin1Char(' ') || body.at(end - 1) == QLatin1Char('\t')))
        --end;
    *continued = end > 0 && body.at(end - 1) == QLatin1Char('\\');
    return *continued ? body.left(end - 1) : body;
}

// Whether a physical line ends in "\" (before its terminator, spaces and tabs aside), as bodyOf
// tells, without copying it.
bool continues(const QString &line)
{
    int end = line.size();
    if (line.endsWith(QLatin1String("\r\n")))
        end -= 2;
    else if (line.endsWith(QLatin1Char('\n')))
        end -= 1;
    while (end > 0 &&
           (line.at(end - 1) == QLatin1Char(' ') || line.at(end - 1) == QLatin1Char('\t')))
        --end;
    return end > 0 && line.at(end - 1) == QLatin1Char('\\');
}

// Where a comment starts in text ("#" outside double quotes), -1 when none.
int commentStart(const QString &text)
{
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('#') && !quoted)
            return i;
    }
    return -1;
}

// The logical line starting at first: its last physical line, and its parts.
int logicalEnd(const QStringList &lines, int first, QStringList *parts)
{
    int i = first;
    for (; i < lines.size(); ++i) {
        bool continued = false;
        const QString body = bodyOf(lines.at(i), &continued);
        if (parts)
            *parts << body;
        if (!continued)
            break;
    }
    return qMin(i, lines.size() - 1);
}

QRegularExpression assignmentPattern(const QString &variable)
{
    return QRegularExpression(
        QStringLiteral("^([ \\t]*(?:[^\\s#=]*:[ \\t]*)?%1[ \\t]*[+*]?=[ \\t]*)(.*)$")
            .arg(QRegularExpression::escape(variable)));
}

} // namespace

namespace
{

// The name a line assigns if it is an assignment at all: the word before its first "=" (and
// the "+" or "*" and blanks before that), after any scope; empty when the line has no "=".
QStringView assignedName(const QString &line)
{
    int end = line.indexOf(QLatin1Char('='));
    if (end < 0)
        return {};
    if (end > 0 && (line.at(end - 1) == QLatin1Char('+') || line.at(end - 1) == QLatin1Char('*')))
        --end;
    while (end > 0 &&
           (line.at(end - 1) == QLatin1Char(' ') || line.at(end - 1) == QLatin1Char('\t')))
        --end;
    int start = end;
    while (start > 0 && line.at(start - 1) != QLatin1Char(' ') &&
           line.at(start - 1) != QLatin1Char('\t') && line.at(start - 1) != QLatin1Char(':'))
        --start;
    return QStringView(line).mid(start, end - start);
}

bool isPlainName(const QString &variable)
{
    for (const QChar c : variable) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return !variable.isEmpty();
}

// The last active assignment of each variable, in one pass over the lines.
QVector<ProVersionValues::Assignment> findAssignments(const QStringList &lines,
                                                      const QStringList &variables)
{
    QVector<QRegularExpression> patterns;
    QVector<bool> plain;
    for (const QString &v : variables) {
        patterns << assignmentPattern(v);
        plain << isPlainName(v);
    }
    const bool anyPlain = plain.contains(true);
    QVector<ProVersionValues::Assignment> found(variables.size());
    QVector<bool> candidate(variables.size());
    for (int i = 0; i < lines.size(); ++i) {
        // A logical line whose first line cannot assign any of the variables is only passed
        // over with its continuation lines. A plain name is assigned only by a line that
        // assigns that name; any other text needs at least to be in the line.
        const QString &line = lines.at(i);
        const QStringView name = anyPlain ? assignedName(line) : QStringView();
        int which = -1;
        for (int k = 0; k < variables.size(); ++k) {
            candidate[k] = plain.at(k) ? name == variables.at(k) : line.contains(variables.at(k));
            if (candidate.at(k) && which < 0)
                which = k;
        }
        if (which < 0) {
            while (i < lines.size() - 1 && continues(lines.at(i)))
                ++i;
            continue;
        }
        QStringList parts;
        const int last = logicalEnd(lines, i, &parts);
        for (int k = which; k < variables.size(); ++k) {
            if (!candidate.at(k))
                continue;
            const QRegularExpressionMatch m = patterns.at(k).match(parts.first());
            if (!m.hasMatch())
                continue;
            ProVersionValues::Assignment a;
            a.first = i;
            a.last = last;
            a.head = m.captured(1);
            QString first = m.captured(2);
            if (last == i) {
                const int c = commentStart(first);
                if (c >= 0) {
                    int from = c;
                    while (from > 0 && first.at(from - 1).isSpace())
                        --from;
                    a.comment = first.mid(from);
                    first = first.left(from);
                }
            }
            QStringList values{first.trimmed()};
            for (int p = 1; p < parts.size(); ++p) {
                QString part = parts.at(p);
                const int c = commentStart(part);
                if (c >= 0)
                    part = part.left(c);
                values << part.trimmed();
            }
            values.removeAll(QString());
            a.value = values.join(QLatin1Char(' '));
            found[k] = a;
        }
        i = last;
    }
    return found;
}

} // namespace

ProVersionValues::Assignment ProVersionValues::findAssignment(const QStringList &lines,
                                                              const QString &variable)
{
    return findAssignments(lines, {variable}).first();
}

QString ProVersionValues::unquoted(const QString &value)
{
    const QString t = value.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')) &&
        !t.mid(1, t.size() - 2).contains(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

ProVersionInfo ProVersionValues::readProject(const QStringList &lines)
{
    ProVersionInfo info;
    const QList<Field> all = fields();
    QStringList variables;
    for (Field f : all)
        variables << variable(f);
    const QVector<Assignment> found = findAssignments(lines, variables);
    for (int k = 0; k < all.size(); ++k) {
        const Field f = all.at(k);
        const Assignment &a = found.at(k);
        if (a.found())
            setValue(&info, f, f == Language ? normalLanguage(a.value) : unquoted(a.value));
    }
    return info;
}

QString ProVersionValues::scriptName(const QStringList &lines)
{
    const Assignment a = findAssignment(lines, QStringLiteral("RC_FILE"));
    if (!a.found())
        return QString();
    QString name = unquoted(a.value);
    for (const char *pwd : {"$$PWD/", "$${PWD}/", "$$PWD\\", "$${PWD}\\"}) {
        if (name.startsWith(QLatin1String(pwd)))
            name = name.mid(int(qstrlen(pwd)));
    }
    return name;
}

namespace
{

QString rcBody(const QString &line)
{
    return ProLineRules::chopTerminator(line).trimmed();
}

bool rcCommented(const QString &body)
{
    return body.startsWith(QLatin1String("/*")) || body.startsWith(QLatin1String("//"));
}

// The text of a script string: "Telvio Ltd\0" gives "Telvio Ltd".
QString rcString(QString s)
{
    if (s.endsWith(QLatin1String("\\0")))
        s.chop(2);
    return s;
}

} // namespace

ProVersionInfo ProVersionValues::readScript(const QStringList &lines)
{
    static const QRegularExpression value(QStringLiteral("^VALUE\\s+\"([^\"]*)\"\\s*,\\s*(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quotedText(QStringLiteral("^L?\"(.*)\"$"));
    static const QRegularExpression fileVersion(QStringLiteral("^FILEVERSION\\s+(.*)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression icon(QStringLiteral("^\\S+\\s+ICON\\b.*\"([^\"]*)\"\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression block(
        QStringLiteral("^BLOCK\\s+\"([0-9A-Fa-f]{4})[0-9A-Fa-f]{4}\""),
        QRegularExpression::CaseInsensitiveOption);
    ProVersionInfo info;
    QString stringVersion;
    QString blockLanguage;
    bool haveIcon = false;
    for (const QString &line : lines) {
        const QString body = rcBody(line);
        if (body.isEmpty() || rcCommented(body))
            continue;
        QRegularExpressionMatch m = value.match(body);
        if (m.hasMatch()) {
            const QString name = m.captured(1);
            QString rest = m.captured(2).trimmed();
            const int comment = rest.indexOf(QLatin1String("//"));
            if (comment >= 0 && !rest.left(comment).contains(QLatin1Char('"')))
                rest = rest.left(comment).trimmed();
            const QRegularExpressionMatch q = quotedText.match(rest);
            const QString text = q.hasMatch() ? rcString(q.captured(1)) : rest;
            if (name == QLatin1String("CompanyName"))
                info.company = text;
            else if (name == QLatin1String("FileDescription"))
                info.description = text;
            else if (name == QLatin1String("LegalCopyright"))
                info.copyRight = text;
            else if (name == QLatin1String("ProductName"))
                info.product = text;
            else if (name == QLatin1String("FileVersion"))
                stringVersion = text;
            else if (name == QLatin1String("Translation"))
                info.language = normalLanguage(rest.section(QLatin1Char(','), 0, 0));
            continue;
        }
        m = fileVersion.match(body);
        if (m.hasMatch()) {
            QString v = m.captured(1);
            const int comment = v.indexOf(QLatin1String("//"));
            if (comment >= 0)
                v = v.left(comment);
            v.remove(QLatin1Char(' '));
            v.remove(QLatin1Char('\t'));
            info.version = v.replace(QLatin1Char(','), QLatin1Char('.'));
            continue;
        }
        m = block.match(body);
        if (m.hasMatch() && blockLanguage.isEmpty()) {
            blockLanguage = normalLanguage(QStringLiteral("0x") + m.captured(1));
            continue;
        }
        m = icon.match(body);
        if (m.hasMatch() && !haveIcon) {
            info.icon = m.captured(1);
            haveIcon = true;
        }
    }
    if (info.version.isEmpty())
        info.version = QString(stringVersion).replace(QLatin1Char(','), QLatin1Char('.'));
    if (info.language.isEmpty())
        info.language = blockLanguage;
    return info;
}

QStringList ProVersionValues::withAssignmentCommented(const QStringList &lines,
                                                      const QString &variable)
{
    const Assignment a = findAssignment(lines, variable);
    if (!a.found())
        return lines;
    // One line: a commented continuation would leave its tail active.
    const QString head = a.head;
    int indent = 0;
    while (indent < head.size() && head.at(indent).isSpace())
        ++indent;
    const QString first = lines.at(a.first);
    const QString line = a.first == a.last
                             ? first.left(indent) + QLatin1Char('#') + first.mid(indent)
                             : head.left(indent) + QLatin1Char('#') + head.trimmed() +
                                   QLatin1Char(' ') + a.value + terminatorOf(lines.at(a.last));
    QStringList out = lines.mid(0, a.first);
    out << line;
    out << lines.mid(a.last + 1);
    return out;
}

QStringList ProVersionValues::withChangedVariables(const QStringList &lines,
                                                   const ProVersionInfo &file,
                                                   const ProVersionInfo &form,
                                                   const QDateTime &when)
{
    QStringList out = lines;
    int firstAppended = -1;
    for (Field f : differences(file, form)) {
        const QString var = variable(f);
        const QString v = value(form, f).trimmed();
        const bool quoted = f != Version && f != Language;
        if (v.isEmpty()) {
            out = withAssignmentCommented(out, var);
            continue;
        }
        const QString text = quoted ? QStringLiteral("\"%1\"").arg(v) : v;
        const Assignment a = findAssignment(out, var);
        if (a.found()) {
            const QString line = a.head + text + a.comment + terminatorOf(out.at(a.last));
            QStringList next = out.mid(0, a.first);
            next << line;
            next << out.mid(a.last + 1);
            out = next;
            continue;
        }
        // An entry an earlier write commented out goes back in where it stood.
        const QString key = var + QStringLiteral(" = ");
        int commented = -1;
        for (int i = 0; i < out.size(); ++i) {
            if (out.at(i).startsWith(QLatin1Char('#')) &&
                ProLineRules::belongsToItem(out.at(i), key))
                commented = i;
        }
        if (commented >= 0) {
            bool continued = false;
            bodyOf(out.at(commented), &continued);
            if (!continued) {
                out[commented] = key + text + terminatorOf(out.at(commented));
                continue;
            }
        }
        if (firstAppended < 0)
            firstAppended = out.size();
        out << key + text;
    }
    if (firstAppended >= 0) {
        bool banner = false;
        for (const QString &line : qAsConst(out))
            banner = banner || line.contains(ProLineRules::bannerMarker());
        if (!banner) {
            const QStringList header = ProLineRules::projectInfoHeader(when);
            for (int i = header.size() - 1; i >= 0; --i)
                out.insert(firstAppended, header.at(i));
        }
    }
    return out;
}
