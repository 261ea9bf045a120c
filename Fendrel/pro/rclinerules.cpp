#include "rclinerules.h"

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
