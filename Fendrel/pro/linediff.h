#pragma once
#include <QList>
#include <QStringList>

// Edits that turn one line list into another, found by walking both lists and
// re-synchronising within a small window. Meant for the few local changes a command makes;
// ok is false when the lists drift apart too far (the caller then replaces everything).
class LineDiff
{
public:
    struct Edit {
        int oldPos;         // first line of the old list that is replaced
        int removeCount;    // old lines removed there
        QStringList insert; // new lines put in their place
    };
    static QList<Edit> edits(const QStringList &oldLines, const QStringList &newLines, bool *ok,
                             int window = 64, int maxEdits = 256);
    // Applies edits (as returned, in ascending order) to a copy of oldLines.
    static QStringList apply(const QStringList &oldLines, const QList<Edit> &edits);
};
