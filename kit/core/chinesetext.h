#pragma once
#include <QString>

// The one test for "Chinese characters" used by the whole kit (CheckLineEdit rule 9, file
// listings, input checks). A text counts as Chinese when it holds at least one code point of:
//   - CJK unified ideographs U+4E00-U+9FFF and extension A U+3400-U+4DBF,
//   - the supplementary extensions B-I U+20000-U+323AF (plane 2 and 3 ideograph blocks),
//   - the compatibility ideographs U+F900-U+FAFF and U+2F800-U+2FA1F,
//   - full-width CJK punctuation: CJK symbols and punctuation U+3000-U+303F (ideographic
//     space, 、。〈〉《》「」【】〇 ...), vertical forms U+FE10-U+FE1F, compatibility forms
//     U+FE30-U+FE4F and the punctuation of the full-width forms block (！＂＃...／ U+FF01-U+FF0F,
//     ：；＜＝＞？＠ U+FF1A-U+FF20, ［＼］＾＿｀ U+FF3B-U+FF40, ｛｜｝～ and the half-width
//     CJK brackets U+FF5B-U+FF65).
// Full-width Latin letters and digits, kana, hangul and general punctuation such as “ ” are
// not counted.
namespace ChineseText
{

[[nodiscard]] bool isChineseCodePoint(uint codePoint);
[[nodiscard]] bool containsChinese(const QString &text);

} // namespace ChineseText
