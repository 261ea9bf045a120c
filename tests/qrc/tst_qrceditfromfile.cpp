// The collection tab and its file: every edit starts from what the file holds, changes only
// its lines, and can be undone byte for byte.
#include "qglobalpath.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"
#include "testfiles.h"
#include "testimages.h"
#include "testtreeentries.h"
#include "testwidgets.h"
#include "veskdialogseam.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace
{

// Qt's example layout: declaration, DOCTYPE, comments, two spaces, LF.
const QByteArray kQt = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE RCC>\n"
                       "<RCC version=\"1.0\">\n"
                       "  <!-- images -->\n"
                       "  <qresource prefix=\"/\">\n"
                       "    <file>resource/image/app.png</file>\n"
                       "    <file alias=\"style\">resource/qss/style.qss</file>\n"
                       "  </qresource>\n"
                       "  <qresource prefix=\"/image\" lang=\"zh\">\n"
                       "    <file alias=\"logo\">resource/image/logo.png</file>\n"
                       "  </qresource>\n"
                       "</RCC>\n";

QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

} // namespace

class TstQrcEditFromFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_qrc;
    QTemporaryDir m_other;
    QString m_outside;

    QString file(const QString &rel) const { return m_root + "/" + rel; }
    template <typename T> static T *child(QWidget *w, const char *name)
    {
        return namedChild<T>(w, name);
    }
    static TreeEntry prefixAt(QRCMainWidget *w, int i)
    {
        return TreeOf(w->tree())->topLevelItem(i);
    }
    static void select(QRCMainWidget *w, const TreeEntry &item)
    {
        TreeOf(w->tree())->setCurrentItem(item);
        emit w->tree()->clicked(w->tree()->currentIndex());
    }
    static void trigger(QRCMainWidget *w, const char *name) { child<QAction>(w, name)->trigger(); }
    static QString log(QRCMainWidget *w)
    {
        return child<QTextBrowser>(w, "textBrowser_info")->toPlainText();
    }
    std::unique_ptr<QRCMainWidget> open()
    {
        auto w = std::make_unique<QRCMainWidget>();
        w->resize(1200, 800);
        w->loadFile(m_qrc);
        return w;
    }
    // Applies the edit named in a table row to the tab, answering its dialogs.
    void edit(QRCMainWidget *w, const QString &op)
    {
        if (op == "removeFile") {
            select(w, prefixAt(w, 0)->child(1));
            trigger(w, "action_removeFile");
        } else if (op == "addPrefix") {
            VeskDialogSeam::pushAnswer(QString("/new"));
            trigger(w, "action_addPrefix");
        } else if (op == "deletePrefix") {
            select(w, prefixAt(w, 1));
            VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
            trigger(w, "action_delPrefix");
        } else if (op == "alias") {
            select(w, prefixAt(w, 0)->child(0));
            VeskDialogSeam::pushAnswer(QString("appIcon"));
            trigger(w, "action_setAlias");
        } else if (op == "aliasField") {
            select(w, prefixAt(w, 0)->child(0));
            auto *edit = child<QLineEdit>(w, "lineEdit_alias");
            edit->setText("fromField");
            edit->setModified(true);
            emit edit->editingFinished();
        } else if (op == "language") {
            select(w, prefixAt(w, 1));
            VeskDialogSeam::pushAnswer(QString("fr"));
            trigger(w, "action_setLang");
        } else if (op == "languageOfAll") {
            VeskDialogSeam::pushAnswer(QString("de"));
            trigger(w, "action_oneKeySetLang");
        } else if (op == "prefix") {
            select(w, prefixAt(w, 1));
            VeskDialogSeam::pushAnswer(QString("pictures"));
            trigger(w, "action_rename");
        } else if (op == "fileNameAliases") {
            select(w, prefixAt(w, 0));
            trigger(w, "action_oneKeySetAlias");
        } else if (op == "clearAliases") {
            select(w, prefixAt(w, 0));
            trigger(w, "action_oneKeyUnAlias");
        } else if (op == "clearFiles") {
            select(w, prefixAt(w, 0));
            trigger(w, "action_onlyClearFiles");
        } else if (op == "drag") {
            auto *tree = qobject_cast<QrcTreeView *>(w->tree());
            QVERIFY(tree->moveEntries({prefixAt(w, 0)->child(0).index()},
                                      prefixAt(w, 1)->child(0).index(), QrcTreeView::MoveBelow));
        } else if (op == "moveToPrefix") {
            select(w, prefixAt(w, 0)->child(0));
            trigger(w, "action_moveToPrefix");
        } else if (op == "clearMissing") {
            trigger(w, "action_delUnExist");
        } else if (op == "rename") {
            select(w, prefixAt(w, 1)->child(0));
            VeskDialogSeam::pushAnswer(QString("brand"));
            trigger(w, "action_rename");
        } else if (op == "deleteFile") {
            select(w, prefixAt(w, 0)->child(0));
            VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
            trigger(w, "action_delFile");
        } else if (op == "addOutsideFile") {
            // Copied into the collection's folder, then added.
            select(w, prefixAt(w, 1));
            VeskDialogSeam::pushAnswer(QStringList{m_outside});
            VeskDialogSeam::pushAnswer(file("resource/image/far.png"));
            trigger(w, "action_addFile");
        } else if (op == "addInsideFiles") {
            select(w, prefixAt(w, 0));
            VeskDialogSeam::pushAnswer(
                QStringList{file("resource/image/new.png"), file("resource/image/logo.png")});
            trigger(w, "action_addFile");
        } else {
            QFAIL(qPrintable("unknown edit " + op));
        }
    }
    // Names and bytes of every file under the collection's folder.
    QMap<QString, QByteArray> tree() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(m_root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(m_root).relativeFilePath(path), readFile(path));
        }
        return files;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(QGlobalPath::ConfigFile("qrc.ini"));
    }

    void init()
    {
        VeskDialogSeam::clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_root = m_dir->path();
        m_qrc = file("app.qrc");
        QVERIFY(writePng(file("resource/image/app.png"), 64, 32));
        QVERIFY(writePng(file("resource/image/logo.png"), 16, 16));
        QVERIFY(writeFile(file("resource/qss/style.qss"), "QWidget{}"));
        QVERIFY(writeFile(m_qrc, kQt));
        QVERIFY(writePng(file("resource/image/new.png"), 8, 8)); // not in the collection
        m_outside = m_other.filePath("far.png");
        QVERIFY(writePng(m_outside, 4, 4));
    }

    void editChangesOnlyItsLines_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("remove")
            << "removeFile"
            << replaced(kQt, "    <file alias=\"style\">resource/qss/style.qss</file>\n", "");
        QTest::newRow("add prefix")
            << "addPrefix"
            << replaced(kQt, "</RCC>\n", "  <qresource prefix=\"/new\">\n  </qresource>\n</RCC>\n");
        QTest::newRow("delete prefix")
            << "deletePrefix"
            << replaced(kQt,
                        "  <qresource prefix=\"/image\" lang=\"zh\">\n"
                        "    <file alias=\"logo\">resource/image/logo.png</file>\n"
                        "  </qresource>\n",
                        "");
        QTest::newRow("alias") << "alias"
                               << replaced(kQt, "<file>resource/image/app.png",
                                           "<file alias=\"appIcon\">resource/image/app.png");
        QTest::newRow("alias field")
            << "aliasField"
            << replaced(kQt, "<file>resource/image/app.png",
                        "<file alias=\"fromField\">resource/image/app.png");
        QTest::newRow("language") << "language"
                                  << replaced(kQt, "<qresource prefix=\"/image\" lang=\"zh\">",
                                              "<qresource lang=\"fr\" prefix=\"/image\">");
        QTest::newRow("drag") << "drag"
                              << replaced(
                                     replaced(kQt, "    <file>resource/image/app.png</file>\n", ""),
                                     "    <file alias=\"logo\">resource/image/logo.png</file>\n",
                                     "    <file alias=\"logo\">resource/image/logo.png</file>\n"
                                     "    <file>resource/image/app.png</file>\n");
    }

    void editChangesOnlyItsLines()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, expected);
        auto w = open();
        edit(w.get(), op);
        QCOMPARE(readFile(m_qrc), expected);
    }

    void undoGivesBackTheBytes_data()
    {
        QTest::addColumn<QString>("op");
        for (const char *op : {"removeFile", "addPrefix", "deletePrefix", "alias", "aliasField",
                               "language", "languageOfAll", "prefix", "fileNameAliases",
                               "clearAliases", "clearFiles", "drag", "moveToPrefix", "clearMissing",
                               "rename", "deleteFile", "addOutsideFile", "addInsideFiles"})
            QTest::newRow(op) << QString(op);
    }

    void undoGivesBackTheBytes()
    {
        QFETCH(QString, op);
        if (op == "clearMissing")
            QVERIFY(writeFile(m_qrc, replaced(kQt, "  </qresource>\n  <qresource",
                                              "    <file>gone.png</file>\n  </qresource>\n"
                                              "  <qresource")));
        const QByteArray original = readFile(m_qrc);
        const auto filesBefore = tree();
        auto w = open();
        QCOMPARE(w->undoStack()->count(), 0);
        edit(w.get(), op);
        const QByteArray edited = readFile(m_qrc);
        const auto filesEdited = tree();
        QVERIFY2(filesEdited != filesBefore, "the edit changed nothing");
        QCOMPARE(w->undoStack()->count(), 1); // one edit, one step

        QVERIFY(w->undo());
        QCOMPARE(readFile(m_qrc), original);
        QCOMPARE(tree(), filesBefore);                    // renamed and deleted files are back too
        QCOMPARE(QrcFile::read(original), w->document()); // and the tab shows it
        QVERIFY(w->redo());
        QCOMPARE(readFile(m_qrc), edited);
        QCOMPARE(tree(), filesEdited);
        QVERIFY(w->undo());
        QCOMPARE(tree(), filesBefore);
        QVERIFY(!w->undo()); // nothing left
        QCOMPARE(VeskDialogSeam::count("information"), 0);
    }

    static QPushButton *undoButton(QWidget *w)
    {
        return w->findChild<QPushButton *>(QStringLiteral("pushButton_undo"));
    }

    // "删除文件" whose save is refused (the collection became read-only) keeps the file on
    // disk: the collection still names it.
    void deleteFileKeepsTheFileWhenTheSaveFails()
    {
        auto w = open();
        const QByteArray before = readFile(m_qrc);
        const QString target = file("resource/image/app.png");
        const QByteArray picture = readFile(target);
        QVERIFY(!picture.isEmpty());
        QVERIFY(QFile::setPermissions(m_qrc, QFile::ReadOwner | QFile::ReadGroup));
        edit(w.get(), "deleteFile");
        QVERIFY(QFile::setPermissions(m_qrc, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(m_qrc), before);
        QCOMPARE(readFile(target), picture);
        QVERIFY(!w->undoStack()->canUndo());
    }

    // The tree's keys: Delete takes out a file entry (its line, file kept) or, after the same
    // question as the menu, a prefix; F2 renames; Shift+F10 and the Menu key open the entry's
    // menu beside it, which shows those keys.
    void treeKeys()
    {
        auto w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QTreeView *tree = w->tree();
        const QByteArray before = readFile(m_qrc);
        select(w.get(), prefixAt(w.get(), 0)->child(1));
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(readFile(m_qrc),
                 replaced(before, "    <file alias=\"style\">resource/qss/style.qss</file>\n", ""));
        QVERIFY(QFile::exists(file("resource/qss/style.qss")));

        select(w.get(), prefixAt(w.get(), 1));
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(VeskDialogSeam::last().title, QString("删除前缀"));
        QCOMPARE(TreeOf(tree)->topLevelItemCount(), 2);

        select(w.get(), prefixAt(w.get(), 1)->child(0));
        VeskDialogSeam::pushAnswer(QString("brand"));
        QTest::keyClick(tree, Qt::Key_F2);
        QCOMPARE(VeskDialogSeam::last().title, QString("重命名"));
        QVERIFY(QFile::exists(file("resource/image/brand.png")));

        for (int how = 0; how < 2; ++how) {
            QStringList shown;
            QTimer::singleShot(0, this, [&] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    for (QAction *a : menu->actions())
                        shown << a->text() + "\t" + a->shortcut().toString();
                    menu->close();
                }
            });
            select(w.get(), prefixAt(w.get(), 0)->child(0));
            if (how == 0) {
                QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                      tree->viewport()->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(tree->viewport(), &key);
            }
            QVERIFY2(shown.contains("移除文件\tDel") && shown.contains("重命名\tF2"),
                     qPrintable(shown.join(", ")));
        }
    }

    void undoKeysAndMenu()
    {
        auto w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        auto *undo = child<QAction>(w.get(), "action_undo");
        auto *redo = child<QAction>(w.get(), "action_redo");
        QCOMPARE(undo->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
        QCOMPARE(redo->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));
        QVERIFY(redo->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
        // The window's while the tab is on top, so the tab bar's focus does not lose them.
        QCOMPARE(undo->shortcutContext(), Qt::WindowShortcut);
        QCOMPARE(undoButton(w.get())->toolTip(), QStringLiteral("撤销（Ctrl+Z）"));
        QVERIFY(w->actions().contains(undo));
        QVERIFY(!undo->isEnabled());
        edit(w.get(), "removeFile");
        QVERIFY(undo->isEnabled());
        auto *undoButton = child<QPushButton>(w.get(), "pushButton_undo");
        auto *redoButton = child<QPushButton>(w.get(), "pushButton_redo");
        QCOMPARE(undoButton->text(), QString("撤销"));
        QVERIFY(undoButton->isEnabled());
        QVERIFY(!redoButton->isEnabled());
        w->tree()->setFocus();
        QTRY_VERIFY(w->tree()->hasFocus());
        QTest::keySequence(w->tree(), QKeySequence("Ctrl+Z"));
        QCOMPARE(readFile(m_qrc), kQt);
        QVERIFY(redo->isEnabled());
        QTest::keySequence(w->tree(), QKeySequence("Ctrl+Shift+Z"));
        QVERIFY(!readFile(m_qrc).contains("style.qss"));
        undo->trigger(); // the context menu's entry
        QCOMPARE(readFile(m_qrc), kQt);
        QVERIFY(redoButton->isEnabled());
        redoButton->click();
        QVERIFY(!readFile(m_qrc).contains("style.qss"));
        undoButton->click();
        QCOMPARE(readFile(m_qrc), kQt);
    }

    void undoRefusesAFileChangedElsewhere()
    {
        auto w = open();
        edit(w.get(), "removeFile");
        const QByteArray other = readFile(m_qrc) + "<!-- another editor -->\n";
        QVERIFY(writeFile(m_qrc, other));
        QVERIFY(!w->undo());
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QVERIFY2(VeskDialogSeam::last().text.startsWith("无法撤销：" + m_qrc),
                 qPrintable(VeskDialogSeam::last().text));
        QCOMPARE(readFile(m_qrc), other);
        QCOMPARE(w->undoStack()->index(), 1); // still there to try again
    }

    // Another editor adds an entry; the tab's next edit keeps it.
    void editStartsFromTheFile_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("waitForFollow"); // let the monitor notice first
        for (const char *op : {"addPrefix", "removeFile", "alias", "aliasField", "language",
                               "languageOfAll", "prefix", "drag", "moveToPrefix", "rename",
                               "deleteFile", "addInsideFiles", "addOutsideFile"}) {
            QTest::newRow(qPrintable(QString(op) + " at once")) << QString(op) << false;
            QTest::newRow(qPrintable(QString(op) + " after follow")) << QString(op) << true;
        }
    }

    void editStartsFromTheFile()
    {
        QFETCH(QString, op);
        QFETCH(bool, waitForFollow);
        QVERIFY(writeFile(file("resource/image/extra.png"), "png"));
        auto w = open();
        // Selected before the change, found again after it.
        const QByteArray outside =
            replaced(kQt, "  </qresource>\n  <qresource",
                     "    <file>resource/image/extra.png</file>\n  </qresource>\n  <qresource");
        QVERIFY(writeFile(m_qrc, outside));
        if (waitForFollow)
            QTRY_COMPARE(prefixAt(w.get(), 0)->childCount(), 3);
        edit(w.get(), op);
        const QByteArray saved = readFile(m_qrc);
        QVERIFY2(saved.contains("    <file>resource/image/extra.png</file>\n"), saved.constData());
        QVERIFY2(saved != outside, "the tab's edit was not written");
        QVERIFY(log(w.get()).contains("qrc文件已在别处修改，已重新载入：" + m_qrc));
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        // Undo goes back to what the other editor wrote, not to the tab's older reading.
        QVERIFY(w->undo());
        QCOMPARE(readFile(m_qrc), outside);
    }

    void typedValueSurvivesAFollowedChange()
    {
        auto w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        select(w.get(), prefixAt(w.get(), 0)->child(0));
        auto *edit = child<QLineEdit>(w.get(), "lineEdit_alias");
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, "typed");
        const QByteArray outside = kQt + "<!-- elsewhere -->\n";
        QVERIFY(writeFile(m_qrc, outside));
        QTRY_VERIFY(log(w.get()).contains("qrc文件已在别处修改，已重新载入：" + m_qrc));
        QCOMPARE(edit->text(), QString("typed"));
        emit edit->editingFinished();
        QCOMPARE(readFile(m_qrc), replaced(outside, "<file>resource/image/app.png",
                                           "<file alias=\"typed\">resource/image/app.png"));
    }

    void editOfAnEntryGoneElsewhereIsRefused()
    {
        auto w = open();
        select(w.get(), prefixAt(w.get(), 0)->child(1));
        const QByteArray outside =
            replaced(kQt, "    <file alias=\"style\">resource/qss/style.qss</file>\n", "");
        QVERIFY(writeFile(m_qrc, outside));
        VeskDialogSeam::pushAnswer(QString("x"));
        trigger(w.get(), "action_setAlias");
        QCOMPARE(VeskDialogSeam::last().text,
                 QString("qrc文件已在别处修改，所选条目已不存在，未做修改。"));
        QCOMPARE(readFile(m_qrc), outside);
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 1);
        QCOMPARE(w->undoStack()->count(), 0);
    }

    void saveNeverWritesAnOlderDocument()
    {
        // An edit of the tree made without reading first (as a drop does) is not saved over
        // a file changed meanwhile; the tab reads the file instead.
        auto w = open();
        const QByteArray outside = kQt + "<!-- another editor -->\n";
        QVERIFY(writeFile(m_qrc, outside));
        QrcDocument edited = w->document();
        edited.prefixes.removeAt(1);
        QVERIFY(!w->saveQrc(edited));
        QVERIFY(VeskDialogSeam::last().text.startsWith(
            "qrc文件已在别处修改，此次修改未写入；已重新载入该文件："));
        QCOMPARE(readFile(m_qrc), outside);
        QTRY_COMPARE(w->model()->rowCount(), 2);
        QCOMPARE(w->undoStack()->count(), 0);
    }

    void conflictArrivingWhileOpenMakesTheTabReadOnly()
    {
        auto w = open();
        const QByteArray conflicted =
            replaced(kQt, "    <file>resource/image/app.png</file>\n",
                     "<<<<<<< HEAD\n    <file>resource/image/app.png</file>\n=======\n"
                     "    <file>resource/image/logo.png</file>\n>>>>>>> theirs\n");
        QVERIFY(writeFile(m_qrc, conflicted));
        QTRY_COMPARE(w->fileState(), QRCMainWidget::FileConflicted);
        QVERIFY(!child<QLabel>(w.get(), "label_fileState")->isHidden());
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 3); // both sides, as read
        select(w.get(), prefixAt(w.get(), 0)->child(0));
        trigger(w.get(), "action_removeFile");
        QVERIFY(
            VeskDialogSeam::last().text.startsWith("写入qrc文件失败。\nqrc文件含有合并冲突标记"));
        QCOMPARE(readFile(m_qrc), conflicted);
        QTRY_COMPARE(prefixAt(w.get(), 0)->childCount(), 3); // the file, not the refused edit
        QVERIFY(!w->undo()); // nothing of the tab's to undo, nothing written
        QCOMPARE(readFile(m_qrc), conflicted);
    }

    void partlyReadCollectionIsReadOnly_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("entries"); // shown
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("button");
        QTest::newRow("conflict markers")
            << QByteArray("<RCC>\n<qresource prefix=\"/\">\n<<<<<<< HEAD\n"
                          "<file>resource/image/app.png</file>\n=======\n"
                          "<file>resource/image/logo.png</file>\n>>>>>>> other\n"
                          "</qresource>\n</RCC>\n")
            << 2 << "qrc文件含有合并冲突标记（第 3, 5, 7 行）："
            << "qrc文件有合并冲突（只读）";
        QTest::newRow("one line without the end")
            << QByteArray("<RCC><qresource prefix=\"/\"><file>resource/image/app.png</file>"
                          "<file>resource/image/logo.png</file></qresource>")
            << 0 << "qrc文件已损坏，第 1 行的条目无法读取："
            << "qrc文件已损坏（只读）";
        QTest::newRow("entry on a prefix line")
            << QByteArray("<RCC>\n<qresource prefix=\"/\"><file>resource/image/app.png</file>\n"
                          "<file>resource/image/logo.png</file>\n</qresource>\n")
            << 1 << "qrc文件已损坏，第 2 行的条目无法读取："
            << "qrc文件已损坏（只读）";
    }

    void partlyReadCollectionIsReadOnly()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, entries);
        QFETCH(QString, banner);
        QFETCH(QString, button);
        QVERIFY(writeFile(m_qrc, data));
        QRCMainWidget w;
        child<QCheckBox>(&w, "checkBox_autoDelUnExist")->setChecked(true);
        w.loadFile(m_qrc);
        QCOMPARE(VeskDialogSeam::count(), 0); // a banner, not a dialog
        int shown = 0;
        for (int i = 0; i < w.model()->rowCount(); ++i)
            shown += prefixAt(&w, i)->childCount();
        QCOMPARE(shown, entries);
        auto *label = child<QLabel>(&w, "label_fileState");
        QVERIFY(!label->isHidden());
        QVERIFY2(label->text().startsWith(banner + m_qrc), qPrintable(label->text()));
        QCOMPARE(child<QPushButton>(&w, "pushButton_clearUnExist")->text(), button);
        QVERIFY(!child<QGroupBox>(&w, "groupBox_function")->isEnabled());
        QCOMPARE(w.tree()->dragDropMode(), QAbstractItemView::NoDragDrop);
        VeskDialogSeam::pushAnswer(QString("/x"));
        trigger(&w, "action_addPrefix");
        QVERIFY(VeskDialogSeam::last().text.startsWith("写入qrc文件失败。\n" + banner));
        QCoreApplication::processEvents();
        QCOMPARE(readFile(m_qrc), data);

        // Mended elsewhere: read again, and editable.
        QVERIFY(writeFile(m_qrc, kQt));
        QTRY_VERIFY(label->isHidden());
        QCOMPARE(w.fileState(), QRCMainWidget::FileOk);
        QCOMPARE(prefixAt(&w, 0)->childCount(), 2);
    }
};

QTEST_MAIN(TstQrcEditFromFile)
#include "tst_qrceditfromfile.moc"
