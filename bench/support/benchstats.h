#pragma once
// Figures over the rounds of a benchmark, and the one-line file writes its fixtures need.
#include <QFile>
#include <QVector>
#include <algorithm>

namespace BenchStats
{
inline double minOf(const QVector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// The middle round, or the mean of the two middle ones.
inline double medianOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace BenchStats
