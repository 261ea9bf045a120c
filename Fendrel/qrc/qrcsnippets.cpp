// The snippets of the collection editor's buttons and how their templates are filled.
#include "qrcsnippets.h"

const QVector<QrcSnippets::Snippet> &QrcSnippets::all()
{
    // Captions and templates are code, not prose, so they are not translated.
    static const QVector<Snippet> table = {
        {"pushButton_qss_image", "image:url(xxx);", "image: url(%1);", Path, Qss, 0, 0},
        {"pushButton_qss_border_image", "border-image:url(xxx);", "border-image: url(%1);", Path,
         Qss, 1, 0},
        {"pushButton_qss_background_image", "background-image:url(xxx);",
         "background-image: url(%1);", Path, Qss, 2, 0},
        {"pushButton_qss_qproperty_icon", "qproperty-icon:url(xxx);", "qproperty-icon: url(%1);",
         Path, Qss, 3, 0},
        {"pushButton_qss_minimunSize", "qproperty-minimumSize:w h;",
         "qproperty-minimumSize: %1px %2px;", WidthHeight, Qss, 0, 1},
        {"pushButton_qss_maximumSize", "qproperty-maximumSize:w h;",
         "qproperty-maximumSize: %1px %2px;", WidthHeight, Qss, 1, 1},
        {"pushButton_qss_qproperty_iconSize", "qproperty-iconSize:w h;",
         "qproperty-iconSize: %1px %2px;", WidthHeight, Qss, 2, 1},
        {"pushButton_qss_QSize", "QSize(w,h);", "QSize(%1px,%2px);", WidthHeight, Qss, 3, 1},
        {"pushButton_qss_QRect", "QRect(0,0,w,h);", "QRect(0,0,%1px,%2px);", WidthHeight, Qss, 4,
         1},
        {"pushButton_setIcon", "setIcon(xxx);", "setIcon(\"%1\");", Path, Images, 0, 0},
        {"pushButton_QIcon", "QIcon(xxx);", "QIcon(\"%1\");", Path, Images, 0, 1},
        {"pushButton_setPixmap", "setPixmap(xxx);", "setPixmap(\"%1\");", Path, Images, 1, 0},
        {"pushButton_QPixmap", "QPixmap(xxx);", "QPixmap(\"%1\");", Path, Images, 1, 1},
        {"pushButton_setImage", "setImage(xxx);", "setImage(\"%1\");", Path, Images, 2, 0},
        {"pushButton_QImage", "QImage(xxx);", "QImage(\"%1\");", Path, Images, 2, 1},
        {"pushButton_QString", "QString(xxx);", "QString(\"%1\");", Path, Paths, 0, 0},
        {"pushButton_QFile", "QFile file(xxx);", "QFile file(\"%1\");", Path, Paths, 0, 1},
        {"pushButton_QByteArray", "auto path = QString(xxx);", "auto path = QString(\"%1\");", Path,
         Paths, 1, 0},
        {"pushButton_QFileInfo", "QFileInfo info(xxx);", "QFileInfo info(\"%1\");", Path, Paths, 1,
         1},
        {"pushButton_qss_min_width", "min-width:w;", "min-width: %1px;", Width, Qss, 1, 2},
        {"pushButton_qss_max_width", "max-width:w;", "max-width: %1px;", Width, Qss, 2, 2},
        {"pushButton_qss_min_max_width", "min-width:w;\nmax-width:w;",
         "min-width: %1px;\nmax-width: %1px;", Width, Qss, 3, 2},
        {"pushButton_qss_width_height", "width:w;height:h;", "width: %1px;\nheight: %2px;",
         WidthHeight, Qss, 4, 2},
        {"pushButton_qss_min_height", "min-height:h;", "min-height: %1px;", Height, Qss, 1, 3},
        {"pushButton_qss_max_height", "max-height:h;", "max-height: %1px;", Height, Qss, 2, 3},
        {"pushButton_qss_min_max_height", "min-height:h;\nmax-height:h;",
         "min-height: %1px;\nmax-height: %1px;", Height, Qss, 3, 3},
        {"pushButton_qss_FixedSize", "fixedSize:w h;",
         "min-width: %1px;\nmax-width: %1px;\nmin-height: %2px;\nmax-height: %2px;", WidthHeight,
         Qss, 4, 3},
    };
    return table;
}

const QrcSnippets::Snippet *QrcSnippets::find(const QString &button)
{
    for (const Snippet &s : all()) {
        if (s.button == button)
            return &s;
    }
    return nullptr;
}

int QrcSnippets::sizeValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString QrcSnippets::fillPath(const QString &pattern, const QString &resourcePath)
{
    return pattern.arg(resourcePath);
}

QString QrcSnippets::fillSize(const QString &pattern, Fill fill, int width, int height)
{
    switch (fill) {
    case WidthHeight:
        return pattern.arg(width).arg(height);
    case Width:
        return pattern.arg(width);
    case Height:
        return pattern.arg(height);
    case Path:
        break;
    }
    return pattern;
}

QString QrcSnippets::text(const Snippet &snippet, const QString &resourcePath,
                          const QString &widthText, const QString &heightText)
{
    if (snippet.fill == Path)
        return fillPath(snippet.pattern, resourcePath);
    return fillSize(snippet.pattern, snippet.fill, sizeValue(widthText), sizeValue(heightText));
}
