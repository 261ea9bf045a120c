#include "qrcfile.h"
#include "qrcfolderwatcher.h"
#include "qrcmainwidget.h"
#include "qrcsnippets.h"
#include "qrctreeview.h"
#include "qrcwatchercontrol.h"
#include "testfiles.h"
#include "testimages.h"
#include "testtreeentries.h"
#include "testwidgets.h"
#include "veskdialogseam.h"
#include "vesktoast.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

extern void initFendrelResources();

using namespace TestSupport;

namespace
{
// prefix -> entry paths ("path|alias" for an alias), in order.
using Layout = QList<QPair<QString, QStringList>>;
QByteArray qrcText(const Layout &layout)
{
    QrcDocument doc;
    for (const auto &p : layout) {
        QrcPrefixEntry prefix;
        const QStringList parts = p.first.split('|');
        prefix.prefix = parts.value(0);
        prefix.lang = parts.value(1);
        for (const QString &f : p.second) {
            QrcFileEntry entry;
            entry.path = f.section('|', 0, 0);
            entry.alias = f.section('|', 1);
            prefix.files << entry;
        }
        doc.prefixes << prefix;
    }
    return QrcFile::write(doc);
}
} // namespace

class TestQrcWatchWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Watcher and the not-added list
    void startsWithResourceFolder();
    void onePrefixWithoutFilesGetsNewFile();
    void onePrefixFilesElsewhereAddsNothing();
    void twoPrefixesBothGetIt();
    void chosenPrefixTarget();
    void languagePrefixGetsNothing();
    void newSubfolderWatched();
    void replacedFolderAutoAdded();
    void noWatcherWithoutFile();
    void addToPrefixFromList();
    void addFolderItemFromList();
    void addToPrefixWithoutPrefix();
    void renameEventSkipped();
    void renameOutsideWatchSkipsNothing();
    void switchOffKeepsList();
    void changeTouchesOnlyItsFolder();
    void changesWaitForOpenDialog();
    void burstEndsInFinalState();
    void burstListedWithoutAutoAdd();
    void refusedFoldersLogged();

    // Replace, copy, move
    void replaceKeepsEntry();
    void replaceKeepTwice();
    void copyFileToClipboard();
    void moveFileDropsAliasKeepsEmptyPrefix();
    void moveExistingPathNotDuplicated();
    void moveMissingFile();
    void movePrefixWithChoice();
    void moveNeedsAnotherPrefix();
    void moveToCaseTwinLosesNothing();
    void moveKeepsCompressAndThreshold();

    // Snippets
    void snippetButtons();
    void snippetsOnFileEntry_data();
    void snippetsOnFileEntry();
    void pathSnippetOnPrefixDoesNothing();

private:
    QString path(const QString &rel) const { return m_dir->path() + "/" + rel; }
    QRCMainWidget *open(const Layout &layout);
    template <typename T> T *child(const char *name) const { return namedChild<T>(m_editor, name); }
    QrcFolderWatcher *watcher() const { return m_editor->findChild<QrcFolderWatcher *>(); }
    void trigger(const char *action) { child<QAction>(action)->trigger(); }
    TreeEntry prefixItem(int i) const { return TreeOf(m_editor->tree())->topLevelItem(i); }
    QStringList entries(int prefix) const;
    QStringList savedEntries(int prefix) const;
    QStringList notAdded() const;
    QString log() const { return child<QTextBrowser>("textBrowser_info")->toPlainText(); }
    void select(const TreeEntry &item) { TreeOf(m_editor->tree())->setCurrentItem(item); }
    // Waits until the watcher has handled every change it has seen.
    bool watcherIdle(int batchesBefore, QSignalSpy &spy) const
    {
        return spy.count() > batchesBefore && watcher() && !watcher()->hasPending();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QRCMainWidget *m_editor = nullptr;
};

void TestQrcWatchWidget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    initFendrelResources();
    QVERIFY(qEnvironmentVariable("HOME").contains("vesk-test"));
}

void TestQrcWatchWidget::init()
{
    VeskDialogSeam::clear();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(writePng(path("resource/image/a.png")));
    QVERIFY(writePng(path("resource/image/b.png")));
    QVERIFY(writeFile(path("resource/qss/style.qss"), "QWidget{}"));
}

void TestQrcWatchWidget::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/FDX")
        .removeRecursively();
    m_dir.reset();
}

QRCMainWidget *TestQrcWatchWidget::open(const Layout &layout)
{
    if (!writeFile(path("app.qrc"), qrcText(layout)))
        return nullptr;
    m_editor = new QRCMainWidget;
    m_editor->resize(1200, 800);
    // Missing entries stay in these tests unless a test says otherwise.
    child<QCheckBox>("checkBox_autoDelUnExist")->setChecked(false);
    m_editor->loadFile(path("app.qrc"));
    return m_editor;
}

QStringList TestQrcWatchWidget::entries(int prefix) const
{
    QStringList list;
    TreeEntry item = prefixItem(prefix);
    for (int i = 0; item && i < item->childCount(); ++i) {
        const QString alias = QRCMainWidget::entryAlias(item->child(i));
        list << QRCMainWidget::entryFilePath(item->child(i)) + (alias.isEmpty() ? "" : "|" + alias);
    }
    return list;
}

QStringList TestQrcWatchWidget::savedEntries(int prefix) const
{
    const QrcDocument doc = QrcFile::read(readFile(path("app.qrc")));
    QStringList list;
    if (prefix < doc.prefixes.size()) {
        for (const auto &f : doc.prefixes.at(prefix).files)
            list << f.path + (f.alias.isEmpty() ? "" : "|" + f.alias);
    }
    return list;
}

QStringList TestQrcWatchWidget::notAdded() const
{
    QStringList list;
    QTreeWidget *tree = child<QTreeWidget>("treeWidget_noAdd");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *folder = tree->topLevelItem(i);
        for (int j = 0; j < folder->childCount(); ++j)
            list << folder->text(0) + "/" + folder->child(j)->text(1);
    }
    return list;
}

void TestQrcWatchWidget::startsWithResourceFolder()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    QVERIFY(child<QGroupBox>("groupBox_useWatcher")->isChecked());
    QVERIFY(watcher());
    QCOMPARE(watcher()->folders(),
             QStringList({path("resource"), path("resource/image"), path("resource/qss")}));
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/qss/style.qss"}));
    QTreeWidget *list = child<QTreeWidget>("treeWidget_noAdd");
    QCOMPARE(list->topLevelItem(0)->data(0, Qt::UserRole + 1).toString(), path("resource/image"));
    QCOMPARE(list->topLevelItem(0)->child(0)->data(1, Qt::UserRole + 1).toString(),
             path("resource/image/b.png"));
    QVERIFY(!list->topLevelItem(0)->child(0)->icon(1).isNull());
}

void TestQrcWatchWidget::onePrefixWithoutFilesGetsNewFile()
{
    QVERIFY(open({{"/img", {}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    QVERIFY(writePng(path("resource/image/new.png")));
    const QStringList all = {"resource/image/a.png", "resource/image/b.png",
                             "resource/image/new.png"};
    QTRY_COMPARE(entries(0), all);
    QCOMPARE(savedEntries(0), all);
    QCOMPARE(notAdded(), QStringList{"/resource/qss/style.qss"});
}

void TestQrcWatchWidget::onePrefixFilesElsewhereAddsNothing()
{
    QVERIFY(open({{"/", {"resource/qss/style.qss"}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    QVERIFY(writePng(path("resource/image/new.png")));
    QTRY_COMPARE(notAdded(), QStringList({"/resource/image/a.png", "/resource/image/b.png",
                                          "/resource/image/new.png"}));
    QCOMPARE(entries(0), QStringList{"resource/qss/style.qss"});
    QCOMPARE(savedEntries(0), QStringList{"resource/qss/style.qss"});
}

void TestQrcWatchWidget::twoPrefixesBothGetIt()
{
    QVERIFY(open({{"/a", {"resource/image/a.png"}},
                  {"/b", {"resource/image/b.png"}},
                  {"/q", {"resource/qss/style.qss"}}}));
    const QByteArray before = readFile(path("app.qrc"));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    QVERIFY(writePng(path("resource/image/new.png")));
    const QStringList all = {"resource/image/a.png", "resource/image/b.png",
                             "resource/image/new.png"};
    QTRY_COMPARE(savedEntries(1), QStringList({"resource/image/b.png", "resource/image/a.png",
                                               "resource/image/new.png"}));
    QCOMPARE(savedEntries(0), all);
    QCOMPARE(savedEntries(2), QStringList{"resource/qss/style.qss"});
    QTRY_COMPARE(entries(0), all);
    QVERIFY(notAdded().isEmpty());
    // What one pass of the watcher added is one step.
    QCOMPARE(m_editor->undoStack()->count(), 1);
    QVERIFY(m_editor->undo());
    QCOMPARE(readFile(path("app.qrc")), before);
}

void TestQrcWatchWidget::chosenPrefixTarget()
{
    QVERIFY(open({{"/a", {"resource/image/a.png"}}, {"/b", {"resource/image/b.png"}}, {"/c", {}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    child<QCheckBox>("checkBox_addToThePrefix")->setChecked(true);
    QComboBox *combo = child<QComboBox>("comboBox_addToPrefix");
    QCOMPARE(combo->count(), 3);
    combo->setCurrentText("/c");
    QVERIFY(writePng(path("resource/image/new.png")));
    QTRY_COMPARE(savedEntries(2), QStringList({"resource/image/a.png", "resource/image/b.png",
                                               "resource/image/new.png"}));
    QCOMPARE(savedEntries(0), QStringList{"resource/image/a.png"});
    QCOMPARE(savedEntries(1), QStringList{"resource/image/b.png"});
    QCOMPARE(combo->currentText(), QString("/c"));
}

void TestQrcWatchWidget::languagePrefixGetsNothing()
{
    // The stored prefix "/img" does not name the entry shown as "/img (zh)".
    QVERIFY(open({{"/img|zh", {"resource/image/a.png"}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    QVERIFY(writePng(path("resource/image/new.png")));
    QTRY_COMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/new.png",
                                          "/resource/qss/style.qss"}));
    QCOMPARE(savedEntries(0), QStringList{"resource/image/a.png"});
}

void TestQrcWatchWidget::newSubfolderWatched()
{
    QVERIFY(
        open({{"/", {"resource/image/a.png", "resource/image/b.png", "resource/qss/style.qss"}}}));
    QVERIFY(notAdded().isEmpty());
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    QVERIFY(QDir().mkpath(path("resource/icons")));
    QTRY_VERIFY(watcher()->isWatching(path("resource/icons")));
    QVERIFY(writePng(path("resource/icons/new.png")));
    QTRY_COMPARE(notAdded(), QStringList{"/resource/icons/new.png"});
    // A folder copied in with its files is listed at once, too.
    QVERIFY(writePng(path("tmp-src/deep/x.png")));
    QVERIFY(QDir().rename(path("tmp-src"), path("resource/copied")));
    QTRY_COMPARE(notAdded(),
                 QStringList({"/resource/icons/new.png", "/resource/copied/deep/x.png"}));
    QVERIFY(watcher()->isWatching(path("resource/copied/deep")));
}

void TestQrcWatchWidget::replacedFolderAutoAdded()
{
    QVERIFY(open({{"/", {"resource/image/a.png", "resource/qss/style.qss"}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    QTRY_COMPARE(savedEntries(0).size(), 2);
    // The folder is swapped for a copy with one more file, as a restore from backup does.
    QVERIFY(writePng(path("incoming/a.png")));
    QVERIFY(writePng(path("incoming/c.png")));
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    QVERIFY(QDir(path("resource/image")).removeRecursively());
    QTRY_VERIFY(watcherIdle(0, spy) && !watcher()->isWatching(path("resource/image")));
    // The new folder raises no event of its own: only its parent reports it.
    QVERIFY(QDir().rename(path("incoming"), path("resource/image")));
    QTRY_COMPARE(savedEntries(0), QStringList({"resource/image/a.png", "resource/qss/style.qss",
                                               "resource/image/c.png"}));
    QTRY_VERIFY(watcher()->isWatching(path("resource/image")));
    QVERIFY(writePng(path("resource/image/d.png")));
    QTRY_COMPARE(savedEntries(0).size(), 4);
    QVERIFY(notAdded().isEmpty());
}

void TestQrcWatchWidget::noWatcherWithoutFile()
{
    m_editor = new QRCMainWidget;
    child<QGroupBox>("groupBox_useWatcher")->setChecked(true);
    QVERIFY(!watcher());
    QCOMPARE(child<QTreeWidget>("treeWidget_noAdd")->topLevelItemCount(), 0);
}

void TestQrcWatchWidget::addToPrefixFromList()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}, {"/other", {}}}));
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/qss/style.qss"}));
    QTreeWidget *list = child<QTreeWidget>("treeWidget_noAdd");
    // The qss folder item holds one file: adding it removes the folder item as well.
    QCOMPARE(m_editor->notAddedMenuActions(list->topLevelItem(0)),
             QList<QAction *>{child<QAction>("action_addToPrefix")});
    QCOMPARE(m_editor->notAddedMenuActions(list->topLevelItem(0)->child(0)).size(), 1);
    QVERIFY(m_editor->notAddedMenuActions(nullptr).isEmpty());
    QCOMPARE(child<QAction>("action_addToPrefix")->text(), QString("添加至前缀"));
    QTreeWidgetItem *qss = list->topLevelItem(1);
    QCOMPARE(qss->text(0), QString("/resource/qss"));
    list->setCurrentItem(qss->child(0));
    VeskDialogSeam::pushAnswer("/other");
    trigger("action_addToPrefix");
    QCOMPARE(VeskDialogSeam::last().kind, QString("getItem"));
    QCOMPARE(VeskDialogSeam::last().title, QString("选择添加至前缀名称"));
    QCOMPARE(VeskDialogSeam::last().options, QStringList({"/", "/other"}));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(notAdded(), QStringList{"/resource/image/b.png"});
    QCOMPARE(savedEntries(1), QStringList{"resource/qss/style.qss"});
    // Cancelling the choice adds nothing.
    list->setCurrentItem(list->topLevelItem(0)->child(0));
    trigger("action_addToPrefix");
    QCOMPARE(notAdded(), QStringList{"/resource/image/b.png"});
}

void TestQrcWatchWidget::addFolderItemFromList()
{
    QVERIFY(writePng(path("resource/image/c.png")));
    QVERIFY(open({{"/img", {"resource/qss/style.qss"}}}));
    QTreeWidget *list = child<QTreeWidget>("treeWidget_noAdd");
    QCOMPARE(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    trigger("action_addToPrefix"); // one prefix: no question
    QCOMPARE(VeskDialogSeam::count("getItem"), 0);
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(savedEntries(0), QStringList({"resource/qss/style.qss", "resource/image/a.png",
                                           "resource/image/b.png", "resource/image/c.png"}));
}

void TestQrcWatchWidget::addToPrefixWithoutPrefix()
{
    QVERIFY(writeFile(path("app.qrc"), "<RCC>\r\n</RCC>\r\n"));
    m_editor = new QRCMainWidget;
    m_editor->loadFile(path("app.qrc"));
    QCOMPARE(m_editor->model()->rowCount(), 0);
    QTreeWidget *list = child<QTreeWidget>("treeWidget_noAdd");
    QVERIFY(list->topLevelItemCount() > 0);
    list->setCurrentItem(list->topLevelItem(0));
    trigger("action_addToPrefix");
    QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
    QCOMPARE(VeskDialogSeam::last().text, QString("没有前缀可选，请先添加前缀。"));
    QVERIFY(list->topLevelItemCount() > 0);
}

void TestQrcWatchWidget::renameEventSkipped()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    QSignalSpy passes(m_editor->watcherControl(), &QrcWatcherControl::passDoneSig);
    select(prefixItem(0)->child(0));
    VeskDialogSeam::pushAnswer("logo");
    QMetaObject::invokeMethod(m_editor, "on_action_rename_triggered");
    QVERIFY(QFile::exists(path("resource/image/logo.png")));
    QTRY_VERIFY(watcherIdle(0, spy));
    QCOMPARE(passes.count(), 0);
    // The next change is handled again.
    QVERIFY(writePng(path("resource/image/new.png")));
    QTRY_COMPARE(passes.count(), 1);
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/new.png",
                                      "/resource/qss/style.qss"}));
}

void TestQrcWatchWidget::renameOutsideWatchSkipsNothing()
{
    QVERIFY(writePng(path("img/top.png")));
    QVERIFY(open({{"/", {"img/top.png"}}}));
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    select(prefixItem(0)->child(0));
    VeskDialogSeam::pushAnswer("renamed");
    QMetaObject::invokeMethod(m_editor, "on_action_rename_triggered");
    QVERIFY(QFile::exists(path("img/renamed.png")));
    // The rename raised no event, so the next change is handled.
    QVERIFY(writePng(path("resource/image/new.png")));
    QTRY_COMPARE(notAdded(), QStringList({"/resource/image/a.png", "/resource/image/b.png",
                                          "/resource/image/new.png", "/resource/qss/style.qss"}));
}

void TestQrcWatchWidget::changeTouchesOnlyItsFolder()
{
    QVERIFY(open({{"/", {"resource/image/a.png", "resource/qss/gone.qss"}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(false);
    auto *health = child<QPushButton>("pushButton_clearUnExist");
    QCOMPARE(health->text(), QString("清除无效项共 1 项\n未添加 2 项"));
    QTreeWidget *list = child<QTreeWidget>("treeWidget_noAdd");
    QCOMPARE(list->topLevelItem(1)->child(0)->text(1), QString("style.qss"));
    // Rows of a folder that did not change stay as they are: a mark on one survives.
    list->topLevelItem(1)->child(0)->setData(1, Qt::UserRole + 7, "kept");
    const quint64 revision = m_editor->treeRevision();
    QSignalSpy passes(m_editor->watcherControl(), &QrcWatcherControl::passDoneSig);

    QVERIFY(writePng(path("resource/image/c.png")));
    QTRY_COMPARE(passes.count(), 1);
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/c.png",
                                      "/resource/qss/style.qss"}));
    QCOMPARE(list->topLevelItem(1)->child(0)->data(1, Qt::UserRole + 7).toString(),
             QString("kept"));
    // The collection was not read again for a file it does not name.
    QCOMPARE(m_editor->treeRevision(), revision);
    QCOMPARE(health->text(), QString("清除无效项共 1 项\n未添加 3 项"));

    // A missing entry's file comes: its mark goes, the other folder's rows stay.
    QVERIFY(prefixItem(0)->child(1)->foreground(1).color() == QColor(Qt::red));
    QVERIFY(writeFile(path("resource/qss/gone.qss"), "QLabel{}"));
    QTRY_COMPARE(passes.count(), 2);
    QVERIFY(prefixItem(0)->child(1)->foreground(1).color() != QColor(Qt::red));
    QCOMPARE(health->text(), QString("发现 3 个问题：\n未添加 3 项"));
    QCOMPARE(m_editor->missingFiles(), QStringList());
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/c.png",
                                      "/resource/qss/style.qss"}));

    // A new folder's rows take its place in the watch order, after the others.
    QVERIFY(writePng(path("resource/aaa/n.png")));
    QTRY_COMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/c.png",
                                          "/resource/qss/style.qss", "/resource/aaa/n.png"}));
    QCOMPARE(list->topLevelItem(1)->child(0)->data(1, Qt::UserRole + 7).toString(),
             QString("kept"));
}

void TestQrcWatchWidget::switchOffKeepsList()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    const QStringList before = notAdded();
    QVERIFY(!before.isEmpty());
    child<QGroupBox>("groupBox_useWatcher")->setChecked(false);
    QTRY_VERIFY(!watcher());
    QCOMPARE(notAdded(), before);
    QVERIFY(writePng(path("resource/image/new.png")));
    child<QGroupBox>("groupBox_useWatcher")->setChecked(true);
    QVERIFY(watcher());
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/new.png",
                                      "/resource/qss/style.qss"}));
}

void TestQrcWatchWidget::changesWaitForOpenDialog()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    QDialog dialog(m_editor);
    dialog.setModal(true);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    TreeEntry kept = prefixItem(0);
    QSignalSpy laidOut(m_editor->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(m_editor->model(), &QAbstractItemModel::modelReset);
    QVERIFY(writePng(path("resource/image/new.png")));
    QTRY_VERIFY(watcherIdle(0, spy));
    // Nothing was reloaded under the dialog: the model was not read again.
    QCOMPARE(prefixItem(0), kept);
    QCOMPARE(laidOut.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/qss/style.qss"}));
    dialog.close();
    QTRY_COMPARE(notAdded(), QStringList({"/resource/image/b.png", "/resource/image/new.png",
                                          "/resource/qss/style.qss"}));
}

void TestQrcWatchWidget::burstEndsInFinalState()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    child<QCheckBox>("checkBox_newFileAdd")->setChecked(true);
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    const int files = 400;
    QStringList expected = {"resource/image/a.png", "resource/image/b.png"};
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("resource/image/n%1.png").arg(i, 3, 10, QChar('0'));
        QVERIFY(writeFile(path(name), "not really a png"));
        expected << name;
        if (i % 20 == 0)
            QCoreApplication::processEvents();
    }
    QTRY_COMPARE_WITH_TIMEOUT(savedEntries(0).size(), expected.size(), 20000);
    QTRY_VERIFY(watcherIdle(0, spy));
    QCOMPARE(savedEntries(0), expected);
    QCOMPARE(entries(0), expected);
    QCOMPARE(notAdded(), QStringList{"/resource/qss/style.qss"});
    QVERIFY2(spy.count() < files / 10, qPrintable(QString::number(spy.count())));
}

void TestQrcWatchWidget::burstListedWithoutAutoAdd()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    QSignalSpy spy(watcher(), &QrcFolderWatcher::changedSig);
    QStringList expected = {"/resource/image/b.png"};
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("resource/image/n%1.png").arg(i, 3, 10, QChar('0'));
        QVERIFY(writeFile(path(name), "x"));
        expected << "/" + name;
    }
    expected << "/resource/qss/style.qss";
    QTRY_COMPARE_WITH_TIMEOUT(notAdded().size(), expected.size(), 20000);
    QTRY_VERIFY(watcherIdle(0, spy));
    QCOMPARE(notAdded(), expected);
    QCOMPARE(savedEntries(0), QStringList{"resource/image/a.png"});
}

void TestQrcWatchWidget::refusedFoldersLogged()
{
    QVERIFY(open({{"/", {}}}));
    emit watcher()->watchRefusedSig({path("resource/deep")});
    QVERIFY(log().contains("fs.inotify.max_user_watches"));
    QVERIFY(log().contains(path("resource/deep")));
}

void TestQrcWatchWidget::replaceKeepsEntry()
{
    QVERIFY(open({{"/", {"resource/image/a.png|logo"}}}));
    const QByteArray qrc = readFile(path("app.qrc"));
    const QSize oldSize = QImage(path("resource/image/a.png")).size();
    QVERIFY(oldSize != QSize(30, 20));
    QVERIFY(writePng(path("other/B.PNG"), 30, 20));
    select(prefixItem(0)->child(0));
    VeskDialogSeam::pushAnswer(path("other/B.PNG"));
    VeskDialogSeam::pushAnswer(0);
    trigger("action_replace");
    QCOMPARE(VeskDialogSeam::count("questionText"), 1); // no suffix question
    QVERIFY(log().contains("替换成功"));
    QCOMPARE(QImage(path("resource/image/a.png")).size(), QSize(30, 20));
    QVERIFY(QFile::exists(path("other/B.PNG")));
    QTRY_COMPARE(entries(0), QStringList{"resource/image/a.png|logo"});
    QCOMPARE(readFile(path("app.qrc")), qrc);
    // The replacement is a step: undo puts the old image back.
    QVERIFY(m_editor->undo());
    QCOMPARE(QImage(path("resource/image/a.png")).size(), oldSize);
}

void TestQrcWatchWidget::replaceKeepTwice()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    const QByteArray original = readFile(path("resource/image/a.png"));
    QVERIFY(writePng(path("other/n1.png"), 30, 20));
    QVERIFY(writePng(path("other/n2.png"), 40, 20));
    select(prefixItem(0)->child(0));
    VeskDialogSeam::pushAnswer(path("other/n1.png"));
    VeskDialogSeam::pushAnswer(1);
    trigger("action_replace");
    const QString backup =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/FDX/QRCBackup/a.png";
    QCOMPARE(readFile(backup), original);
    QTRY_VERIFY(prefixItem(0) && prefixItem(0)->childCount() == 1);
    select(prefixItem(0)->child(0));
    VeskDialogSeam::pushAnswer(path("other/n2.png"));
    VeskDialogSeam::pushAnswer(1);
    trigger("action_replace");
    QCOMPARE(log().split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^(替换|备份)")),
             QStringList({"替换成功", "备份原文件失败"}));
    QCOMPARE(readFile(backup), original);
    QCOMPARE(QImage(path("resource/image/a.png")).size(), QSize(30, 20));
}

void TestQrcWatchWidget::copyFileToClipboard()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    const QByteArray qrc = readFile(path("app.qrc"));
    select(prefixItem(0)->child(0));
    trigger("action_copyFile");
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    const QUrl url = QUrl::fromLocalFile(path("resource/image/a.png"));
    QCOMPARE(mime->urls(), QList<QUrl>{url});
    QCOMPARE(mime->data("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
    QVERIFY(log().contains("复制成功"));
    QCOMPARE(readFile(path("app.qrc")), qrc);
}

void TestQrcWatchWidget::moveFileDropsAliasKeepsEmptyPrefix()
{
    QVERIFY(open({{"/a", {"resource/image/a.png|logo"}}, {"/b", {"resource/image/b.png"}}}));
    child<QGroupBox>("groupBox_useWatcher")->setChecked(false);
    select(prefixItem(0)->child(0));
    VeskDialogSeam::pushAnswer(int(QMessageBox::No));
    trigger("action_moveToPrefix");
    QCOMPARE(VeskDialogSeam::count("getItem"), 0); // one other prefix: no choice
    QCOMPARE(VeskDialogSeam::last().title, QString("删除前缀"));
    QCOMPARE(VeskDialogSeam::last().text, QString("需要删除前缀：/a ？"));
    QCOMPARE(entries(1), QStringList({"resource/image/b.png", "resource/image/a.png"}));
    QCOMPARE(entries(0), QStringList());
    QCOMPARE(savedEntries(1), QStringList({"resource/image/b.png", "resource/image/a.png"}));
    const QByteArray text = readFile(path("app.qrc"));
    QVERIFY(text.contains("\t<qresource prefix=\"/a\">\r\n\t</qresource>\r\n"));
}

void TestQrcWatchWidget::moveExistingPathNotDuplicated()
{
    QVERIFY(open({{"/a", {"resource/image/a.png", "resource/image/b.png"}},
                  {"/b", {"resource/image/a.png"}}}));
    select(prefixItem(0)->child(0));
    trigger("action_moveToPrefix");
    QCOMPARE(VeskDialogSeam::count("question"), 0); // the source still has a file
    QCOMPARE(savedEntries(0), QStringList{"resource/image/b.png"});
    QCOMPARE(savedEntries(1), QStringList{"resource/image/a.png"});
}

void TestQrcWatchWidget::moveMissingFile()
{
    QVERIFY(open({{"/a", {"resource/image/gone.png"}}, {"/b", {}}}));
    TreeEntry missing = prefixItem(0)->child(0);
    select(missing);
    VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
    trigger("action_moveToPrefix");
    QCOMPARE(m_editor->model()->rowCount(), 1);
    QCOMPARE(QRCMainWidget::entryPrefix(prefixItem(0)), QString("/b"));
    QCOMPARE(entries(0), QStringList{"resource/image/gone.png"});
    QVERIFY(prefixItem(0)->child(0)->icon(1).isNull());
    // The removal of the emptied prefix is on disk at once.
    const QrcDocument doc = QrcFile::read(readFile(path("app.qrc")));
    QCOMPARE(doc.prefixes.size(), 1);
    QCOMPARE(doc.prefixes.at(0).prefix, QString("/b"));
}

void TestQrcWatchWidget::movePrefixWithChoice()
{
    QVERIFY(open(
        {{"/a", {"resource/image/a.png|x", "resource/image/b.png"}}, {"/b", {}}, {"/c|zh", {}}}));
    select(prefixItem(0));
    VeskDialogSeam::pushAnswer("/c (zh)");
    VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
    trigger("action_moveToPrefix");
    const auto records = VeskDialogSeam::records();
    QCOMPARE(records.at(0).kind, QString("getItem"));
    QCOMPARE(records.at(0).title, QString("选择移动至前缀名称"));
    QCOMPARE(records.at(0).options, QStringList({"/b", "/c (zh)"}));
    QCOMPARE(records.at(1).text, QString("需要删除前缀：/a ？"));
    QCOMPARE(m_editor->model()->rowCount(), 2);
    QCOMPARE(entries(1), QStringList({"resource/image/a.png", "resource/image/b.png"}));
    QCOMPARE(savedEntries(1), QStringList({"resource/image/a.png", "resource/image/b.png"}));
    // A cancelled choice changes nothing.
    VeskDialogSeam::clear();
    QVERIFY(writeFile(path("app.qrc"), qrcText({{"/a", {"x.png"}}, {"/b", {}}, {"/c", {}}})));
    m_editor->loadFile(path("app.qrc"));
    select(prefixItem(0)->child(0));
    trigger("action_moveToPrefix");
    QCOMPARE(savedEntries(0), QStringList{"x.png"});
}

void TestQrcWatchWidget::moveNeedsAnotherPrefix()
{
    QVERIFY(open({{"/a", {"resource/image/a.png"}}}));
    select(prefixItem(0)->child(0));
    trigger("action_moveToPrefix");
    QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
    QCOMPARE(VeskDialogSeam::last().text, QString("没有其他前缀可选，请先添加前缀。"));
    QCOMPARE(savedEntries(0), QStringList{"resource/image/a.png"});
}

void TestQrcWatchWidget::moveToCaseTwinLosesNothing()
{
    QVERIFY(open({{"/img", {"resource/image/a.png"}}, {"/IMG", {}}}));
    select(prefixItem(0)->child(0));
    trigger("action_moveToPrefix");
    QCOMPARE(savedEntries(0), QStringList{"resource/image/a.png"});
    QCOMPARE(entries(0), QStringList{"resource/image/a.png"});
}

void TestQrcWatchWidget::moveKeepsCompressAndThreshold()
{
    QVERIFY(open({{"/a", {}}, {"/b", {}}}));
    child<QGroupBox>("groupBox_useWatcher")->setChecked(false);
    QVERIFY(writeFile(
        path("app.qrc"),
        "<RCC>\n<qresource prefix=\"/a\">\n"
        "<file alias=\"logo\" compress=\"9\" threshold=\"30\">resource/image/a.png</file>\n"
        "<file compression-algorithm=\"zlib\">resource/image/b.png</file>\n"
        "</qresource>\n<qresource prefix=\"/b\">\n</qresource>\n</RCC>\n"));
    m_editor->loadFile(path("app.qrc"));
    // One file: only its alias goes.
    select(prefixItem(0)->child(0));
    trigger("action_moveToPrefix");
    QCOMPARE(VeskDialogSeam::count("question"), 0);
    // Written over the file's own lines: LF, no indentation.
    QVERIFY(readFile(path("app.qrc"))
                .contains("<qresource prefix=\"/b\">\n"
                          "<file compress=\"9\" threshold=\"30\">resource/image/a.png</file>\n"
                          "</qresource>"));
    // A whole prefix: every entry keeps its attributes.
    select(prefixItem(0));
    VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
    trigger("action_moveToPrefix");
    QCOMPARE(m_editor->model()->rowCount(), 1);
    QCOMPARE(readFile(path("app.qrc")),
             QByteArray("<RCC>\n<qresource prefix=\"/b\">\n"
                        "<file compress=\"9\" threshold=\"30\">resource/image/a.png</file>\n"
                        "<file compression-algorithm=\"zlib\">resource/image/b.png</file>\n"
                        "</qresource>\n</RCC>\n"));
}

void TestQrcWatchWidget::snippetButtons()
{
    QVERIFY(open({{"/", {}}}));
    for (const auto &s : QrcSnippets::all()) {
        QPushButton *button = m_editor->findChild<QPushButton *>(s.button);
        QVERIFY2(button, qPrintable(s.button));
        QCOMPARE(button->text(), s.caption);
        QCOMPARE(button->toolTip(), s.pattern);
        const char *group = s.group == QrcSnippets::Qss      ? "groupBox_qss"
                            : s.group == QrcSnippets::Images ? "groupBox_images"
                                                             : "groupBox_paths";
        QVERIFY2(child<QGroupBox>(group)->isAncestorOf(button), qPrintable(s.button));
    }
}

void TestQrcWatchWidget::snippetsOnFileEntry_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("expected");
    QTest::newRow("path, root prefix") << "pushButton_qss_image"
                                       << ""
                                       << ""
                                       << "image: url(://resource/image/a.png);";
    QTest::newRow("alias") << "pushButton_QPixmap"
                           << ""
                           << ""
                           << "QPixmap(\":/img/logo\");";
    QTest::newRow("image size") << "pushButton_qss_minimunSize"
                                << "*"
                                << "*"
                                << "qproperty-minimumSize: 8px 6px;";
    QTest::newRow("edited size") << "pushButton_qss_FixedSize"
                                 << "48"
                                 << "32"
                                 << "min-width: 48px;\nmax-width: 48px;\nmin-height: "
                                    "32px;\nmax-height: 32px;";
    QTest::newRow("empty width") << "pushButton_qss_min_width"
                                 << ""
                                 << ""
                                 << "min-width: 0px;";
    QTest::newRow("invalid height") << "pushButton_qss_QSize"
                                    << "100"
                                    << "abc"
                                    << "QSize(100px,0px);";
}

void TestQrcWatchWidget::snippetsOnFileEntry()
{
    QFETCH(QString, button);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, expected);
    QVERIFY(open({{"/", {"resource/image/a.png"}}, {"/img", {"resource/image/b.png|logo"}}}));
    TreeEntry item = prefixItem(expected.contains("logo") ? 1 : 0)->child(0);
    TreeOf(m_editor->tree())->setCurrentItem(item);
    QMetaObject::invokeMethod(m_editor, "on_treeWidget_qrc_clicked",
                              Q_ARG(QModelIndex, item.index(1)));
    QLineEdit *w = child<QLineEdit>("lineEdit_custom_width");
    QLineEdit *h = child<QLineEdit>("lineEdit_custom_height");
    QCOMPARE(w->text(), QString("8")); // filled from the image
    if (width != "*")
        w->setText(width);
    if (height != "*")
        h->setText(height);
    QGuiApplication::clipboard()->clear();
    QPushButton *b = m_editor->findChild<QPushButton *>(button);
    QVERIFY(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(VeskToast::lastText(), QString("已复制"));
}

void TestQrcWatchWidget::pathSnippetOnPrefixDoesNothing()
{
    QVERIFY(open({{"/", {"resource/image/a.png"}}}));
    TreeEntry file = prefixItem(0)->child(0);
    TreeOf(m_editor->tree())->setCurrentItem(file);
    QMetaObject::invokeMethod(m_editor, "on_treeWidget_qrc_clicked",
                              Q_ARG(QModelIndex, file.index(1)));
    // Groups stay enabled while a prefix entry becomes current.
    TreeOf(m_editor->tree())->setCurrentItem(prefixItem(0));
    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(m_editor->findChild<QPushButton *>("pushButton_QIcon"), Qt::LeftButton);
    QTest::mouseClick(m_editor->findChild<QPushButton *>("pushButton_qss_image"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QTest::mouseClick(m_editor->findChild<QPushButton *>("pushButton_qss_QRect"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("QRect(0,0,8px,6px);"));
}

QTEST_MAIN(TestQrcWatchWidget)
#include "tst_qrcwatchwidget.moc"
