// Clipboard lines of the collection tab: the resource path of an entry and the code and style
// sheet snippets of the snippet buttons (QrcSnippets), with the "已复制" note.
#pragma once
#include <QString>

class QTreeWidgetItem;
class QWidget;

namespace QrcClipboardLines
{
// Puts text on the clipboard and says so with a toast.
void copyText(const QString &text);
// templ with every %1 replaced by the resource path of the file entry item; empty for any
// other item.
QString resourceLine(const QString &templ, const QTreeWidgetItem *item);
// What the snippet button with this object name copies for item, with the width and height
// fields as typed; empty when it copies nothing (no such button, or a path snippet without a
// file entry).
QString snippetLine(const QString &button, const QTreeWidgetItem *item, const QString &widthText,
                    const QString &heightText);
// Snippet buttons under form get their whole template as tool tip (captions are cut short in
// a narrow window).
void setSnippetToolTips(QWidget *form);
} // namespace QrcClipboardLines
