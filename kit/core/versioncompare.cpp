#include "versioncompare.h"

#include <QRegularExpression>
#include <QVector>
#include <algorithm>

namespace
{
QVector<quint64> segments(const QString &version)
{
    QVector<quint64> out;
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    for (const QString &p : parts) {
        bool ok = false;
        const quint64 v = p.toULongLong(&ok, 10);
        out << (ok ? v : 0);
    }
    while (!out.isEmpty() && out.last() == 0)
        out.removeLast();
    return out;
}
} // namespace

int VersionCompare::compare(const QString &a, const QString &b)
{
    const QVector<quint64> sa = segments(a);
    const QVector<quint64> sb = segments(b);
    const int n = qMax(sa.size(), sb.size());
    for (int i = 0; i < n; ++i) {
        const quint64 x = i < sa.size() ? sa.at(i) : 0;
        const quint64 y = i < sb.size() ? sb.at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool VersionCompare::isValid(const QString &version)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    return re.match(version).hasMatch();
}

QStringList VersionCompare::sorted(QStringList versions)
{
    std::stable_sort(versions.begin(), versions.end(),
                     [](const QString &a, const QString &b) { return compare(a, b) < 0; });
    return versions;
}
