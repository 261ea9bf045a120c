#include "chinesetext.h"

#include <QVector>

namespace ChineseText
{

bool isChineseCodePoint(uint c)
{
    struct Range {
        uint first;
        uint last;
    };
    static const Range ranges[] = {
        {0x3000, 0x303F}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},   {0xF900, 0xFAFF},
        {0xFE10, 0xFE1F}, {0xFE30, 0xFE4F}, {0xFF01, 0xFF0F},   {0xFF1A, 0xFF20},
        {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0x20000, 0x2FA1F}, {0x30000, 0x323AF},
    };
    for (const Range &r : ranges) {
        if (c < r.first)
            return false; // ranges are sorted
        if (c <= r.last)
            return true;
    }
    return false;
}

bool containsChinese(const QString &text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        uint c = ch.unicode();
        if (c < 0x3000)
            continue; // fast path for Latin paths
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, text.at(i + 1));
            ++i;
        }
        if (isChineseCodePoint(c))
            return true;
    }
    return false;
}

} // namespace ChineseText
