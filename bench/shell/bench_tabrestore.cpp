// Restoring the tabs of the last session against opening the same editors one by one without
// the main window, at three sizes in one run: the ratio stays flat when the restore is linear.
#include "fendrelresources.h"
#include "promainwidget.h"
#include "qrcmainwidget.h"
#include "shell/mainwidget.h"
#include "veskqtcompat.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>
#include <algorithm>
#include <memory>

namespace
{

// Half projects, half collections, each in a folder of its own.
QStringList makeFiles(const QString &root, int n)
{
    QStringList paths;
    for (int i = 0; i < n; ++i) {
        const QString folder = QStringLiteral("%1/p%2").arg(root).arg(i);
        QDir().mkpath(folder);
        const bool pro = i % 2 == 0;
        const QString path = folder + (pro ? "/app.pro" : "/app.qrc");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(pro ? "TEMPLATE = app\nVERSION = 1.0.0.0\nSOURCES += main.cpp\n"
                    : "<RCC>\n    <qresource prefix=\"/\">\n        <file>a.png</file>\n"
                      "    </qresource>\n</RCC>\n");
        paths << path;
    }
    return paths;
}

void writeSession(const QStringList &paths)
{
    QSettings s(Fendrel::MainWidget::settingsFile(), QSettings::IniFormat);
    VeskQtCompat::setIniUtf8(s);
    s.clear();
    s.setValue(QStringLiteral("RecentFileList"), paths);
    s.beginWriteArray(QStringLiteral("paths"));
    for (int i = 0; i < paths.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("path"), paths.at(i));
    }
    s.endArray();
}

double restoreMs(const QStringList &paths)
{
    writeSession(paths);
    QElapsedTimer t;
    t.start();
    auto w = std::make_unique<Fendrel::MainWidget>();
    const double ms = t.nsecsElapsed() / 1e6;
    // What the restore posted is handled before the window goes, as the event loop would.
    QCoreApplication::processEvents();
    if (w->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->count() != paths.size())
        qFatal("restored the wrong number of tabs");
    return ms;
}

// The editors alone, in a tab widget, as the restore makes them.
double referenceMs(const QStringList &paths)
{
    QElapsedTimer t;
    t.start();
    QTabWidget tabs;
    for (const QString &path : paths) {
        QWidget *editor;
        if (path.endsWith(QLatin1String(".pro"))) {
            auto *pro = new ProMainWidget(nullptr);
            pro->loadFile(path);
            editor = pro;
        } else {
            auto *qrc = new QRCMainWidget(nullptr);
            qrc->loadFile(path);
            editor = qrc;
        }
        tabs.addTab(editor, QFileInfo(path).fileName());
    }
    const double ms = t.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    initFendrelResources();
    QTextStream out(stdout);
    const int base = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    QTemporaryDir dir;
    out << "tabs  restore-min  restore-med  editors-min  editors-med  ratio(med)\n";
    for (int n : {base, base * 4, base * 16}) {
        const QStringList paths = makeFiles(dir.filePath(QString::number(n)), n);
        QVector<double> restore, reference;
        for (int r = 0; r < runs; ++r) {
            reference << referenceMs(paths);
            restore << restoreMs(paths);
        }
        std::sort(restore.begin(), restore.end());
        std::sort(reference.begin(), reference.end());
        const double rm = restore.at(runs / 2);
        const double em = reference.at(runs / 2);
        out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                   .arg(n, 4)
                   .arg(restore.first(), 11, 'f', 1)
                   .arg(rm, 11, 'f', 1)
                   .arg(reference.first(), 11, 'f', 1)
                   .arg(em, 11, 'f', 1)
                   .arg(rm / em, 10, 'f', 2);
        out.flush();
    }
    return 0;
}
