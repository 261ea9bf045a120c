#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Test seam for every dialog the kit and the programs open (message boxes, input dialogs,
// file choosers, the kit's own modal windows). A test queues answers; each dialog takes the
// next one instead of running a modal loop. Under QStandardPaths test mode a dialog with no
// queued answer is cancelled at once, so a test can never hang on a modal window.
class VeskDialogSeam
{
public:
    struct Record {
        QString kind; // "information", "warning", "critical", "question", "questionText",
                      // "getText", "getItem", "getOpenFileName", "getSaveFileName", ...
        QString title;
        QString text;
        QStringList options; // button texts or list items
        QVariant answer;     // what the dialog returned
        // The answer Return gives on the real dialog: a message box's default button
        // (QMessageBox::NoButton when it has none), questionText's default index.
        int defaultAnswer = 0;
    };

    // Answers are consumed in order. For message boxes: a QMessageBox::StandardButton (int);
    // questionText: the button index; getText: a QString (or a null QVariant = cancel);
    // getItem: the item text; file choosers: the path (empty = cancel).
    static void pushAnswer(const QVariant &answer);
    static void clear();
    [[nodiscard]] static bool active(); // answers queued, or test mode
    [[nodiscard]] static bool hasAnswer();
    static QVariant takeAnswer(); // null QVariant when none is queued

    static void record(const Record &record);
    static QList<Record> records();
    static Record last();
    static int count(const QString &kind = QString());
};
