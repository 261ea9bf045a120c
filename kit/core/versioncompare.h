#pragma once
#include <QString>
#include <QStringList>

// Dotted version numbers ("1.0.10.0") ordered by their numeric segments, so 1.0.10.0 comes
// after 1.0.9.0 and 1.2 after 1.1.9. Missing trailing segments count as 0. A segment may have
// any number of digits: it is compared as a digit string, never squeezed into an integer.
class VersionCompare
{
public:
    // <0, 0 or >0 as a is older than, equal to or newer than b. A segment that is not a
    // number counts as 0.
    static int compare(const QString &a, const QString &b);
    [[nodiscard]] static bool isNewer(const QString &candidate, const QString &installed)
    {
        return compare(candidate, installed) > 0;
    }
    // Digits separated by single dots, nothing else ("1", "1.0.2.10").
    [[nodiscard]] static bool isValid(const QString &version);
    // Sorted oldest first.
    static QStringList sorted(QStringList versions);
};
