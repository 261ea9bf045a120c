// The tree model of the collection tab over its document, checked by QAbstractItemModelTester
// through readings, edits, undo and drags: the model shows the document, and a drop is an edit
// of the document the model then follows.
#include "qglobalpath.h"
#include "qrcdocumentmodel.h"
#include "qrceditdocument.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"
#include "testfiles.h"
#include "veskdialogseam.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace
{
const QByteArray kCollection = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
                               "<qresource prefix=\"/\">\n"
                               "    <file>a.png</file>\n"
                               "    <file alias=\"bee\" compress=\"9\">b.png</file>\n"
                               "</qresource>\n"
                               "<qresource lang=\"zh\" prefix=\"/img\">\n"
                               "    <file>gone.png</file>\n"
                               "</qresource>\n"
                               "</RCC>\n";

// "prefix:file,file;..." of the model, by display texts.
QString shape(const QAbstractItemModel &m)
{
    QStringList sections;
    for (int i = 0; i < m.rowCount(); ++i) {
        const QModelIndex p = m.index(i, 0);
        QStringList files;
        for (int j = 0; j < m.rowCount(p); ++j)
            files << m.index(j, 1, p).data().toString();
        sections << p.data().toString() + ":" + files.join(',');
    }
    return sections.join(';');
}
} // namespace

class TstQrcDocumentModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_qrc;

    // A model over a read document, its edits saved through an edit document.
    struct Fixture {
        QrcEditDocument doc;
        QrcDocumentModel model;
        QAbstractItemModelTester tester{&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest};
        int icons = 0;

        explicit Fixture(const QString &qrc)
        {
            const QString dir = QFileInfo(qrc).absolutePath();
            model.setFileHooks([dir](const QString &p) { return QFileInfo::exists(dir + "/" + p); },
                               [this](const QString &) {
                                   ++icons;
                                   QPixmap pm(4, 4);
                                   pm.fill(Qt::blue);
                                   return QIcon(pm);
                               });
            model.setEditHook([this](const QrcDocument &edited) { return save(edited); });
            doc.read(qrc);
            model.resetDocument(doc.file().document());
        }
        bool save(const QrcDocument &edited)
        {
            if (doc.save(edited) != QrcEditDocument::Saved)
                return false;
            model.setDocument(doc.file().document());
            return true;
        }
    };

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_qrc = m_dir->filePath("app.qrc");
        QVERIFY(writeFile(m_dir->filePath("a.png"), "a"));
        QVERIFY(writeFile(m_dir->filePath("b.png"), "b"));
        QVERIFY(writeFile(m_qrc, kCollection));
    }

    void readingShowsTheDocument()
    {
        Fixture f(m_qrc);
        QrcDocumentModel &m = f.model;
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("前缀名"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("文件名"));
        QCOMPARE(shape(m), QString("/:a.png,b.png (bee);/img (zh):gone.png"));
        const QModelIndex img = m.prefixIndex(1);
        QCOMPARE(img.data(QrcDocumentModel::LangRole).toString(), QString("zh"));
        QCOMPARE(img.data(QrcDocumentModel::PrefixRole).toString(), QString("/img"));
        QCOMPARE(img.data(QrcDocumentModel::LineRole).toInt(), 6);
        const QModelIndex bee = m.fileIndex(0, 1);
        QCOMPARE(bee.data(QrcDocumentModel::AliasRole).toString(), QString("bee"));
        QCOMPARE(bee.data(QrcDocumentModel::PathRole).toString(), QString("b.png"));
        QCOMPARE(bee.data(QrcDocumentModel::ExtraRole).toStringList(),
                 (QStringList{"compress", "9"}));
        QCOMPARE(bee.data(QrcDocumentModel::LineRole).toInt(), 4);
        QVERIFY(!m.fileIndex(0, 1, 0).data().isValid()); // column 0 of a file stays empty
        QCOMPARE(m.resourcePathOf(bee), QrcFile::resourcePath("/", "bee", "b.png"));
        // Missing entries and their prefix are red and have no icon.
        QCOMPARE(m.missingFiles(), QStringList{"gone.png"});
        QVERIFY(m.prefixHasMissing(1) && !m.prefixHasMissing(0));
        QCOMPARE(img.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(m.fileIndex(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QVERIFY(m.fileIndex(1, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(!m.prefixIndex(0).data(Qt::ForegroundRole).isValid());
        QVERIFY(!m.fileIndex(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        // Files take no drops: entries never nest.
        QVERIFY(m.flags(m.prefixIndex(0)) & Qt::ItemIsDropEnabled);
        QVERIFY(!(m.flags(bee) & Qt::ItemIsDropEnabled));
        QVERIFY(m.flags(bee) & Qt::ItemIsDragEnabled);
        QCOMPARE(m.findPrefix("/IMG (ZH)"), img);
        QCOMPARE(m.findByResourcePath(m.resourcePathOf(bee)), QModelIndexList{bee});
        QCOMPARE(m.prefixDisplayNames(), (QStringList{"/", "/img (zh)"}));
        // Reading writes nothing.
        QCOMPARE(readFile(m_qrc), kCollection);
    }

    void editsAndUndoAreFollowed()
    {
        Fixture f(m_qrc);
        QrcDocumentModel &m = f.model;
        const QPersistentModelIndex a = m.fileIndex(0, 0);
        const QPersistentModelIndex img = m.prefixIndex(1);
        const QPersistentModelIndex gone = m.fileIndex(1, 0);
        QVERIFY(!a.data(Qt::DecorationRole).value<QIcon>().isNull());
        const int iconsMade = f.icons;

        // A new prefix before the others: every entry keeps its index, now a row lower.
        QrcDocument edited = m.document();
        QrcPrefixEntry added;
        added.prefix = "/new";
        edited.prefixes.prepend(added);
        QVERIFY(f.save(edited));
        QCOMPARE(shape(m), QString("/new:;/:a.png,b.png (bee);/img (zh):gone.png"));
        QCOMPARE(a.row(), 0);
        QCOMPARE(a.parent().row(), 1);
        QCOMPARE(a.data().toString(), QString("a.png"));
        QCOMPARE(img.row(), 2);
        QVERIFY(readFile(m_qrc).contains("<qresource prefix=\"/new\">"));
        // The lines now are those of the file written.
        const QList<QByteArray> lines = readFile(m_qrc).split('\n');
        int newLine = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains("/new"))
                newLine = i;
        }
        QVERIFY(newLine >= 0);
        QCOMPARE(m.prefixIndex(0).data(QrcDocumentModel::LineRole).toInt(), newLine);

        // An entry removed loses its index; an alias set in place changes only data.
        edited = m.document();
        edited.prefixes[2].files.clear();
        edited.prefixes[1].files[0].alias = "ay";
        QVERIFY(f.save(edited));
        QVERIFY(!gone.isValid());
        QCOMPARE(a.data().toString(), QString("a.png (ay)"));
        QVERIFY(m.missingFiles().isEmpty());
        QVERIFY(!img.data(Qt::ForegroundRole).isValid());

        // Undo writes the file back and the model follows what the file holds again.
        QVERIFY(f.doc.undoStack()->canUndo());
        QString why;
        QVERIFY(f.doc.undo(&why));
        m.setDocument(f.doc.file().document());
        QCOMPARE(shape(m), QString("/new:;/:a.png,b.png (bee);/img (zh):gone.png"));
        QVERIFY(f.doc.undo(&why));
        m.setDocument(f.doc.file().document());
        QCOMPARE(readFile(m_qrc), kCollection);
        QCOMPARE(shape(m), QString("/:a.png,b.png (bee);/img (zh):gone.png"));
        QCOMPARE(a.parent().row(), 0);
        QCOMPARE(m.missingFiles(), QStringList{"gone.png"});
        // Icons are made once per reading, not once per edit.
        QCOMPARE(f.icons, iconsMade);
        m.resetDocument(f.doc.file().document());
        QVERIFY(!a.isValid());
        QVERIFY(!m.fileIndex(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(f.icons, iconsMade + 1);
    }

    void readingKeepsOnlyEntriesFoundAgain_data()
    {
        QTest::addColumn<int>("follow");
        QTest::addColumn<bool>("renamedKept");
        QTest::newRow("reading") << int(QrcDocumentModel::FollowReading) << false;
        QTest::newRow("edit") << int(QrcDocumentModel::FollowEdit) << true;
    }

    void readingKeepsOnlyEntriesFoundAgain()
    {
        // A file entry renamed elsewhere is another entry for a reading (an edit of the
        // current entry must not land on it), but the same one for an edit made here.
        QFETCH(int, follow);
        QFETCH(bool, renamedKept);
        Fixture f(m_qrc);
        QrcDocumentModel &m = f.model;
        const QPersistentModelIndex a = m.fileIndex(0, 0);
        const QPersistentModelIndex b = m.fileIndex(0, 1);
        QrcDocument changed = m.document();
        changed.prefixes[0].files[0].path = "other.png";
        m.setDocument(changed, QrcDocumentModel::Follow(follow));
        QCOMPARE(a.isValid(), renamedKept);
        QVERIFY(b.isValid());
        QCOMPARE(b.data().toString(), QString("b.png (bee)"));
        QCOMPARE(m.missingFiles(), (QStringList{"other.png", "gone.png"}));
    }

    void dropsEditTheDocument_data()
    {
        QTest::addColumn<QString>("source"); // "p" or "p/f" rows
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("parent"); // prefix row, -1 for the top level
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shape");
        QTest::newRow("file onto a prefix")
            << "0/0" << -1 << 1 << true << "/:b.png (bee);/img (zh):gone.png,a.png";
        QTest::newRow("file before a file")
            << "0/1" << 0 << 1 << true << "/:a.png;/img (zh):b.png (bee),gone.png";
        QTest::newRow("file down in its prefix")
            << "0/0" << 2 << 0 << true << "/:b.png (bee),a.png;/img (zh):gone.png";
        QTest::newRow("prefix to the end")
            << "0" << -1 << -1 << true << "/img (zh):gone.png;/:a.png,b.png (bee)";
        QTest::newRow("prefix to the top")
            << "1" << 0 << -1 << true << "/img (zh):gone.png;/:a.png,b.png (bee)";
        QTest::newRow("file to the top level")
            << "0/0" << 0 << -1 << false << "/:a.png,b.png (bee);/img (zh):gone.png";
        QTest::newRow("prefix into a prefix")
            << "1" << 0 << 0 << false << "/:a.png,b.png (bee);/img (zh):gone.png";
    }

    void dropsEditTheDocument()
    {
        QFETCH(QString, source);
        QFETCH(int, row);
        QFETCH(int, parent);
        QFETCH(bool, accepted);
        QFETCH(QString, shape);
        Fixture f(m_qrc);
        QrcDocumentModel &m = f.model;
        const QModelIndex src =
            source.contains('/')
                ? m.fileIndex(source.section('/', 0, 0).toInt(), source.section('/', 1).toInt())
                : m.prefixIndex(source.toInt());
        const QPersistentModelIndex kept(src);
        const QString dragged = src.data().toString();
        std::unique_ptr<QMimeData> data(m.mimeData({src, src.sibling(src.row(), 0)}));
        QVERIFY(data);
        const QModelIndex target = parent < 0 ? QModelIndex() : m.prefixIndex(parent);
        // Entries moved may be dropped anywhere; the place decides whether the drop edits.
        QVERIFY(m.canDropMimeData(data.get(), Qt::MoveAction, row, 0, target));
        QVERIFY(!m.canDropMimeData(data.get(), Qt::CopyAction, row, 0, target));
        QVERIFY(!m.dropMimeData(data.get(), Qt::CopyAction, row, 0, target));
        QMimeData text;
        text.setText("a.png");
        QVERIFY(!m.canDropMimeData(&text, Qt::MoveAction, row, 0, target));
        QVERIFY(!m.dropMimeData(&text, Qt::MoveAction, row, 0, target));
        QCOMPARE(m.dropMimeData(data.get(), Qt::MoveAction, row, 0, target), accepted);
        QCOMPARE(::shape(m), shape);
        if (!accepted) {
            QCOMPARE(readFile(m_qrc), kCollection);
            QCOMPARE(f.doc.undoStack()->count(), 0);
            return;
        }
        // The dragged entry keeps its index, attributes go with it, and the move is one step.
        QVERIFY(kept.isValid());
        QCOMPARE(kept.data().toString(), dragged);
        const QrcDocument written = QrcFile::read(readFile(m_qrc));
        QCOMPARE(written, m.document());
        QVERIFY(readFile(m_qrc).contains("<file alias=\"bee\" compress=\"9\">b.png</file>"));
        QCOMPARE(f.doc.undoStack()->count(), 1);
        QString why;
        QVERIFY(f.doc.undo(&why));
        m.setDocument(f.doc.file().document());
        QCOMPARE(readFile(m_qrc), kCollection);
        QCOMPARE(::shape(m), QString("/:a.png,b.png (bee);/img (zh):gone.png"));
    }

    void tabShowsTheModelThroughEditsUndoAndDrops()
    {
        // The tab's tree is a view of its model, which follows every command, undo, redo, drop
        // and outside change; the view keeps its open prefixes and current entry meanwhile.
        VeskDialogSeam::clear();
        QFile::remove(QGlobalPath::ConfigFile("qrc.ini"));
        QRCMainWidget w;
        w.findChild<QCheckBox *>("checkBox_autoDelUnExist")->setChecked(false);
        w.loadFile(m_qrc);
        QrcDocumentModel *m = w.model();
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QrcTreeView *view = w.tree();
        QVERIFY(!qobject_cast<QTreeWidget *>(view));
        QCOMPARE(view->model(), static_cast<QAbstractItemModel *>(m));
        QCOMPARE(view->objectName(), QString("treeWidget_qrc"));
        QCOMPARE(shape(*m), QString("/:a.png,b.png (bee);/img (zh):gone.png"));
        QCOMPARE(m->document(), w.document());
        QVERIFY(view->isExpanded(m->prefixIndex(1))); // it holds a missing entry
        view->setExpanded(m->prefixIndex(0), true);
        view->setCurrentIndex(m->fileIndex(0, 1));
        auto trigger = [&w](const char *name) { w.findChild<QAction *>(name)->trigger(); };

        VeskDialogSeam::pushAnswer(QString("/new"));
        trigger("action_addPrefix");
        QCOMPARE(shape(*m), QString("/:a.png,b.png (bee);/img (zh):gone.png;/new:"));
        QCOMPARE(m->document(), QrcFile::read(readFile(m_qrc)));
        QCOMPARE(view->currentIndex().data().toString(), QString("b.png (bee)"));
        QVERIFY(view->isExpanded(m->prefixIndex(0)));

        trigger("action_removeFile");
        QCOMPARE(shape(*m), QString("/:a.png;/img (zh):gone.png;/new:"));
        QVERIFY(!readFile(m_qrc).contains("b.png"));

        QVERIFY(w.undo());
        QCOMPARE(shape(*m), QString("/:a.png,b.png (bee);/img (zh):gone.png;/new:"));
        QVERIFY(w.undo());
        QCOMPARE(readFile(m_qrc), kCollection);
        QCOMPARE(shape(*m), QString("/:a.png,b.png (bee);/img (zh):gone.png"));
        QVERIFY(view->isExpanded(m->prefixIndex(0)));
        QVERIFY(w.redo());
        QCOMPARE(shape(*m), QString("/:a.png,b.png (bee);/img (zh):gone.png;/new:"));

        // A drop: a.png onto /new, written and followed.
        QVERIFY(view->moveEntries({m->fileIndex(0, 0).sibling(0, 0)}, m->prefixIndex(2),
                                  QrcTreeView::MoveOn));
        QCOMPARE(shape(*m), QString("/:b.png (bee);/img (zh):gone.png;/new:a.png"));
        QCOMPARE(m->document(), QrcFile::read(readFile(m_qrc)));
        QVERIFY(m->fileAt(view->currentIndex()));
        QCOMPARE(m->fileAt(view->currentIndex())->path, QString("a.png"));
        QVERIFY(w.undo());
        QCOMPARE(shape(*m), QString("/:a.png,b.png (bee);/img (zh):gone.png;/new:"));

        // Changed elsewhere: read again when the tab looks, entries found again by what they
        // say.
        view->setCurrentIndex(m->fileIndex(0, 1));
        QByteArray outside = readFile(m_qrc);
        outside.replace("    <file>a.png</file>\n", "");
        QVERIFY(writeFile(m_qrc, outside));
        QVERIFY(w.checkFileNow());
        QCOMPARE(shape(*m), QString("/:b.png (bee);/img (zh):gone.png;/new:"));
        QCOMPARE(view->currentIndex().data().toString(), QString("b.png (bee)"));
        QVERIFY(view->isExpanded(m->prefixIndex(0)));
    }

    void dropAfterAnOutsideChangeFindsEntriesAgain()
    {
        Fixture f(m_qrc);
        QrcDocumentModel &m = f.model;
        std::unique_ptr<QMimeData> data(m.mimeData({m.fileIndex(0, 1)}));
        // The file read again with an entry before the dragged one: b.png is found by what it
        // says, not by its old row.
        QByteArray outside = kCollection;
        outside.replace("    <file>a.png</file>\n",
                        "    <file>x.png</file>\n    <file>a.png</file>\n");
        QVERIFY(writeFile(m_qrc, outside));
        f.doc.read(m_qrc);
        m.setDocument(f.doc.file().document(), QrcDocumentModel::FollowReading);
        QVERIFY(m.dropMimeData(data.get(), Qt::MoveAction, -1, 0, m.prefixIndex(1)));
        QCOMPARE(shape(m), QString("/:x.png,a.png;/img (zh):gone.png,b.png (bee)"));
        // An entry that is gone is not moved at all.
        std::unique_ptr<QMimeData> goneData(m.mimeData({m.fileIndex(0, 0)}));
        QrcDocument without = m.document();
        without.prefixes[0].files.removeFirst();
        QVERIFY(f.save(without));
        QVERIFY(!m.dropMimeData(goneData.get(), Qt::MoveAction, -1, 0, m.prefixIndex(1)));
        QCOMPARE(shape(m), QString("/:a.png;/img (zh):gone.png,b.png (bee)"));
    }
};

QTEST_MAIN(TstQrcDocumentModel)
#include "tst_qrcdocumentmodel.moc"
