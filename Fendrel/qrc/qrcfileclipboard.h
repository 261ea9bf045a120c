#pragma once
#include <QStringList>

class QMimeData;

// Clipboard content that Linux file managers paste as a copy of the files themselves.
class QrcFileClipboard
{
public:
    // text/uri-list, x-special/gnome-copied-files ("copy" + one URI a line) and the plain
    // paths as text/plain; the caller owns the result (or hands it to the clipboard).
    static QMimeData *mimeDataForFiles(const QStringList &absolutePaths);
    static QByteArray gnomeCopiedFiles(const QStringList &absolutePaths);
};
