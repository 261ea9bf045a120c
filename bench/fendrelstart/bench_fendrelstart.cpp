// Times the editor's start until its splash is painted against a hello-world widget program
// built the same way, alternately in one run; prints min and median of both and their ratios.
// Both programs print "first-paint" on stderr after their first paint when
// VESK_FIRST_PAINT_MARK is set.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <cstdio>

namespace
{

// Milliseconds from starting program until it reports its first paint; -1 on failure.
double timeToFirstPaint(const QString &program, const QStringList &args, const QString &runtime)
{
    QDir(runtime).removeRecursively();
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VESK_FIRST_PAINT_MARK"), QStringLiteral("1"));
    // A fresh runtime folder each time: the killed editor leaves its instance socket behind.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setReadChannel(QProcess::StandardError);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    QByteArray err;
    double ms = -1;
    while (t.elapsed() < 30000) {
        if (!p.waitForReadyRead(30000 - int(t.elapsed())))
            break;
        err += p.readAllStandardError();
        if (err.contains("first-paint\n")) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (ms < 0)
        std::fprintf(stderr, "%s did not report a paint: %s\n", qPrintable(program),
                     err.constData());
    p.kill();
    p.waitForFinished(5000);
    return ms;
}

double minOf(const QVector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double medianOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v.at(v.size() / 2) : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString hello = bin + QStringLiteral("/bench_hellowidget");
    const QString fendrel = bin + QStringLiteral("/Fendrel");
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));

    // One untimed start of each: the editor's first start writes its settings and file types,
    // later starts find them in place (the case measured), and both find the libraries cached.
    if (timeToFirstPaint(hello, {}, runtime) < 0 || timeToFirstPaint(fendrel, {}, runtime) < 0)
        return 1;
    QVector<double> helloTimes, fendrelTimes;
    for (int i = 0; i < runs; ++i) {
        helloTimes << timeToFirstPaint(hello, {}, runtime);
        fendrelTimes << timeToFirstPaint(fendrel, {}, runtime);
        if (helloTimes.last() < 0 || fendrelTimes.last() < 0)
            return 1;
    }
    std::printf("platform: %s, %d runs\n", qgetenv("QT_QPA_PLATFORM").constData(), runs);
    std::printf("hello world to first paint:     min %7.1f ms  median %7.1f ms\n",
                minOf(helloTimes), medianOf(helloTimes));
    std::printf("Fendrel to splash painted:      min %7.1f ms  median %7.1f ms\n",
                minOf(fendrelTimes), medianOf(fendrelTimes));
    std::printf("ratio:                          min %7.2f     median %7.2f  (target <= 1.50)\n",
                minOf(fendrelTimes) / minOf(helloTimes),
                medianOf(fendrelTimes) / medianOf(helloTimes));
    return 0;
}
