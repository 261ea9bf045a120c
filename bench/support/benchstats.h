#pragma once
// Figures over the rounds of a benchmark, and the one-line file writes its fixtures need.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
// Microseconds a run of program takes to its end, from start to the last of its output, in a
// fresh empty working folder (where qmake may leave files); its exit code in *exitCode.
inline qint64 timedRunUs(const QString &program, const QStringList &args, int *exitCode)
{
    QTemporaryDir run;
    QProcess p;
    p.setWorkingDirectory(run.path());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    p.readAllStandardOutput();
    const qint64 us = t.nsecsElapsed() / 1000;
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return us;
}
} // namespace BenchStats
