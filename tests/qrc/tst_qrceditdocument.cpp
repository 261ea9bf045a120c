// The document of a collection tab without its widgets: saves over the lines read, one undo
// step per edit, never over a file changed elsewhere.
#include "qrceditdocument.h"
#include "qrcfile.h"
#include "testfiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace TestSupport;

namespace
{
const QByteArray kQt = "<!DOCTYPE RCC><RCC version=\"1.0\">\n"
                       "<qresource>\n"
                       "    <file>images/copy.png</file>\n"
                       "    <file>images/cut.png</file>\n"
                       "</qresource>\n"
                       "</RCC>\n";
} // namespace

class TstQrcEditDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void saveIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("remove") << "remove"
                                << QByteArray(kQt).replace("    <file>images/cut.png</file>\n", "");
        QTest::newRow("add") << "add"
                             << QByteArray(kQt).replace(
                                    "</qresource>",
                                    "    <file>images/new.png</file>\n</qresource>");
        QTest::newRow("two saves, one step")
            << "twice"
            << QByteArray(kQt)
                   .replace("    <file>images/cut.png</file>\n", "")
                   .replace("</qresource>", "    <file>images/new.png</file>\n</qresource>");
    }

    void saveIsOneUndoStep()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, expected);
        const QString qrc = path("one.qrc");
        QVERIFY(writeFile(qrc, kQt));
        QrcEditDocument doc;
        int stepped = 0;
        connect(&doc, &QrcEditDocument::steppedSig, this, [&stepped] { ++stepped; });
        doc.read(qrc);
        QrcDocument edited = doc.file().document();
        QrcFileEntry added;
        added.path = "images/new.png";
        if (op == "remove") {
            edited.prefixes[0].files.removeLast();
            QCOMPARE(doc.save(edited), QrcEditDocument::Saved);
        } else if (op == "add") {
            edited.prefixes[0].files.append(added);
            QCOMPARE(doc.save(edited), QrcEditDocument::Saved);
        } else {
            doc.asOneStep([&] {
                edited.prefixes[0].files.removeLast();
                QCOMPARE(doc.save(edited), QrcEditDocument::Saved);
                edited = doc.file().document(); // the lines of what was just written
                edited.prefixes[0].files.append(added);
                QCOMPARE(doc.save(edited), QrcEditDocument::Saved);
            });
        }
        QCOMPARE(readFile(qrc), expected);
        QCOMPARE(doc.undoStack()->count(), 1);
        QString why;
        QVERIFY(doc.undo(&why));
        QCOMPARE(readFile(qrc), kQt);
        QVERIFY(doc.redo(&why));
        QCOMPARE(readFile(qrc), expected);
        QCOMPARE(stepped, 2);
    }

    void unchangedWritesNothing()
    {
        const QString qrc = path("same.qrc");
        QVERIFY(writeFile(qrc, kQt));
        QrcEditDocument doc;
        doc.read(qrc);
        const FileStamp before = doc.file().stamp();
        QCOMPARE(doc.save(doc.file().document()), QrcEditDocument::Unchanged);
        QCOMPARE(FileStamp::of(qrc), before);
        QCOMPARE(doc.undoStack()->count(), 0);
    }

    void changedElsewhereIsNotWrittenOver()
    {
        const QString qrc = path("other.qrc");
        QVERIFY(writeFile(qrc, kQt));
        QrcEditDocument doc;
        doc.read(qrc);
        QVERIFY(!doc.changedOnDisk());
        const QByteArray outside = kQt + "<!-- elsewhere -->\n";
        QVERIFY(writeFile(qrc, outside));
        QVERIFY(doc.changedOnDisk());
        QrcDocument edited = doc.file().document();
        edited.prefixes.clear();
        QCOMPARE(doc.save(edited), QrcEditDocument::ChangedElsewhere);
        QCOMPARE(readFile(qrc), outside);
        QCOMPARE(doc.undoStack()->count(), 0);
    }

    void renamesGoWithTheStep()
    {
        const QString qrc = path("ren.qrc");
        QVERIFY(writeFile(qrc, kQt));
        QVERIFY(writeFile(path("images/cut.png"), "cut"));
        QrcEditDocument doc;
        doc.read(qrc);
        QVERIFY(QFile::rename(path("images/cut.png"), path("images/scissors.png")));
        doc.noteRename(path("images/cut.png"), path("images/scissors.png"));
        QrcDocument edited = doc.file().document();
        edited.prefixes[0].files[1].path = "images/scissors.png";
        QCOMPARE(doc.save(edited), QrcEditDocument::Saved);
        QString why;
        QVERIFY(doc.undo(&why));
        QCOMPARE(readFile(qrc), kQt);
        QCOMPARE(readFile(path("images/cut.png")), QByteArray("cut"));
        QVERIFY(!QFile::exists(path("images/scissors.png")));
        QVERIFY(doc.redo(&why));
        QVERIFY(readFile(qrc).contains("    <file>images/scissors.png</file>\n"));
        QVERIFY(QFile::exists(path("images/scissors.png")));

        // A rename whose collection was not written is a step of its own.
        QVERIFY(QFile::rename(path("images/scissors.png"), path("images/knife.png")));
        doc.noteRename(path("images/scissors.png"), path("images/knife.png"));
        QCOMPARE(doc.save(doc.file().document()), QrcEditDocument::Unchanged);
        QCOMPARE(doc.undoStack()->count(), 2);
        QVERIFY(doc.undo(&why));
        QVERIFY(QFile::exists(path("images/scissors.png")));
    }

    void newFileIsCreatedAndUndoneAway()
    {
        const QString qrc = path("new.qrc");
        QrcEditDocument doc;
        doc.read(qrc);
        QCOMPARE(doc.file().state(), QrcFileState::Missing);
        doc.startNew();
        QrcDocument fresh;
        fresh.prefixes.append(QrcPrefixEntry{"/", QString(), {}});
        QCOMPARE(doc.save(fresh), QrcEditDocument::Saved);
        QCOMPARE(readFile(qrc), QrcFile::write(fresh)); // a new file: the fixed layout
        QString why;
        QVERIFY(doc.undo(&why));
        QVERIFY(!QFile::exists(qrc));
    }

    void anotherFileStartsAnEmptyStack()
    {
        QVERIFY(writeFile(path("a.qrc"), kQt));
        QVERIFY(writeFile(path("b.qrc"), kQt));
        QrcEditDocument doc;
        doc.read(path("a.qrc"));
        QrcDocument edited = doc.file().document();
        edited.prefixes[0].files.removeLast();
        QCOMPARE(doc.save(edited), QrcEditDocument::Saved);
        doc.read(path("a.qrc")); // the same file again keeps its steps
        QCOMPARE(doc.undoStack()->count(), 1);
        doc.read(path("b.qrc"));
        QCOMPARE(doc.undoStack()->count(), 0);
    }
};

QTEST_GUILESS_MAIN(TstQrcEditDocument)
#include "tst_qrceditdocument.moc"
