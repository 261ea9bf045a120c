// The "写入" qmake route of the project tab on a generated 50,000-line .pro, against
// "qmake -E" evaluating the same file, both in this one run.
#include "fendrelresources.h"
#include "promainwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextStream>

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

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings into test folders; message boxes answer at once.
    QStandardPaths::setTestModeEnabled(true);
    initFendrelResources();
    QTextStream out(stdout);

    const QString qmake = findQmake();
    if (qmake.isEmpty()) {
        out << "qmake not found\n";
        return 1;
    }
    QTemporaryDir dir;
    const QString pro = dir.path() + "/Big.pro";
    const QByteArray data = generatedProject(50000);
    {
        QFile f(pro);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    const int rounds = 5;

    qint64 bestQmake = -1;
    for (int r = 0; r < rounds; ++r) {
        QTemporaryDir run;
        QProcess p;
        p.setWorkingDirectory(run.path());
        QElapsedTimer t;
        t.start();
        p.start(qmake, {"-E", pro});
        p.waitForFinished(-1);
        p.readAllStandardOutput();
        const qint64 ms = t.nsecsElapsed() / 1000;
        if (bestQmake < 0 || ms < bestQmake)
            bestQmake = ms;
    }

    ProMainWidget widget;
    widget.resize(1200, 800);
    widget.loadFile(pro);
    widget.findChild<QLineEdit *>("lineEdit_company")->setText("Telvio Ltd");
    auto *write = widget.findChild<QPushButton *>("pushButton_write");
    qint64 bestRoute = -1;
    for (int r = 0; r < rounds; ++r) {
        QFile f(pro);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        f.close();
        // Each round starts as a user would: the original project shown in the tab.
        widget.loadFile(pro);
        // ... and laid out, as it is once the window has been idle for a moment.
        QElapsedTimer layout;
        layout.start();
        widget.findChild<QTextBrowser *>("textBrowser")->document()->size();
        QCoreApplication::processEvents();
        if (r == 0)
            out << "viewer layout after load: " << layout.elapsed() << " ms (not counted)\n";
        QElapsedTimer t;
        t.start();
        write->click();
        const qint64 us = t.nsecsElapsed() / 1000;
        if (bestRoute < 0 || us < bestRoute)
            bestRoute = us;
    }
    out << "lines:          50000\n";
    out << "qmake -E:       " << bestQmake / 1000.0 << " ms (best of " << rounds << ")\n";
    out << "write (qmake):  " << bestRoute / 1000.0 << " ms (best of " << rounds << ")\n";
    out << "ratio:          " << double(bestRoute) / double(bestQmake) << " x (target <= 1.0)\n";
    return 0;
}
