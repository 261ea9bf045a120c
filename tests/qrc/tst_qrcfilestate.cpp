// Reading the collection file without the editor: which files the tab may use and edit, and
// what it says about the others.
#include "qrcfilestate.h"
#include "testfiles.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QrcFileState::State)

class TstQrcFileState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void read_data()
    {
        QTest::addColumn<QString>("kind"); // "file", "folder" or "none"
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QrcFileState::State>("state");
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<QString>("detail");
        const QByteArray two = "<RCC><qresource prefix=\"/a\"><file>x.png</file></qresource>"
                               "<qresource prefix=\"/b\"/></RCC>";
        QTest::newRow("collection")
            << "file" << two << QrcFileState::Ok << QStringList{"/a", "/b"} << QString();
        QTest::newRow("empty file is a new collection")
            << "file" << QByteArray() << QrcFileState::Ok << QStringList() << QString();
        QTest::newRow("blank lines only")
            << "file" << QByteArray(" \r\n\t\n") << QrcFileState::Ok << QStringList() << QString();
        QTest::newRow("collection without sections")
            << "file" << QByteArray("<!DOCTYPE RCC><RCC version=\"1.0\"/>") << QrcFileState::Ok
            << QStringList() << QString();
        QTest::newRow("other text") << "file" << QByteArray("TEMPLATE = app\n")
                                    << QrcFileState::Unrecognised << QStringList() << QString();
        QTest::newRow("binary with a NUL")
            << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
            << QrcFileState::Unrecognised << QStringList() << QString();
        QTest::newRow("folder in its place") << "folder" << QByteArray() << QrcFileState::Unreadable
                                             << QStringList() << QString::fromUtf8("不是文件");
        // Read in part: shown as far as read, never written.
        QTest::newRow("one line without the end")
            << "file" << QByteArray("<RCC><qresource prefix=\"/a\"><file>x.png</file></qresource>")
            << QrcFileState::Damaged << QStringList() << QString("1");
        QTest::newRow("entry the line rules cannot place")
            << "file"
            << QByteArray("<RCC>\n<qresource prefix=\"/a\">\n<file>x.png</file>\n"
                          "</qresource> <qresource prefix=\"/b\"><file>y.png</file>\n</RCC")
            << QrcFileState::Damaged << QStringList{"/a"} << QString("4");
        QTest::newRow("damaged but every entry read")
            << "file"
            << QByteArray("<RCC>\n<qresource prefix=\"/a\">\n<file>x&.png</file>\n"
                          "</qresource>\n")
            << QrcFileState::Ok << QStringList{"/a"} << QString();
        QTest::newRow("conflict markers")
            << "file"
            << QByteArray("<RCC>\n<<<<<<< HEAD\n<qresource prefix=\"/a\">\n=======\n"
                          "<qresource prefix=\"/b\">\n>>>>>>> theirs\n</qresource>\n</RCC>\n")
            << QrcFileState::Conflicted << QStringList{"/a", "/b"} << QString("2, 4, 6");
        QTest::newRow("nothing there")
            << "none" << QByteArray() << QrcFileState::Missing << QStringList() << QString();
    }

    void read()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QrcFileState::State, state);
        QFETCH(QStringList, prefixes);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = dir.filePath("res.qrc");
        if (kind == "file")
            QVERIFY(TestSupport::writeFile(path, content));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        const QrcFileState::Reading r = QrcFileState::read(path);
        QCOMPARE(r.state, state);
        QStringList got;
        for (const QrcPrefixEntry &p : r.document.prefixes)
            got << p.prefix;
        QCOMPARE(got, prefixes);
        QCOMPARE(r.detail, detail);
        // Reading never changes the file.
        if (kind == "file")
            QCOMPARE(TestSupport::readFile(path), content);

        const QString text = QrcFileState::text(r.state, path, r.detail);
        QCOMPARE(text.isEmpty(), state == QrcFileState::Ok);
        if (state != QrcFileState::Ok)
            QVERIFY2(text.contains(
                         QDir::toNativeSeparators(path) +
                         (state == QrcFileState::Unreadable ? "（" + detail + "）" : QString())),
                     qPrintable(text));
    }
};

QTEST_MAIN(TstQrcFileState)
#include "tst_qrcfilestate.moc"
