#include "fileeditcommand.h"
#include "filestamp.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using TestSupport::readFile;
using TestSupport::writeFile;

class TstFileEditCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void undoRedoRestoresBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app.qrc");
        const QByteArray before("<RCC>\r\n  <qresource>\r\n  </qresource>\r\n</RCC>\r\n");
        const QByteArray after("<RCC>\r\n  <qresource>\r\n    <file>a.png</file>\r\n"
                               "  </qresource>\r\n</RCC>\r\n");
        QVERIFY(writeFile(path, after));
        QUndoStack stack;
        int reads = 0;
        auto *cmd = new FileEditCommand("add");
        cmd->addChange(path, before, after);
        cmd->setAfterApply([&reads] { ++reads; });
        stack.push(cmd);
        QCOMPARE(readFile(path), after);
        QCOMPARE(reads, 0);

        QString why;
        QVERIFY(FileEditCommand::undoOn(&stack, &why));
        QCOMPARE(readFile(path), before);
        QVERIFY(FileEditCommand::redoOn(&stack, &why));
        QCOMPARE(readFile(path), after);
        QCOMPARE(reads, 2);
    }

    // A command that writes its file twice is one step: undo goes to before the first write,
    // redo to after the last.
    void laterWriteEndsTheStep()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app.qrc");
        QVERIFY(writeFile(path, "three"));
        QUndoStack stack;
        auto *cmd = new FileEditCommand("two writes");
        cmd->addChange(path, QByteArray("one"), QByteArray("two"));
        QVERIFY(cmd->setAfter(path, FileEditCommand::Content{true, "three"}));
        QVERIFY(!cmd->setAfter(dir.filePath("other"), FileEditCommand::Content{}));
        stack.push(cmd);
        QString why;
        QVERIFY(FileEditCommand::undoOn(&stack, &why));
        QCOMPARE(readFile(path), QByteArray("one"));
        QVERIFY(FileEditCommand::redoOn(&stack, &why));
        QCOMPARE(readFile(path), QByteArray("three"));
    }

    // A change made in another editor after the step is never written over: the step refuses
    // and the stack stays where it was.
    void refusesWhenChangedElsewhere_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("undo") << true;
        QTest::newRow("redo") << false;
    }
    void refusesWhenChangedElsewhere()
    {
        QFETCH(bool, undo);
        QTemporaryDir dir;
        const QString path = dir.filePath("app.pro");
        QVERIFY(writeFile(path, "VERSION = 2\n"));
        QUndoStack stack;
        auto *cmd = new FileEditCommand("version");
        cmd->addChange(path, "VERSION = 1\n", "VERSION = 2\n");
        stack.push(cmd);
        if (!undo)
            QVERIFY(FileEditCommand::undoOn(&stack, nullptr));
        QVERIFY(writeFile(path, "VERSION = 3\n"));
        const int index = stack.index();
        QString why;
        QVERIFY(!(undo ? FileEditCommand::undoOn(&stack, &why)
                       : FileEditCommand::redoOn(&stack, &why)));
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QCOMPARE(readFile(path), QByteArray("VERSION = 3\n"));
        QCOMPARE(stack.index(), index);
    }

    // A rename on disk together with the collection that names the file; undo puts both back,
    // and a created file is removed again.
    void renameAndCreation()
    {
        QTemporaryDir dir;
        const QString qrc = dir.filePath("app.qrc");
        const QString oldName = dir.filePath("a.png");
        const QString newName = dir.filePath("b.png");
        const QString created = dir.filePath("app.pri");
        QVERIFY(writeFile(newName, "PNG"));
        QVERIFY(writeFile(qrc, "<file>b.png</file>\n"));
        QVERIFY(writeFile(created, "SOURCES +=\n"));
        QUndoStack stack;
        auto *cmd = new FileEditCommand("rename");
        cmd->addRename(oldName, newName);
        cmd->addChange(qrc, "<file>a.png</file>\n", "<file>b.png</file>\n");
        cmd->addChange(created, FileEditCommand::Content{},
                       FileEditCommand::Content{true, "SOURCES +=\n"});
        stack.push(cmd);
        QString why;
        QVERIFY2(FileEditCommand::undoOn(&stack, &why), qPrintable(why));
        QCOMPARE(readFile(oldName), QByteArray("PNG"));
        QVERIFY(!QFile::exists(newName));
        QVERIFY(!QFile::exists(created));
        QCOMPARE(readFile(qrc), QByteArray("<file>a.png</file>\n"));
        QVERIFY2(FileEditCommand::redoOn(&stack, &why), qPrintable(why));
        QVERIFY(QFile::exists(newName));
        QVERIFY(!QFile::exists(oldName));
        QCOMPARE(readFile(created), QByteArray("SOURCES +=\n"));
    }

    // A write that fails part-way leaves every file of the step as it was.
    void failedWriteLeavesOneState()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.pro");
        const QString b = dir.filePath("blocked/b.pri"); // "blocked" becomes a regular file
        QVERIFY(writeFile(dir.filePath("blocked"), "x"));
        QVERIFY(writeFile(a, "A3"));
        QUndoStack stack;
        auto *cmd = new FileEditCommand("two files");
        cmd->addChange(a, "A2", "A3");
        // Its old content cannot be written back: its folder is a regular file now.
        cmd->addChange(b, FileEditCommand::Content{true, "B"}, FileEditCommand::Content{});
        stack.push(cmd);
        QString why;
        QVERIFY(!FileEditCommand::undoOn(&stack, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(readFile(a), QByteArray("A3"));
        QCOMPARE(stack.index(), 1);
    }

    void stampSeesReplacement()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f");
        QVERIFY(writeFile(path, "same"));
        const FileStamp first = FileStamp::of(path);
        QVERIFY(first.exists);
        QCOMPARE(FileStamp::of(path), first);
        // Same size, written beside and renamed over, as other editors save.
        QVERIFY(writeFile(path + ".new", "SAME"));
        QVERIFY(::rename(QFile::encodeName(path + ".new").constData(),
                         QFile::encodeName(path).constData()) == 0);
        QVERIFY(FileStamp::of(path) != first);
        QVERIFY(!FileStamp::of(dir.filePath("none")).exists);
    }
};

QTEST_GUILESS_MAIN(TstFileEditCommand)
#include "tst_fileeditcommand.moc"
