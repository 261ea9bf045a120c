// Adding files to the collection tab: the files and folder dialogs, the listing of a folder,
// the copy of an outside file into the collection's folder, the confirmation and the entries.
#pragma once
#include "qrcfile.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Adds entries to a collection document and reaches the rest of the editor through Hooks, so
// that a test can drive it with a bare document. Messages and dialogs go through the kit's
// helpers, parented to dialogParent.
class QrcFileAdder
{
    Q_DECLARE_TR_FUNCTIONS(QRCMainWidget)
public:
    struct Hooks {
        std::function<QString()> qrcDir;  // folder of the collection, empty if none
        std::function<bool()> onlyImages; // "只添加图片" for folders
        std::function<void(const QString &)> log;
        std::function<QrcDocument()> document;         // the collection as shown
        std::function<bool(const QrcDocument &)> save; // writes the edited collection
        // A file copied into the collection's folder (so that undoing the edit removes it).
        std::function<void(const QString &)> copied;
    };
    QrcFileAdder(QWidget *dialogParent, Hooks hooks);

    // Files of folder in name order; recursive also lists subfolders (not through links) and
    // then keeps only images and style sheets when onlyImages. chinesePaths receives the files
    // left out because their paths hold Chinese characters.
    static QStringList folderFiles(const QString &folder, bool recursive, bool onlyImages,
                                   QStringList *chinesePaths = nullptr);
    // As folderFiles, for a folder inside the collection's folder only (a message otherwise).
    QStringList listFolderFiles(const QString &folder, bool recursive,
                                QStringList *chinesePaths = nullptr);

    // A file from outside the collection's folder is first copied into it, to a place the
    // user chooses. An entry already in the prefix is not added twice. extra: attributes
    // besides the alias that the new entry keeps (a move keeps them). Edits doc, does not save.
    void addFileToPrefix(QrcDocument *doc, const QString &prefixText, const QString &file,
                         const QrcAttributes &extra = QrcAttributes());
    // Adds to the document shown and saves once; confirm shows the list for checking first when it
    // has several files.
    void addFilesToPrefix(const QStringList &files, const QString &prefixText, bool confirm);
    void addFolderToPrefix(const QString &folder, const QString &prefixText, bool confirm);
    // Absolute paths of the files of the prefix entries shown as displayText that are there.
    QStringList existingFilesOfPrefix(const QString &displayText) const;

    // The commands of a prefix entry, named by its display text: "添加文件", "添加目录文件",
    // "添加resource文件".
    void chooseFiles(const QString &prefixText);
    void chooseFolder(const QString &prefixText);
    void addResourceFolder(const QString &prefixText);

    // Runs f with the duplicate check of addFileToPrefix kept in a set per prefix entry and
    // each prefix text looked up once, so a batch of n files into a collection of p prefixes
    // costs O(n + p) instead of O(n * (n + p)). The prefixes of the batch's document must stay
    // as they are during f. Nested calls share the outer batch.
    template <typename F> void inBatch(F f)
    {
        if (m_batchPaths) {
            f();
            return;
        }
        QHash<int, QSet<QString>> paths;
        QHash<QString, int> rows;
        m_batchPaths = &paths;
        m_batchRows = &rows;
        f();
        m_batchPaths = nullptr;
        m_batchRows = nullptr;
    }

private:
    void warnChinesePaths(const QStringList &paths);

    QWidget *m_parent;
    Hooks m_hooks;
    // Paths per prefix row of the batch's document.
    QHash<int, QSet<QString>> *m_batchPaths = nullptr;
    // Row of each prefix text the batch has looked up.
    QHash<QString, int> *m_batchRows = nullptr;
};
