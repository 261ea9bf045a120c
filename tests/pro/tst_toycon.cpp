#include "fendrelresources.h"
#include "icowriter.h"
#include "promainwidget.h"
#include "roundedwidget.h"
#include "testfiles.h"
#include "testwidgets.h"
#include "toyconwindow.h"
#include "veskdialogseam.h"

#include <QMimeData>

#include <QImageReader>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace TestSupport;

class TstToYcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initFendrelResources();
    }

    void icoHasAllSizes()
    {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        const QByteArray ico = IcoWriter::icoData(image);
        QCOMPARE(ico.left(6), QByteArray("\0\0\1\0\7\0", 6));
        QCOMPARE(quint8(ico.at(6 + 16 * 6)), quint8(0)); // 256 is stored as 0
        // every entry is a PNG stream at the offset its directory record names
        for (int i = 0; i < 7; ++i) {
            const QByteArray rec = ico.mid(6 + 16 * i, 16);
            const quint32 size = qFromLittleEndian<quint32>(rec.constData() + 8);
            const quint32 offset = qFromLittleEndian<quint32>(rec.constData() + 12);
            QVERIFY(offset + size <= quint32(ico.size()));
            QVERIFY(ico.mid(int(offset), 8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
            QImage entry;
            QVERIFY(entry.loadFromData(ico.mid(int(offset), int(size)), "PNG"));
            QCOMPARE(entry.size(),
                     QSize(IcoWriter::defaultSizes().at(i), IcoWriter::defaultSizes().at(i)));
        }
        QTemporaryDir dir;
        const QString path = dir.path() + "/a.ico";
        QVERIFY(writeFile(path, ico));
        QImageReader reader(path);
        QCOMPARE(reader.imageCount(), 7);
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage img = reader.read();
            QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(img.width(), img.height());
            sizes << img.width();
        }
        QCOMPARE(sizes, IcoWriter::defaultSizes());
    }

    void programConverts_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << "png";
        QTest::newRow("jpg") << "jpg";
        QTest::newRow("bmp") << "bmp";
    }
    void programConverts()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString source = dir.path() + "/logo." + format;
        QVERIFY(image.save(source));
        QProcess p;
        p.start(VESK_BIN_DIR "/ToYcon", {source});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString ico = dir.path() + "/logo.ico";
        QImageReader reader(ico);
        QCOMPARE(reader.imageCount(), 7);
        QVERIFY(reader.jumpToImage(6));
        const QImage big = reader.read();
        QCOMPARE(big.size(), QSize(256, 256));
        // the picture is centred with a transparent margin above and below
        QCOMPARE(qAlpha(big.pixel(128, 2)), 0);
        const QColor centre(big.pixel(128, 128));
        QVERIFY(centre.green() > 240 && centre.red() < 16 && centre.blue() < 16);
    }

    void programChosenTargetAndErrors()
    {
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.path() + "/a.png"));
        QProcess p;
        p.start(VESK_BIN_DIR "/ToYcon", {dir.path() + "/a.png", dir.path() + "/out/b.ico"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1); // folder missing
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("无法写入图标"));
        QDir().mkpath(dir.path() + "/out");
        p.start(VESK_BIN_DIR "/ToYcon", {dir.path() + "/a.png", dir.path() + "/out/b.ico"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QImageReader(dir.path() + "/out/b.ico").imageCount(), 7);

        QFile bad(dir.path() + "/broken.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not an image");
        bad.close();
        p.start(VESK_BIN_DIR "/ToYcon", {bad.fileName()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("无法读取图片"));
        QVERIFY(!QFile::exists(dir.path() + "/broken.ico"));
    }

    void windowConvertsDroppedImage()
    {
        QTemporaryDir dir;
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        QVERIFY(image.save(dir.path() + "/d.bmp"));
        ToYconWindow window;
        window.show();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dir.path() + "/d.bmp")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QCOMPARE(QImageReader(dir.path() + "/d.ico").imageCount(), 7);
        QVERIFY(window.statusText().contains("d.ico"));

        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(dir.path() + "/notes.txt")});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton,
                                Qt::NoModifier);
        refused.ignore();
        QApplication::sendEvent(&window, &refused);
        QVERIFY(!refused.isAccepted());

        QFile bad(dir.path() + "/bad.jpg");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("xx");
        bad.close();
        QVERIFY(!window.convertFile(bad.fileName()));
        QVERIFY(window.statusText().startsWith("无法读取图片"));
        QVERIFY(window.convertFile(dir.path() + "/d.bmp", dir.path() + "/other.ico"));
        QVERIFY(QFile::exists(dir.path() + "/other.ico"));
    }

    // A source offering a move is answered with a copy, so it keeps the user's image.
    void droppedImageIsCopied()
    {
        QTemporaryDir dir;
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.path() + "/m.png"));
        ToYconWindow window;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dir.path() + "/m.png")});
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(10, 10), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(10, 10), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&window, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QVERIFY(QFile::exists(dir.path() + "/m.png"));
    }

    void programRefusesExistingOutput()
    {
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString png = dir.path() + "/a.png";
        QVERIFY(image.save(png));
        const QByteArray pngBytes = readFile(png);
        const QString ico = dir.path() + "/a.ico";
        QFile old(ico);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old icon");
        old.close();
        QProcess p;
        p.start(VESK_BIN_DIR "/ToYcon", {png});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("图标已存在：" + ico));
        QCOMPARE(readFile(ico), QByteArray("old icon"));
        p.start(VESK_BIN_DIR "/ToYcon", {"--force", png});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QImageReader(ico).imageCount(), 7);

        // the input is never the output, --force or not, however the path is spelled
        const QStringList same = {png, dir.path() + "/./a.png"};
        for (const QStringList &args :
             {QStringList{png, same.at(0)}, QStringList{"--force", png, same.at(1)}}) {
            p.start(VESK_BIN_DIR "/ToYcon", args);
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 1);
            QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("图标不能写到输入图片上"));
            QCOMPARE(readFile(png), pngBytes);
        }
    }

    void windowAsksBeforeReplacing()
    {
        QTemporaryDir dir;
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        const QString png = dir.path() + "/d.png";
        QVERIFY(image.save(png));
        const QString ico = dir.path() + "/d.ico";
        QFile old(ico);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old icon");
        old.close();
        ToYconWindow window;
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        QVERIFY(!window.convertFile(png));
        QCOMPARE(VeskDialogSeam::last().kind, QString("question"));
        QCOMPARE(VeskDialogSeam::last().text, "图标已存在：" + ico + "\n是否替换？");
        QCOMPARE(readFile(ico), QByteArray("old icon"));
        QVERIFY(window.statusText().startsWith("未替换已有的图标"));
        // another name can still be chosen
        QAbstractButton *saveAs = buttonWithText(&window, "另存为...");
        QVERIFY(saveAs);
        QVERIFY(saveAs->isEnabled());
        // no answer at all (the box closed) keeps the file as well
        QVERIFY(!window.convertFile(png));
        QCOMPARE(readFile(ico), QByteArray("old icon"));
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        QVERIFY(window.convertFile(png));
        QCOMPARE(QImageReader(ico).imageCount(), 7);
        // the image itself as the target: refused without a question
        VeskDialogSeam::clear();
        const QByteArray pngBytes = readFile(png);
        QVERIFY(!window.convertFile(png, png));
        QCOMPARE(VeskDialogSeam::count("question"), 0);
        QVERIFY(window.statusText().startsWith("图标不能写到输入图片上"));
        QCOMPARE(readFile(png), pngBytes);
    }

    void embeddedConverterIsExtracted()
    {
        QTemporaryDir dir;
        const QString path = ProMainWidget::extractIconConverter(dir.path() + "/app");
        QCOMPARE(path, dir.path() + "/app/ToYcon");
        QVERIFY(QFileInfo(path).isExecutable());
        QProcess p;
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QVERIFY(image.save(dir.path() + "/i.png"));
        p.start(path, {dir.path() + "/i.png"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QImageReader(dir.path() + "/i.ico").imageCount(), 7);
        // an existing file is left alone
        QVERIFY(writeFile(path, "#!/bin/sh\n"));
        QCOMPARE(ProMainWidget::extractIconConverter(dir.path() + "/app"), path);
        QCOMPARE(QFileInfo(path).size(), qint64(10));
    }

    void windowOpensCentredInTheKitFrame()
    {
        QScopedPointer<RoundedWidget> frame(ToYconWindow::createFrame());
        QVERIFY(qobject_cast<ToYconWindow *>(frame->content()));
        QCOMPARE(frame->title(), frame->content()->windowTitle());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(frame->geometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(frame->geometry().center().y() - area.center().y()) <= 1);
    }
};

QTEST_MAIN(TstToYcon)
#include "tst_toycon.moc"
