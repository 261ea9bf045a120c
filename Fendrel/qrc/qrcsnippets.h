#pragma once
#include <QString>
#include <QVector>

// The editor's clipboard snippets: one row per button, the template it fills and with what.
class QrcSnippets
{
public:
    enum Fill {
        Path,        // %1 = resource path of the current file entry
        WidthHeight, // %1 = width, %2 = height
        Width,       // every %1 = width
        Height       // every %1 = height
    };
    enum Group { Qss, Images, Paths };

    struct Snippet {
        QString button;  // object name of the push button
        QString caption; // button text
        QString pattern; // template text
        Fill fill;
        Group group;
        int row; // place in the group's grid
        int column;
    };

    // All 27 buttons in the order of their slots.
    static const QVector<Snippet> &all();
    // Row of the button with this object name, or nullptr.
    static const Snippet *find(const QString &button);

    // Size field text as a base-10 integer; empty or invalid text gives 0.
    static int sizeValue(const QString &text);

    static QString fillPath(const QString &pattern, const QString &resourcePath);
    static QString fillSize(const QString &pattern, Fill fill, int width, int height);
    // Text a button puts on the clipboard; path snippets need a resource path.
    static QString text(const Snippet &snippet, const QString &resourcePath,
                        const QString &widthText, const QString &heightText);
};
