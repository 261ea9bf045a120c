#include "fendrelresources.h"
#include "icowriter.h"
#include "promainwidget.h"
#include "roundedwidget.h"
#include "testaccess.h"
#include "testfiles.h"
#include "testwidgets.h"
#include "toyconwindow.h"
#include "veskdialogseam.h"
#include "vesklanguage.h"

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

#include <cstdio>

using namespace TestSupport;

namespace
{

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(body), crc.data());
    return out + body + crc;
}

// A black 1-bit grey PNG of the given size: small on disk (zeros compress well), but as
// 32-bit pixels far beyond what a QImage can hold. rows limits the pixel data written.
QByteArray blackPng(int width, int height, int rows)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 0; // grey
    const QByteArray raw(qsizetype(rows) * (1 + (width + 7) / 8), '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(raw).mid(4)) + chunk("IEND", QByteArray());
}

} // namespace

class TstToYcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initFendrelResources();
        qputenv("VESK_TRANSLATIONS_DIR", VESK_TRANSLATIONS_DIR);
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
        p.start(VESK_BIN_DIR "/ToYcon",
                {"--lang", "zh", dir.path() + "/a.png", dir.path() + "/out/b.ico"});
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
        p.start(VESK_BIN_DIR "/ToYcon", {"--lang", "zh", bad.fileName()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("无法读取图片"));
        QVERIFY(!QFile::exists(dir.path() + "/broken.ico"));
    }

    // The command line's failures come in the language asked for, not in the source's.
    void programSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("exists");
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<QString>("usage");
        QTest::newRow("en") << "en"
                            << "The icon already exists: "
                            << "Cannot read the image: "
                            << "Usage: ToYcon [--force] [image [icon]]";
        QTest::newRow("zh") << "zh"
                            << "图标已存在："
                            << "无法读取图片："
                            << "用法：ToYcon [--force] [图片 [图标]]";
    }
    void programSpeaksTheChosenLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, exists);
        QFETCH(QString, unreadable);
        QFETCH(QString, usage);
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString png = dir.filePath("a.png");
        QVERIFY(image.save(png));
        QVERIFY(writeFile(dir.filePath("a.ico"), "old icon"));
        QVERIFY(writeFile(dir.filePath("b.png"), "not an image"));
        const auto run = [&](const QStringList &args) {
            QProcess p;
            p.start(VESK_BIN_DIR "/ToYcon", QStringList{"--lang", lang} + args);
            if (!p.waitForFinished(30000))
                return QString();
            return QString::fromUtf8(p.readAllStandardError());
        };
        QString err = run({png});
        QVERIFY2(err.startsWith(exists + dir.filePath("a.ico")), qPrintable(err));
        err = run({dir.filePath("b.png")});
        QVERIFY2(err.startsWith(unreadable + dir.filePath("b.png")), qPrintable(err));
        err = run({"a", "b", "c"});
        QCOMPARE(err, usage + "\n");
    }

    // A picture that cannot become an icon is refused with a reason, and no icon is written
    // (a transparent one with exit 0 before).
    void programRefusesUnconvertible_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("reason");
        QTest::newRow("24000x24000, whole") << 24000 << 24000 << 24000 << "图片太大";
        QTest::newRow("40000x40000, data cut short") << 40000 << 40000 << 16 << "图片太大";
        QTest::newRow("wide and low") << 1000000 << 100 << 0 << "图片太大";
        QTest::newRow("at the limit, data cut short") << 8192 << 8192 << 4 << "无法读取图片";
    }
    void programRefusesUnconvertible()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString png = dir.filePath("huge.png");
        QVERIFY(writeFile(png, blackPng(width, height, rows)));
        QCOMPARE(QImageReader(png).size(), QSize(width, height));
        QProcess p;
        p.start(VESK_BIN_DIR "/ToYcon", {"--lang", "zh", png});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(reason), qPrintable(err));
        QVERIFY(!QFile::exists(dir.filePath("huge.ico")));

        ToYconWindow window;
        QVERIFY(!window.convertFile(png));
        QVERIFY2(window.statusText().startsWith(reason), qPrintable(window.statusText()));
        QVERIFY(!QFile::exists(dir.filePath("huge.ico")));
    }

    // Each conversion's result is checked: no entry comes from a picture that is not there.
    void conversionOfNothingGivesNothing()
    {
        QVERIFY(IcoWriter::fitted(QImage(), 16).isNull());
        QVERIFY(IcoWriter::icoData(QImage()).isEmpty());
        QImage tiny(1, 1, QImage::Format_Mono);
        tiny.fill(1);
        QCOMPARE(IcoWriter::fitted(tiny, 32).size(), QSize(32, 32));
        QCOMPARE(IcoWriter::icoData(tiny, {16}).left(6), QByteArray("\0\0\1\0\1\0", 6));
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
        p.start(VESK_BIN_DIR "/ToYcon", {"--lang", "zh", png});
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
            p.start(VESK_BIN_DIR "/ToYcon", QStringList{"--lang", "zh"} + args);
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
        QCOMPARE(VeskDialogSeam::last().defaultAnswer, int(QMessageBox::No));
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
        // an existing file is left alone (put there by a rename: a program that has just ended
        // may keep its file busy for writing a moment longer, more so with Qt 6's threads)
        QVERIFY(writeFile(path + ".new", "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(path + ".new", QFileInfo(path).permissions()));
        QCOMPARE(std::rename(QFile::encodeName(path + ".new").constData(),
                             QFile::encodeName(path).constData()),
                 0);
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

    // The window starts with the keyboard on its first button, also before any window
    // manager activates it.
    void windowStartsFocusedOnItsFirstControl()
    {
        QScopedPointer<RoundedWidget> frame(ToYconWindow::createFrame());
        frame->show();
        QCOMPARE(frame->focusWidget(),
                 static_cast<QWidget *>(frame->findChild<QPushButton *>("pushButton_choose")));
    }

    // "Choose image..." asks where the icon goes before writing it; a cancelled question
    // writes nothing, not even beside the picture.
    void choosingAnImageAsksWhereToWrite()
    {
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::green);
        const QString png = dir.path() + "/c.png";
        QVERIFY(image.save(png));
        ToYconWindow window;
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(png);
        VeskDialogSeam::pushAnswer(QString());
        buttonWithText(&window, "选择图片...")->click();
        QCOMPARE(VeskDialogSeam::count("getSaveFileName"), 1);
        QVERIFY(!QFileInfo::exists(dir.path() + "/c.ico"));
        VeskDialogSeam::pushAnswer(png);
        VeskDialogSeam::pushAnswer(dir.path() + "/elsewhere");
        buttonWithText(&window, "选择图片...")->click();
        QVERIFY(!QFileInfo::exists(dir.path() + "/c.ico"));
        QCOMPARE(QImageReader(dir.path() + "/elsewhere.ico").imageCount(), 7);
    }

    // Every control has a name, and every text reads at 4.5:1 in a dark theme, before and
    // after a conversion coloured the status line.
    void windowIsNamedAndReadableInTheDark_data() { TestSupport::addLanguageRows(); }
    void windowIsNamedAndReadableInTheDark()
    {
        QFETCH(QString, lang);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        TestSupport::DarkFusion dark;
        QScopedPointer<RoundedWidget> frame(ToYconWindow::createFrame());
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        QStringList problems = TestSupport::readingProblems(frame.data());
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir.path() + "/d.png"));
        auto *window = qobject_cast<ToYconWindow *>(frame->content());
        QVERIFY(window->convertFile(dir.path() + "/d.png"));
        problems << TestSupport::lowContrastTexts(frame.data());
        QVERIFY(!window->convertFile(dir.path() + "/missing.png"));
        problems << TestSupport::lowContrastTexts(frame.data());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The status line below the picture wraps where it must and keeps the room its lines
    // need, also with a large font: it never runs into the picture, and the buttons stay
    // below it.
    void statusLineKeepsItsRoom_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<qreal>("fontScale");
        for (const char *lang : {"zh", "en"}) {
            QTest::addRow("%s, usual font", lang) << lang << 1.0;
            QTest::addRow("%s, large font", lang) << lang << 1.6;
        }
    }
    void statusLineKeepsItsRoom()
    {
        QFETCH(QString, lang);
        QFETCH(qreal, fontScale);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        const QFont usual = QApplication::font();
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() * fontScale);
        QApplication::setFont(font);
        const auto restore = qScopeGuard([usual] { QApplication::setFont(usual); });
        QScopedPointer<RoundedWidget> frame(ToYconWindow::createFrame());
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        auto *status = frame->findChild<QLabel *>(QStringLiteral("label_status"));
        auto *preview = frame->findChild<QLabel *>(QStringLiteral("label_preview"));
        auto *choose = frame->findChild<QPushButton *>(QStringLiteral("pushButton_choose"));
        QVERIFY(status && preview && choose);
        const auto fits = [&] {
            const QRect s(status->mapTo(frame.data(), QPoint()), status->size());
            const QRect p(preview->mapTo(frame.data(), QPoint()), preview->size());
            const QRect c(choose->mapTo(frame.data(), QPoint()), choose->size());
            return status->height() >= status->heightForWidth(status->width()) &&
                   !s.intersects(p) && !s.intersects(c);
        };
        QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("%1 high, needs %2 at %3 wide")
                                            .arg(status->height())
                                            .arg(status->heightForWidth(status->width()))
                                            .arg(status->width())));
        // A longer text (a failure naming a long path) gets its room as well.
        auto *window = qobject_cast<ToYconWindow *>(frame->content());
        QVERIFY(!window->convertFile(QStringLiteral("/no/such/folder/with/a/rather/long/name/"
                                                    "and/more/of/it/picture.png")));
        QVERIFY(status->text().contains(QLatin1String("picture")));
        QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("%1 high, needs %2 at %3 wide")
                                            .arg(status->height())
                                            .arg(status->heightForWidth(status->width()))
                                            .arg(status->width())));
    }

    // Tab visits the window's controls in the order they are read on screen.
    void tabFollowsTheScreen_data() { TestSupport::addLanguageRows(); }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, lang);
        const TestSupport::LanguageFor language(lang);
        QVERIFY(language.ok());
        QScopedPointer<RoundedWidget> frame(ToYconWindow::createFrame());
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.data()));
        QStringList problems = TestSupport::keyboardProblems(frame.data());
        // "Save as" joins once an icon was made.
        QTemporaryDir dir;
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir.path() + "/t.png"));
        QVERIFY(qobject_cast<ToYconWindow *>(frame->content())->convertFile(dir.path() + "/t.png"));
        QVERIFY(TestSupport::tabChain(frame.data()).size() >= 2);
        problems << TestSupport::keyboardProblems(frame.data());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(TstToYcon)
#include "tst_toycon.moc"
