// The .pro and .rc line rules over a document read from bytes: the bytes of every line a rule
// leaves alone are written back unchanged, whatever they are (NUL, invalid UTF-8, GBK, a
// second byte-order mark). The first input byte picks the rule.
#include "filehelper.h"
#include "fuzzcheck.h"
#include "itemoptions.h"
#include "prodocument.h"
#include "prolinerules.h"
#include "rclinerules.h"

#include <QHash>

namespace
{

// The raw bytes of each line, split at every "\n", keeping it.
QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

QStringList applyRule(int rule, const QStringList &lines, const QString &arg)
{
    switch (rule) {
    case 0:
        return lines;
    case 1:
        return ProLineRules::setProItem(QStringLiteral("VERSION = "), lines,
                                        ItemOptions::make(arg));
    case 2: {
        ItemOptions o = ItemOptions::make(arg);
        o.appendIfMissing = true;
        return ProLineRules::setProItem(QStringLiteral("CONFIG += "), lines, o);
    }
    case 3:
        return ProLineRules::setProItem(QStringLiteral("QMAKE_TARGET_COMPANY = "), lines,
                                        ItemOptions::make(arg, true));
    case 4:
        return ProLineRules::insertProjectInfoHeader(QStringLiteral("TARGET = "), lines,
                                                     QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    case 5:
        return ProLineRules::insertLineNear(QStringLiteral("RC_FILE = app.rc"),
                                            QStringLiteral("RC_ICONS"), QStringLiteral("TARGET"),
                                            lines);
    case 6:
        return RcLineRules::setRcItem(QStringLiteral("VALUE \"CompanyName\", "), lines,
                                      ItemOptions::make(arg, true));
    default:
        return RcLineRules::setRcItem(QStringLiteral("FILEVERSION "), lines,
                                      ItemOptions::make(arg));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    const int rule = data[0] % 8;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    ProDocument doc;
    doc.setData(bytes);
    const QStringList lines = doc.lines();
    // ProDocument keeps one leading UTF-8 byte-order mark apart; the rest are the lines.
    const QByteArray bom = bytes.startsWith("\xEF\xBB\xBF") ? bytes.left(3) : QByteArray();
    const QList<QByteArray> raw = splitLines(bytes.mid(bom.size()));
    FUZZ_CHECK(
        lines.size() == raw.size(),
        QStringLiteral("%1 lines decoded, %2 in the bytes").arg(lines.size()).arg(raw.size()));

    // Untouched, the document is written back byte for byte (a last line without one gains
    // the file's line end).
    QByteArray same = bytes;
    if (!raw.isEmpty() && !same.endsWith('\n'))
        same += doc.lineEnding();
    FUZZ_CHECK(doc.encode(lines) == same, FuzzCheck::show(QString::fromLatin1(doc.encode(lines))));

    const QStringList edited = applyRule(rule, lines, QStringLiteral("1.2.3.4"));
    // A line the rule left alone is the very same string: its bytes come back as read. A
    // line the rule made is encoded like the rest of the file; its line end is the
    // document's choice.
    QHash<const QChar *, int> original;
    for (int i = 0; i < lines.size(); ++i)
        original.insert(lines.at(i).constData(), i);
    const QByteArray out = doc.encode(edited);
    FUZZ_CHECK(out.startsWith(bom), QStringLiteral("byte-order mark lost"));
    const QList<QByteArray> outLines = splitLines(out.mid(bom.size()));
    FUZZ_CHECK(outLines.size() == edited.size(),
               QStringLiteral("%1 lines written for %2").arg(outLines.size()).arg(edited.size()));
    for (int i = 0; i < edited.size(); ++i) {
        const QString &line = edited.at(i);
        const auto it = line.isEmpty() ? original.constEnd() : original.constFind(line.constData());
        const QByteArray &got = outLines.at(i);
        if (it != original.constEnd()) {
            QByteArray want = raw.at(it.value());
            if (!want.endsWith('\n'))
                want += doc.lineEnding();
            FUZZ_CHECK(got == want, QStringLiteral("line %1 changed: %2 -> %3")
                                        .arg(it.value())
                                        .arg(FuzzCheck::show(QString::fromLatin1(want)),
                                             FuzzCheck::show(QString::fromLatin1(got))));
        } else {
            QString text = line;
            while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            QByteArray body = got;
            while (body.endsWith('\n') || body.endsWith('\r'))
                body.chop(1);
            FUZZ_CHECK(body == FileHelper::encodeText(text, doc.codec()),
                       QStringLiteral("new line %1: %2")
                           .arg(i)
                           .arg(FuzzCheck::show(QString::fromLatin1(got))));
        }
    }
    return 0;
}
