// Clipboard lines of the collection tab: resource paths and snippets of the current entry.
#include "qrcclipboardlines.h"
#include "qrcsnippets.h"
#include "qrctreemapping.h"
#include "vesktoast.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

namespace QrcClipboardLines
{
void copyText(const QString &text)
{
    QApplication::clipboard()->setText(text);
    VeskToast::information(QCoreApplication::translate("QRCMainWidget", "已复制"), QString(), false,
                           3000);
}

QString resourceLine(const QString &templ, const QTreeWidgetItem *item)
{
    if (!QrcTreeMapping::isFileEntry(item))
        return QString();
    return QString(templ).replace(QLatin1String("%1"), QrcTreeMapping::resourcePathOf(item));
}

QString snippetLine(const QString &button, const QTreeWidgetItem *item, const QString &widthText,
                    const QString &heightText)
{
    const QrcSnippets::Snippet *snippet = QrcSnippets::find(button);
    if (!snippet)
        return QString();
    if (snippet->fill == QrcSnippets::Path)
        return resourceLine(snippet->pattern, item);
    return QrcSnippets::fillSize(snippet->pattern, snippet->fill, QrcSnippets::sizeValue(widthText),
                                 QrcSnippets::sizeValue(heightText));
}

void setSnippetToolTips(QWidget *form)
{
    for (const QrcSnippets::Snippet &snippet : QrcSnippets::all()) {
        if (auto *button = form->findChild<QPushButton *>(snippet.button))
            button->setToolTip(snippet.pattern);
    }
}
} // namespace QrcClipboardLines
