// Clipboard lines of the collection tab: resource paths and snippets of the current entry.
#include "qrcclipboardlines.h"
#include "qrcsnippets.h"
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

QString resourceLine(const QString &templ, const QString &resourcePath)
{
    if (resourcePath.isEmpty())
        return QString();
    return QString(templ).replace(QLatin1String("%1"), resourcePath);
}

QString snippetLine(const QString &button, const QString &resourcePath, const QString &widthText,
                    const QString &heightText)
{
    const QrcSnippets::Snippet *snippet = QrcSnippets::find(button);
    if (!snippet)
        return QString();
    if (snippet->fill == QrcSnippets::Path)
        return resourceLine(snippet->pattern, resourcePath);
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
