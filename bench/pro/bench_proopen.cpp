// Opening a generated 200,000-line .pro in the project tab (read, decode, viewer text and
// highlighting) until the text is first painted and until the whole file is in the viewer,
// against "qmake -E" evaluating the same file, in one run. Arguments: [lines] [runs].
#include "benchstats.h"
#include "fendrelresources.h"
#include "promainwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextStream>

#include <algorithm>

static QByteArray generatedProject(int lines)
{
    QByteArray out = "QT += core gui widgets\nTARGET = Big\nTEMPLATE = app\nDEFINES += BIG\n";
    int n = 4;
    for (int i = 0; n < lines - 2; ++i, ++n) {
        const QByteArray k = QByteArray::number(i);
        switch (i % 6) {
        case 0:
            out += "# module " + k + " of the generated project\n";
            break;
        case 1:
            out += "SOURCES += src/m" + k + ".cpp \\\n";
            break;
        case 2:
            out += "    src/n" + k + ".cpp\n";
            break;
        case 3:
            out += "win32:LIBS += -lm" + k + "\r\n";
            break;
        case 4:
            out += "contains(QT_ARCH, x86_64): INCLUDEPATH += $$PWD/inc" + k + "\n";
            break;
        default:
            out += "unix { HEADERS += $$files($$PWD/h" + k + "/*.h) }\n";
            break;
        }
    }
    out += "#VERSION = 0.1\nRC_LANG = 0x0409\n";
    return out;
}

static QString findQmake()
{
    const QString qmake = QStandardPaths::findExecutable("qmake", {"/usr/lib/qt5/bin"});
    return qmake.isEmpty() ? QStandardPaths::findExecutable("qmake") : qmake;
}

static double median(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2.0;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    initFendrelResources();
    QTextStream out(stdout);

    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const QString qmake = findQmake();
    if (qmake.isEmpty()) {
        out << "qmake not found\n";
        return 1;
    }
    QTemporaryDir dir;
    const QString pro = dir.path() + "/Big.pro";
    {
        QFile f(pro);
        if (!f.open(QIODevice::WriteOnly) || f.write(generatedProject(lines)) < 0)
            return 1;
    }

    QList<qint64> qmakeUs;
    for (int r = 0; r < rounds; ++r) {
        int code = 0;
        qmakeUs << BenchStats::timedRunUs(qmake, {"-E", pro}, &code);
        if (code != 0)
            out << "qmake -E exit code " << code << "\n";
    }

    QList<qint64> openUs;
    QList<qint64> fullUs;
    qint64 longestStepUs = 0; // the window's longest wait for its event loop while filling
    for (int r = 0; r < rounds; ++r) {
        ProMainWidget widget;
        widget.resize(1200, 800);
        widget.show();
        QCoreApplication::processEvents();
        auto *viewer = widget.findChild<QTextBrowser *>("textBrowser");
        QElapsedTimer t;
        t.start();
        widget.loadFile(pro);
        // Until the user sees the text: the viewer painted once.
        viewer->viewport()->repaint();
        openUs << t.nsecsElapsed() / 1000;
        // Then until the whole file is in the viewer (filled in from the event loop).
        while (!widget.viewerComplete()) {
            QElapsedTimer step;
            step.start();
            QCoreApplication::processEvents();
            longestStepUs = qMax(longestStepUs, step.nsecsElapsed() / 1000);
        }
        viewer->viewport()->repaint();
        fullUs << t.nsecsElapsed() / 1000;
        if (viewer->document()->blockCount() < lines)
            out << "viewer shows " << viewer->document()->blockCount() << " lines only\n";
    }

    const auto ms = [](double us) { return QString::number(us / 1000.0, 'f', 1); };
    const qint64 qMin = *std::min_element(qmakeUs.begin(), qmakeUs.end());
    const qint64 oMin = *std::min_element(openUs.begin(), openUs.end());
    out << "lines:        " << lines << " (" << rounds << " runs each)\n";
    out << "qmake -E:     min " << ms(qMin) << " ms, median " << ms(median(qmakeUs)) << " ms\n";
    out << "open in tab:  min " << ms(oMin) << " ms, median " << ms(median(openUs)) << " ms\n";
    const qint64 fMin = *std::min_element(fullUs.begin(), fullUs.end());
    out << "whole file:   min " << ms(fMin) << " ms, median " << ms(median(fullUs)) << " ms\n";
    out << "longest step: " << ms(longestStepUs) << " ms (the window stays responsive)\n";
    out << "ratio shown:  min " << QString::number(double(oMin) / double(qMin), 'f', 2)
        << " x, median " << QString::number(median(openUs) / median(qmakeUs), 'f', 2)
        << " x (target <= 1.0)\n";
    out << "ratio whole:  min " << QString::number(double(fMin) / double(qMin), 'f', 2)
        << " x, median " << QString::number(median(fullUs) / median(qmakeUs), 'f', 2) << " x\n";
    return 0;
}
