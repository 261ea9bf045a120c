// The "写入" qmake route of the project tab on a generated .pro (default 200,000 lines), in a
// shown tab, against "qmake -E" evaluating the same file, interleaved in one run. The click is
// timed in the three states the viewer passes through after opening: still being filled, filled
// but not yet laid out, and laid out. Arguments: [lines] [runs].
#include "benchstats.h"
#include "fendrelresources.h"
#include "promainwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>

#include <algorithm>

static QByteArray generatedProject(int lines)
{
    QByteArray out = "QT += core gui widgets\nTARGET = Big\nTEMPLATE = app\nDEFINES += BIG\n";
    int n = 4;
    int i = 0;
    while (n < lines - 2) {
        switch (i % 5) {
        case 0:
            out += "# module " + QByteArray::number(i) + " of the generated project\n";
            break;
        case 1:
            out += "SOURCES += src/m" + QByteArray::number(i) + ".cpp\n";
            break;
        case 2:
            out += "HEADERS += src/m" + QByteArray::number(i) + ".h\n";
            break;
        case 3:
            out += "win32:LIBS += -lm" + QByteArray::number(i) + "\r\n";
            break;
        default:
            out += "INCLUDEPATH += $$PWD/inc" + QByteArray::number(i) + "\n";
            break;
        }
        ++n;
        ++i;
    }
    out += "#VERSION = 0.1\nRC_LANG = 0x0409\n";
    return out;
}

static QString findQmake()
{
    QString qmake = QStandardPaths::findExecutable("qmake", {"/usr/lib/qt5/bin"});
    return qmake.isEmpty() ? QStandardPaths::findExecutable("qmake") : qmake;
}

static double median(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2.0;
}

// Rows the viewer marks, as the test of the tab reads them.
static QList<int> markedRows(QTextBrowser *viewer)
{
    QList<int> rows;
    for (const auto &mark : viewer->extraSelections())
        rows << mark.cursor.blockNumber();
    return rows;
}

enum State { Filling, Filled, LaidOut, StateCount };

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings into test folders; message boxes answer at once.
    QStandardPaths::setTestModeEnabled(true);
    initFendrelResources();
    QTextStream out(stdout);

    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const QString qmake = findQmake();
    if (qmake.isEmpty()) {
        out << "qmake not found\n";
        return 1;
    }
    QTemporaryDir dir;
    const QString pro = dir.path() + "/Big.pro";
    const QByteArray data = generatedProject(lines);
    const auto restore = [&] {
        QFile f(pro);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    };
    if (!restore())
        return 1;

    ProMainWidget widget;
    widget.resize(1200, 800);
    widget.show();
    QCoreApplication::processEvents();
    auto *viewer = widget.findChild<QTextBrowser *>("textBrowser");
    auto *write = widget.findChild<QPushButton *>("pushButton_write");
    const QString company = "Telvio Ltd";

    QList<qint64> qmakeUs;
    QList<qint64> clickUs[StateCount];
    int faults = 0;
    for (int r = 0; r < runs; ++r) {
        int code = 0;
        qmakeUs << BenchStats::timedRunUs(qmake, {"-E", pro}, &code);
        if (code != 0)
            out << "qmake -E exit code " << code << "\n";
        for (int s = 0; s < StateCount; ++s) {
            // Each click starts as a user would: the original project just opened in the tab.
            if (!restore())
                return 1;
            widget.loadFile(pro);
            viewer->viewport()->repaint();
            if (s != Filling) {
                // The fill runs from the event loop; the last step hands the whole text over.
                while (!widget.viewerComplete())
                    QCoreApplication::processEvents();
                viewer->viewport()->repaint();
            }
            if (s == LaidOut) {
                // As once the window has been idle for a moment.
                viewer->document()->size();
                QCoreApplication::processEvents();
            }
            widget.findChild<QLineEdit *>("lineEdit_company")
                ->setText(company + QString::number(r));
            // The states are what they say: laid out to the end only in the last one.
            const bool laidOut = viewer->document()->lastBlock().layout()->lineCount() > 0;
            if (laidOut != (s == LaidOut)) {
                out << "run " << r << " state " << s << ": the viewer is "
                    << (laidOut ? "laid out" : "not laid out") << " at the click\n";
                ++faults;
            }
            QElapsedTimer t;
            t.start();
            write->click();
            clickUs[s] << t.nsecsElapsed() / 1000;
            // The result: the whole file shown, with the written rows marked.
            while (!widget.viewerComplete())
                QCoreApplication::processEvents();
            const QList<int> changed = widget.changedLines();
            if (changed.isEmpty() || markedRows(viewer) != changed ||
                viewer->document()->blockCount() < lines) {
                out << "run " << r << " state " << s << ": viewer shows "
                    << viewer->document()->blockCount() << " lines, " << changed.size()
                    << " changed, " << markedRows(viewer).size() << " marked\n";
                ++faults;
            }
        }
    }

    const auto ms = [](double us) { return QString::number(us / 1000.0, 'f', 1); };
    const auto minOf = [](const QList<qint64> &v) { return *std::min_element(v.begin(), v.end()); };
    const double qMin = minOf(qmakeUs);
    const double qMed = median(qmakeUs);
    out << "lines:             " << lines << " (" << runs << " interleaved runs)\n";
    out << "qmake -E:          min " << ms(qMin) << " ms, median " << ms(qMed) << " ms\n";
    const char *names[StateCount] = {
        "write, filling:   ", "write, filled:    ", "write, laid out:  "};
    for (int s = 0; s < StateCount; ++s) {
        const double cMin = minOf(clickUs[s]);
        const double cMed = median(clickUs[s]);
        out << names[s] << " min " << ms(cMin) << " ms, median " << ms(cMed) << " ms, ratio min "
            << QString::number(cMin / qMin, 'f', 2) << " x, median "
            << QString::number(cMed / qMed, 'f', 2) << " x (goal <= 1.00)\n";
    }
    if (faults)
        out << faults << " clicks left the viewer wrong\n";
    return faults ? 1 : 0;
}
