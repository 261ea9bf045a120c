#include "versioncompare.h"

#include <QRegularExpression>
#include <QVector>
#include <algorithm>

namespace
{
// Each segment as its digits without leading zeros ("" is 0), so segments of any length
// compare exactly: the longer digit string is the larger number, equal lengths compare as text.
QVector<QString> segments(const QString &version)
{
    QVector<QString> out;
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    for (const QString &p : parts) {
        const QString digits = p.trimmed();
        const bool number =
            !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
        int zeros = 0;
        while (number && zeros < digits.size() && digits.at(zeros) == QLatin1Char('0'))
            ++zeros;
        out << (number ? digits.mid(zeros) : QString());
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

int compareSegment(const QString &x, const QString &y)
{
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
} // namespace

int VersionCompare::compare(const QString &a, const QString &b)
{
    const QVector<QString> sa = segments(a);
    const QVector<QString> sb = segments(b);
    const int n = qMax(sa.size(), sb.size());
    for (int i = 0; i < n; ++i) {
        const int c = compareSegment(i < sa.size() ? sa.at(i) : QString(),
                                     i < sb.size() ? sb.at(i) : QString());
        if (c != 0)
            return c;
    }
    return 0;
}

bool VersionCompare::isValid(const QString &version)
{
    // \A and \z: "$" would also match before a final line break, letting "1.0\n" name a
    // folder or an archive.
    static const QRegularExpression re(QStringLiteral("\\A[0-9]+(\\.[0-9]+)*\\z"));
    return re.match(version).hasMatch();
}

QStringList VersionCompare::sorted(QStringList versions)
{
    std::stable_sort(versions.begin(), versions.end(),
                     [](const QString &a, const QString &b) { return compare(a, b) < 0; });
    return versions;
}
