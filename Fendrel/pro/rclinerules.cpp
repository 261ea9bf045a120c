#include "rclinerules.h"

RcLineRules::VersionFields RcLineRules::fieldsOf(const ProVersionInfo &info)
{
    VersionFields f;
    f.icon = info.icon;
    f.version = commaVersion(info.version);
    f.company = info.company;
    f.description = info.description;
    f.copyRight = info.copyRight;
    f.product = info.product;
    f.language = info.language;
    return f;
}

unsigned RcLineRules::entriesFor(const QList<ProVersionValues::Field> &fields)
{
    unsigned entries = 0;
    for (ProVersionValues::Field f : fields) {
        switch (f) {
        case ProVersionValues::Version:
            entries |= VersionFields::VersionEntries;
            break;
        case ProVersionValues::Icon:
            entries |= VersionFields::IconEntry;
            break;
        case ProVersionValues::Product:
            entries |= VersionFields::ProductEntry;
            break;
        case ProVersionValues::Company:
            entries |= VersionFields::CompanyEntry;
            break;
        case ProVersionValues::Description:
            entries |= VersionFields::DescriptionEntry;
            break;
        case ProVersionValues::CopyRight:
            entries |= VersionFields::CopyRightEntry;
            break;
        case ProVersionValues::Language:
            entries |= VersionFields::LanguageEntries;
            break;
        }
    }
    return entries;
}

QStringList RcLineRules::setRcItem(const QString &key, const QStringList &lines,
                                   const ItemOptions &options)
{
    const QString v =
        options.quoted ? QStringLiteral("\"%1\\0\"").arg(options.value) : options.value;
    QStringList out;
    out.reserve(lines.size() + 1);
    bool matched = false;
    const QString commented = QStringLiteral("/*") + key;
    for (const QString &line : lines) {
        // An entry commented out by an earlier write is the same item, so a later value
        // goes back in place instead of after the end of the script.
        if (!line.startsWith(key) && !line.startsWith(commented)) {
            out << line;
            continue;
        }
        if (matched)
            continue;
        matched = true;
        if (options.hasValue)
            out << key + QLatin1Char(' ') + v;
        else
            out << QStringLiteral("/*") + key + QStringLiteral(" \"\\0\"*/");
    }
    if (!matched && options.hasValue)
        out << key + QLatin1Char(' ') + v;
    return out;
}

#include <QRegularExpression>

namespace
{

QString chopEnd(const QString &line)
{
    QString out = line;
    while (out.endsWith(QLatin1Char('\n')) || out.endsWith(QLatin1Char('\r')))
        out.chop(1);
    return out;
}

// First word of a line, upper-cased, with a leading "/*" (an entry commented out by an
// earlier write) skipped.
QString firstWord(const QString &line)
{
    QString t = chopEnd(line).trimmed();
    if (t.startsWith(QLatin1String("/*")))
        t = t.mid(2).trimmed();
    int end = 0;
    while (end < t.size() && !t.at(end).isSpace() && t.at(end) != QLatin1Char(','))
        ++end;
    return t.left(end).toUpper();
}

bool opensBlock(const QString &line)
{
    const QString w = firstWord(line);
    return !chopEnd(line).trimmed().startsWith(QLatin1String("/*")) &&
           (w == QLatin1String("BEGIN") || w == QLatin1String("{"));
}

bool closesBlock(const QString &line)
{
    const QString w = firstWord(line);
    return !chopEnd(line).trimmed().startsWith(QLatin1String("/*")) &&
           (w == QLatin1String("END") || w == QLatin1String("}"));
}

QString indentOf(const QString &line)
{
    QString t = chopEnd(line);
    if (t.trimmed().startsWith(QLatin1String("/*"))) {
        // "/*\t\t\tVALUE ..." keeps the indentation inside the comment.
        t = t.mid(t.indexOf(QLatin1String("/*")) + 2);
    }
    int n = 0;
    while (n < t.size() && (t.at(n) == QLatin1Char(' ') || t.at(n) == QLatin1Char('\t')))
        ++n;
    return t.left(n);
}

// One level deeper than indent, in the same kind of blanks.
QString deeper(const QString &indent)
{
    return indent + (indent.contains(QLatin1Char('\t')) || indent.isEmpty()
                         ? QStringLiteral("\t")
                         : QStringLiteral("    "));
}

// Index of the line that closes the block opened at line open, -1 when it is not closed.
int blockEnd(const QStringList &lines, int open, int limit)
{
    int depth = 0;
    for (int i = open; i < limit; ++i) {
        if (opensBlock(lines.at(i))) {
            ++depth;
        } else if (closesBlock(lines.at(i))) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

// The BEGIN line of a "BLOCK name" found between from and to (one level), -1 when none.
int findBlock(const QStringList &lines, int from, int to, const QRegularExpression &name,
              int *blockLine)
{
    int depth = 0;
    for (int i = from; i < to; ++i) {
        const QString &line = lines.at(i);
        if (depth == 0 && firstWord(line) == QLatin1String("BLOCK") &&
            name.match(chopEnd(line)).hasMatch()) {
            for (int j = i + 1; j < to; ++j) {
                if (opensBlock(lines.at(j))) {
                    *blockLine = i;
                    return j;
                }
                if (!chopEnd(lines.at(j)).trimmed().isEmpty())
                    break;
            }
            return -1;
        }
        if (opensBlock(line))
            ++depth;
        else if (closesBlock(line))
            --depth;
    }
    return -1;
}

bool isValueLine(const QString &line, const QString &name)
{
    static const QRegularExpression value(QStringLiteral("^\\s*(?:/\\*\\s*)?VALUE\\s+\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = value.match(chopEnd(line));
    return m.hasMatch() && m.captured(1) == name;
}

// Sets one VALUE "name" entry inside the block whose lines are (open, close): the first
// entry is replaced in place, later ones go; a missing entry is added before the close.
// Returns the change in line count.
int setValue(QStringList &lines, int open, int close, const QString &name, const QString &text,
             bool hasValue)
{
    QString indent;
    bool haveIndent = false;
    int found = -1;
    int delta = 0;
    for (int i = open + 1; i < close + delta;) {
        const QString &line = lines.at(i);
        if (!haveIndent && firstWord(line) == QLatin1String("VALUE")) {
            indent = indentOf(line);
            haveIndent = true;
        }
        if (!isValueLine(line, name)) {
            ++i;
            continue;
        }
        if (found >= 0) {
            lines.removeAt(i);
            --delta;
            continue;
        }
        found = i;
        ++i;
    }
    const QString head = QStringLiteral("VALUE \"%1\",").arg(name);
    auto make = [&](const QString &in) {
        return hasValue ? in + head + QLatin1Char(' ') + text
                        : QStringLiteral("/*") + in + head + QStringLiteral(" \"\\0\"*/");
    };
    if (found >= 0) {
        lines[found] = make(indentOf(lines.at(found)));
        return delta;
    }
    if (!hasValue)
        return delta;
    const int at = close + delta;
    lines.insert(at, make(haveIndent ? indent : deeper(indentOf(lines.at(at)))));
    return delta + 1;
}

} // namespace

namespace
{

using VersionFields = RcLineRules::VersionFields;

bool writes(const VersionFields &f, unsigned entry)
{
    return (f.entries & entry) != 0;
}

// Where the parts of a script's VERSIONINFO block stand (line indexes).
struct VersionBlock {
    int head = -1;    // the VERSIONINFO statement
    int open = -1;    // its BEGIN
    int close = -1;   // its END
    int sfiLine = -1; // BLOCK "StringFileInfo"
    int sfiOpen = -1;
    int tableLine = -1; // the string table's BLOCK line
    int tableOpen = -1;
    int tableClose = -1;
};

// Finds the VERSIONINFO block with its string table; false when the script has none.
bool locateVersionBlock(const QStringList &out, VersionBlock *b)
{
    static const QRegularExpression versionInfo(QStringLiteral("^\\s*\\S+\\s+VERSIONINFO\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stringFileInfo(QStringLiteral("BLOCK\\s+\"StringFileInfo\""),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyBlock(QStringLiteral("BLOCK\\s+\""),
                                             QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < out.size() && b->head < 0; ++i) {
        if (!chopEnd(out.at(i)).trimmed().startsWith(QLatin1String("//")) &&
            versionInfo.match(chopEnd(out.at(i))).hasMatch())
            b->head = i;
    }
    if (b->head < 0)
        return false;
    for (int i = b->head + 1; i < out.size() && b->open < 0; ++i) {
        if (opensBlock(out.at(i)))
            b->open = i;
    }
    if (b->open < 0)
        return false;
    b->close = blockEnd(out, b->open, out.size());
    if (b->close < 0)
        return false;
    b->sfiOpen = findBlock(out, b->open + 1, b->close, stringFileInfo, &b->sfiLine);
    if (b->sfiOpen < 0)
        return false;
    const int sfiClose = blockEnd(out, b->sfiOpen, b->close);
    if (sfiClose < 0)
        return false;
    b->tableOpen = findBlock(out, b->sfiOpen + 1, sfiClose, anyBlock, &b->tableLine);
    if (b->tableOpen < 0)
        return false;
    b->tableClose = blockEnd(out, b->tableOpen, sfiClose);
    return b->tableClose >= 0;
}

// Renames the string table for the language; returns the table's code page.
uint applyTableLanguage(QStringList &out, int tableLine, const VersionFields &f)
{
    // The table's name is language and code page in hex ("040904b0"); Translation says the
    // same in numbers, and a compiler pairs the two.
    static const QRegularExpression tableName(
        QStringLiteral("^(\\s*BLOCK\\s+\")([0-9A-Fa-f]{4})([0-9A-Fa-f]{4})\""));
    const QRegularExpressionMatch table = tableName.match(chopEnd(out.at(tableLine)));
    uint codePage = 1200;
    if (table.hasMatch())
        codePage = table.captured(3).toUInt(nullptr, 16);
    if (writes(f, VersionFields::LanguageEntries) && !f.language.isEmpty() && table.hasMatch()) {
        bool ok = false;
        const QString id = f.language.trimmed();
        const uint lang = id.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                              ? id.mid(2).toUInt(&ok, 16)
                              : id.toUInt(&ok, 10);
        QString hex = QStringLiteral("%1").arg(lang, 4, 16, QLatin1Char('0'));
        const QString old = table.captured(2) + table.captured(3);
        if (old != old.toLower())
            hex = hex.toUpper();
        if (ok && lang <= 0xffff && hex.compare(table.captured(2), Qt::CaseInsensitive) != 0)
            out[tableLine] = table.captured(1) + hex + table.captured(3) + QStringLiteral("\"") +
                             out.at(tableLine).mid(chopEnd(out.at(tableLine)).size());
    }
    return codePage;
}

// Sets the string table's values; returns the change in line count.
int writeStringTable(QStringList &out, int tableOpen, int tableClose, const VersionFields &f)
{
    auto quoted = [](const QString &v) { return QStringLiteral("\"%1\\0\"").arg(v); };
    using F = VersionFields;
    struct StringEntry {
        const char *name;
        QString value;
        unsigned entry;
    };
    const QList<StringEntry> strings = {
        {"CompanyName", f.company, F::CompanyEntry},
        {"FileDescription", f.description, F::DescriptionEntry},
        {"FileVersion", f.version, F::VersionEntries},
        {"LegalCopyright", f.copyRight, F::CopyRightEntry},
        {"OriginalFilename", f.originalFilename, F::OriginalFilenameEntry},
        {"ProductName", f.product, F::ProductEntry},
        {"ProductVersion", f.version, F::VersionEntries}};
    int shift = 0;
    for (const auto &s : strings) {
        if (!writes(f, s.entry))
            continue;
        const int d = setValue(out, tableOpen, tableClose, QLatin1String(s.name), quoted(s.value),
                               !s.value.isEmpty());
        tableClose += d;
        shift += d;
    }
    return shift;
}

// Sets Translation in VarFileInfo, adding the block when it is missing; keeps b->close in
// step. False when the VarFileInfo block is not closed.
bool writeTranslation(QStringList &out, VersionBlock *b, uint codePage, const VersionFields &f)
{
    static const QRegularExpression varFileInfo(QStringLiteral("BLOCK\\s+\"VarFileInfo\""),
                                                QRegularExpression::CaseInsensitiveOption);
    int varLine = -1;
    const int varOpen = findBlock(out, b->open + 1, b->close, varFileInfo, &varLine);
    const QString translation = f.language + QStringLiteral(", %1").arg(codePage);
    if (!writes(f, VersionFields::LanguageEntries)) {
        // the script keeps its language
    } else if (varOpen >= 0) {
        const int varClose = blockEnd(out, varOpen, b->close);
        if (varClose < 0)
            return false;
        b->close += setValue(out, varOpen, varClose, QStringLiteral("Translation"), translation,
                             !f.language.isEmpty());
    } else if (!f.language.isEmpty()) {
        const QString in = indentOf(out.at(b->sfiLine));
        const bool braces = firstWord(out.at(b->sfiOpen)) == QLatin1String("{");
        out.insert(b->close, in + (braces ? QStringLiteral("}") : QStringLiteral("END")));
        out.insert(b->close, deeper(in) + QStringLiteral("VALUE \"Translation\", ") + translation);
        out.insert(b->close, in + (braces ? QStringLiteral("{") : QStringLiteral("BEGIN")));
        out.insert(b->close, in + QStringLiteral("BLOCK \"VarFileInfo\""));
        b->close += 4;
    }
    return true;
}

// FILEVERSION and PRODUCTVERSION stand between the VERSIONINFO line (head) and its BEGIN
// (open).
void writeFixedVersions(QStringList &out, int head, int open, const VersionFields &f)
{
    QString fixedIndent;
    for (int i = head + 1; i < open; ++i) {
        if (!chopEnd(out.at(i)).trimmed().isEmpty() &&
            !chopEnd(out.at(i)).trimmed().startsWith(QLatin1Char('#'))) {
            fixedIndent = indentOf(out.at(i));
            break;
        }
    }
    if (fixedIndent.isEmpty())
        fixedIndent = deeper(indentOf(out.at(head))).replace(QLatin1Char('\t'), "    ");
    int insertAt = head + 1;
    const QStringList versionKeys =
        writes(f, VersionFields::VersionEntries)
            ? QStringList{QStringLiteral("FILEVERSION"), QStringLiteral("PRODUCTVERSION")}
            : QStringList();
    for (const QString &key : versionKeys) {
        int found = -1;
        for (int i = head + 1; i < open; ++i) {
            if (firstWord(out.at(i)) != key)
                continue;
            if (found < 0) {
                found = i;
                continue;
            }
            out.removeAt(i);
            --open;
            --i;
        }
        const bool has = !f.version.isEmpty();
        auto make = [&](const QString &in) {
            return has ? in + key + QLatin1Char(' ') + f.version
                       : QStringLiteral("/*") + in + key + QStringLiteral(" \"\\0\"*/");
        };
        if (found >= 0) {
            out[found] = make(indentOf(out.at(found)));
        } else if (has) {
            out.insert(insertAt, make(fixedIndent));
            ++open;
        }
        insertAt = (found >= 0 ? found : insertAt) + 1;
    }
}

// The program's icon is the script's first ICON statement, whatever its name. When that is
// another name's statement, sets its file (or comments it out) and returns true.
bool writeOtherNamedIcon(QStringList &out, const QString &icon)
{
    static const QRegularExpression iconStatement(
        QStringLiteral("^\\s*(\\S+)\\s+ICON\\b[^\"]*\"([^\"]*)\"\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < out.size(); ++i) {
        const QString body = chopEnd(out.at(i));
        const QRegularExpressionMatch m = iconStatement.match(body);
        if (!m.hasMatch() || body.trimmed().startsWith(QLatin1String("/*")) ||
            body.trimmed().startsWith(QLatin1String("//")))
            continue;
        if (m.captured(1).compare(QLatin1String("IDI_ICON1"), Qt::CaseInsensitive) == 0)
            return false;
        // Another name's statement is the user's: its file changes, or it is commented out
        // whole, and the other icons of the script stay.
        if (icon.isEmpty())
            out[i] =
                QStringLiteral("/*") + body + QStringLiteral("*/") + out.at(i).mid(body.size());
        else
            out[i] = body.left(m.capturedStart(2)) + icon + body.mid(m.capturedEnd(2)) +
                     out.at(i).mid(body.size());
        return true;
    }
    return false;
}

// Sets the one IDI_ICON1 statement (later ones go), adding it when missing.
void writeIdiIcon(QStringList &out, const QString &iconName)
{
    int icon = -1;
    for (int i = 0; i < out.size(); ++i) {
        if (firstWord(out.at(i)) != QLatin1String("IDI_ICON1"))
            continue;
        const QString rest = chopEnd(out.at(i)).trimmed();
        if (!rest.contains(QRegularExpression(QStringLiteral("\\bICON\\b"),
                                              QRegularExpression::CaseInsensitiveOption)))
            continue;
        if (icon < 0) {
            icon = i;
            continue;
        }
        out.removeAt(i);
        --i;
    }
    const QString iconKey = QStringLiteral("IDI_ICON1\tICON\tDISCARDABLE");
    static const QRegularExpression iconFile(QStringLiteral("^(.*\")[^\"]*(\"\\s*)$"));
    const QRegularExpressionMatch named =
        icon >= 0 ? iconFile.match(chopEnd(out.at(icon))) : QRegularExpressionMatch();
    if (icon >= 0 && !iconName.isEmpty() && named.hasMatch() &&
        !chopEnd(out.at(icon)).trimmed().startsWith(QLatin1String("/*"))) {
        // The user's statement keeps its layout; only the file it names changes.
        out[icon] = named.captured(1) + iconName + named.captured(2);
    } else if (icon >= 0) {
        out[icon] = iconName.isEmpty()
                        ? QStringLiteral("/*") + iconKey + QStringLiteral(" \"\\0\"*/")
                        : iconKey + QStringLiteral(" \"%1\"").arg(iconName);
    } else if (!iconName.isEmpty()) {
        out << iconKey + QStringLiteral(" \"%1\"").arg(iconName);
    }
}

} // namespace

bool RcLineRules::applyVersionInfo(QStringList &lines, const VersionFields &f)
{
    QStringList out = lines;
    VersionBlock b;
    if (!locateVersionBlock(out, &b))
        return false;
    // The string table first: the fixed part and VarFileInfo come before or after it, and
    // their positions are found again once its line count has changed.
    const uint codePage = applyTableLanguage(out, b.tableLine, f);
    b.close += writeStringTable(out, b.tableOpen, b.tableClose, f);
    if (!writeTranslation(out, &b, codePage, f))
        return false;
    writeFixedVersions(out, b.head, b.open, f);
    // The icon is a statement of its own, outside the version block.
    if (writes(f, VersionFields::IconEntry) && !writeOtherNamedIcon(out, f.icon))
        writeIdiIcon(out, f.icon);
    lines = out;
    return true;
}

QStringList RcLineRules::withUtf8CodePage(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (chopEnd(line).simplified().startsWith(QLatin1String("#pragma code_page")))
            return lines;
    }
    QStringList out = lines;
    out.prepend(utf8CodePageLine());
    return out;
}
