#pragma once
#include <QString>
#include <QStringList>

// Failures are reported the kit's one way: [[nodiscard]] bool, the reason in the user's
// language through QString *error, products through pointers (kit/README.md).

// Copying and removing whole folders without ever following a symbolic link, as `cp -a`
// and `rsync -a` do: a link is copied as a link (its target text kept), file and folder
// modes (the 0777 bits) and modification times are kept.
class FolderTree
{
public:
    enum OutwardLinks {
        // A link whose target leaves the tree stops the copy before anything is written
        // (packages: the link would point at the package's or the builder's disk).
        RefuseOutwardLinks,
        // Every link is copied as it is, wherever it points (a copy of an installed
        // application folder keeps its links to the system).
        KeepOutwardLinks,
    };

    // Links under root whose target leaves root, as "relative/path -> target" texts. A link
    // with an absolute target counts: in a copy it would still point at the original tree.
    // Dangling links count when their target, resolved as far as it exists, leaves root.
    static QStringList outwardLinks(const QString &root);
    // Whether the link at link (a path under root) resolves inside root.
    [[nodiscard]] static bool linkStaysInside(const QString &root, const QString &link);

    // Copies the tree src into dst (created when missing; existing files there are replaced,
    // nothing else in dst is removed). Special files (sockets, pipes, devices) are skipped.
    [[nodiscard]] static bool copyTree(const QString &src, const QString &dst, OutwardLinks links,
                                       QString *error = nullptr);
    // copyTree into a folder that is empty or missing and is renamed into place whole once
    // complete (a StagedFolder): every entry is written straight under its final name, with
    // no temporary name and rename per file. A dst with anything in it is refused.
    [[nodiscard]] static bool copyIntoNewFolder(const QString &src, const QString &dst,
                                                OutwardLinks links, QString *error = nullptr);
    // Copies one file or one symbolic link (as a link) to dst, creating dst's folder and
    // keeping mode and modification time. An existing dst file or link is replaced.
    [[nodiscard]] static bool copyEntry(const QString &src, const QString &dst,
                                        QString *error = nullptr);
    // copyEntry for a dst that does not exist yet, in a folder that does: written straight
    // under its name, created exclusively so nothing is ever replaced; a failed copy removes
    // what it made. An entry that appeared at dst meanwhile makes it fail and is left alone.
    [[nodiscard]] static bool copyNewEntry(const QString &src, const QString &dst,
                                           QString *error = nullptr);

    // "/", the home folder and every folder that holds the home folder: never removed,
    // never emptied.
    [[nodiscard]] static bool isProtectedFolder(const QString &path);
    // Removes a tree without following links (a link at path itself is only unlinked).
    // Refuses protected folders. true when nothing is left at path.
    [[nodiscard]] static bool removeTree(const QString &path, QString *error = nullptr);

    // path lies inside folder (or is folder), both taken as absolute cleaned paths.
    [[nodiscard]] static bool isInside(const QString &path, const QString &folder);
};
