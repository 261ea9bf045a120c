// Clipboard lines of the collection tab: the resource path of an entry and the code and style
// sheet snippets of the snippet buttons (QrcSnippets), with the "已复制" note.
#pragma once
#include <QString>

class QWidget;

namespace QrcClipboardLines
{
// Puts text on the clipboard and says so with a toast.
void copyText(const QString &text);
// templ with every %1 replaced by resourcePath, the resource path of a file entry; empty when
// resourcePath is (no file entry).
QString resourceLine(const QString &templ, const QString &resourcePath);
// What the snippet button with this object name copies for the file entry of resourcePath,
// with the width and height fields as typed; empty when it copies nothing (no such button, or
// a path snippet without a file entry).
QString snippetLine(const QString &button, const QString &resourcePath, const QString &widthText,
                    const QString &heightText);
// Snippet buttons under form get their whole template as tool tip (captions are cut short in
// a narrow window).
void setSnippetToolTips(QWidget *form);
} // namespace QrcClipboardLines
