#include "lookresourcewidget.h"
#include "qglobalpath.h"
#include "qrcfile.h"
#include "qrcmainwidget.h"
#include "qrctreeview.h"
#include "resourceitem.h"
#include "testfiles.h"
#include "testimages.h"
#include "testtools.h"
#include "testtreeentries.h"
#include "testwidgets.h"
#include "verifyaddfilesdialog.h"
#include "veskdialogseam.h"
#include "vesktoast.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUndoStack>
#include <QtTest>
#include <memory>

using namespace TestSupport;

namespace
{

const QByteArray kCollection = "<RCC>\r\n"
                               "\t<qresource prefix=\"/\">\r\n"
                               "\t\t<file>resource/image/app.png</file>\r\n"
                               "\t\t<file alias=\"style\">resource/qss/style.qss</file>\r\n"
                               "\t</qresource>\r\n"
                               "\t<qresource lang=\"zh\" prefix=\"/image\">\r\n"
                               "\t\t<file alias=\"logo\">resource/image/logo.png</file>\r\n"
                               "\t</qresource>\r\n"
                               "</RCC>\r\n";

// Qt's own layout, with an entry whose file is not there.
const QByteArray kWithMissing = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n"
                                "  <file>gone.png</file>\n  <file>resource/image/app.png</file>\n"
                                "</qresource>\n</RCC>\n";

} // namespace

class TstQrcMainWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_qrc;

    template <typename T> static T *child(QWidget *w, const char *name)
    {
        return namedChild<T>(w, name);
    }
    static TreeOf treeOf(QRCMainWidget *w) { return TreeOf(w->tree()); }
    static TreeEntry prefixAt(QRCMainWidget *w, int i) { return treeOf(w)->topLevelItem(i); }
    static QAction *action(QRCMainWidget *w, const char *name) { return child<QAction>(w, name); }
    static void select(QRCMainWidget *w, const TreeEntry &item)
    {
        treeOf(w)->setCurrentItem(item);
        emit w->tree()->clicked(w->tree()->currentIndex());
    }
    static QString log(QRCMainWidget *w)
    {
        return child<QTextBrowser>(w, "textBrowser_info")->toPlainText();
    }
    QString file(const QString &rel) const { return m_root + "/" + rel; }

    // Editor on the fixture; autoDel sets "clear invalid items automatically" before loading.
    std::unique_ptr<QRCMainWidget> open(bool autoDel = false, const QString &qrc = QString())
    {
        auto w = std::make_unique<QRCMainWidget>();
        child<QCheckBox>(w.get(), "checkBox_autoDelUnExist")->setChecked(autoDel);
        w->resize(1200, 800);
        w->loadFile(qrc.isEmpty() ? m_qrc : qrc);
        return w;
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
        QFile::remove(QGlobalPath::ConfigFile("qrc.ini"));
        m_dir = std::make_unique<QTemporaryDir>();
        m_root = m_dir->path();
        m_qrc = file("app.qrc");
        QVERIFY(writePng(file("resource/image/app.png"), 64, 32));
        QVERIFY(writePng(file("resource/image/logo.png"), 16, 16));
        QVERIFY(writePng(file("resource/image/icon.png"), 20, 20));
        QVERIFY(writeFile(file("resource/qss/style.qss"), "QWidget{}"));
        QVERIFY(writeFile(m_qrc, kCollection));
    }

    void loadShowsTree()
    {
        auto w = open();
        QCOMPARE(w->filePath(), m_qrc);
        QCOMPARE(w->qrcDir(), m_root);
        TreeOf tree = treeOf(w.get());
        QCOMPARE(tree->headerText(0), QString("前缀名"));
        QCOMPARE(tree->headerText(1), QString("文件名"));
        QCOMPARE(tree->iconSize(), QSize(48, 48));
        QCOMPARE(tree->topLevelItemCount(), 2);
        TreeEntry root = prefixAt(w.get(), 0);
        TreeEntry image = prefixAt(w.get(), 1);
        QCOMPARE(root->text(0), QString("/"));
        QCOMPARE(image->text(0), QString("/image (zh)"));
        QCOMPARE(image->data(0, Qt::UserRole + 1).toString(), QString("zh"));
        QCOMPARE(image->data(0, Qt::UserRole + 2).toString(), QString("/image"));
        QCOMPARE(root->child(0)->text(1), QString("resource/image/app.png"));
        QCOMPARE(root->child(1)->text(1), QString("resource/qss/style.qss (style)"));
        QCOMPARE(root->child(1)->data(1, Qt::UserRole + 1).toString(), QString("style"));
        QCOMPARE(root->child(1)->data(1, Qt::UserRole + 2).toString(),
                 QString("resource/qss/style.qss"));
        QVERIFY(root->child(0)->text(0).isEmpty());
        // 64 x 32 image fitted into 48 x 48.
        const QIcon icon = root->child(0)->icon(1);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().value(0), QSize(48, 24));
        // resource/image/icon.png is in no entry: not healthy, as "Fendrel --check" says.
        auto *health = child<QPushButton>(w.get(), "pushButton_clearUnExist");
        QCOMPARE(health->text(), QString("发现 1 个问题：\n未添加 1 项"));
        QCOMPARE(health->toolTip(), QString("未添加：resource/image/icon.png"));
        QVERIFY(!health->isEnabled());
        QVERIFY(health->property("unhealthy").toBool());
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_function")->isEnabled());
        QVERIFY(!child<QGroupBox>(w.get(), "groupBox_property")->isEnabled());
        QVERIFY(w->missingFiles().isEmpty());
        // Opening changes nothing on disk.
        QCOMPARE(readFile(m_qrc), kCollection);
    }

    void missingEntriesAndClearing()
    {
        QVERIFY(writeFile(
            m_qrc, "<RCC>\n<qresource prefix=\"/\">\n<file>resource/image/app.png</file>\n"
                   "<file>gone1.png</file>\n<file>gone2.png</file>\n</qresource>\n"
                   "<qresource prefix=\"/b\">\n<file>gone3.png</file>\n</qresource>\n</RCC>\n"));
        auto w = open(false);
        TreeEntry root = prefixAt(w.get(), 0);
        QCOMPARE(root->foreground(0).color(), QColor(Qt::red));
        QCOMPARE(root->child(1)->foreground(1).color(), QColor(Qt::red));
        QVERIFY(root->child(1)->icon(1).isNull());
        QVERIFY(root->isExpanded());
        QCOMPARE(w->missingFiles(), (QStringList{"gone1.png", "gone2.png", "gone3.png"}));
        auto *health = child<QPushButton>(w.get(), "pushButton_clearUnExist");
        // Three files of resource/ are in no entry, which the text counts too.
        QCOMPARE(health->text(), QString("清除无效项共 3 项\n未添加 3 项"));
        QVERIFY(health->isEnabled());
        QVERIFY(health->isChecked());
        const QString notAdded =
            "未添加：resource/image/icon.png\n未添加：resource/image/logo.png\n"
            "未添加：resource/qss/style.qss";
        QCOMPARE(health->toolTip(), "gone1.png\ngone2.png\ngone3.png\n" + notAdded);

        health->click();
        QCOMPARE(root->childCount(), 1);
        QCOMPARE(prefixAt(w.get(), 1)->childCount(), 0);
        QCOMPARE(root->foreground(0), QBrush());
        QCOMPARE(health->text(), QString("发现 3 个问题：\n未添加 3 项"));
        QVERIFY(!health->isEnabled());
        QCOMPARE(health->toolTip(), notAdded);
        QVERIFY(log(w.get()).contains("清除无效项：gone1.png\n"));
        QVERIFY(log(w.get()).contains("清除无效项：gone2.png\n"));
        // Only the three lines of the missing entries go; the rest is as the file had it.
        QCOMPARE(readFile(m_qrc),
                 QByteArray("<RCC>\n<qresource prefix=\"/\">\n<file>resource/image/app.png</file>\n"
                            "</qresource>\n<qresource prefix=\"/b\">\n</qresource>\n</RCC>\n"));
    }

    void autoClearIsOffByDefault()
    {
        // Entries whose files are not there yet (an unbuilt .qm, images git has not restored)
        // stay, shown red; the file is not touched.
        QVERIFY(writeFile(m_qrc, kWithMissing));
        QRCMainWidget w;
        QVERIFY(!child<QCheckBox>(&w, "checkBox_autoDelUnExist")->isChecked());
        w.loadFile(m_qrc);
        QCOMPARE(w.missingFiles(), QStringList{"gone.png"});
        QCoreApplication::processEvents();
        QCOMPARE(prefixAt(&w, 0)->childCount(), 2);
        QCOMPARE(readFile(m_qrc), kWithMissing);
        QVERIFY(w.undoStack()->count() == 0);
    }

    void autoClearAfterOpeningCanBeUndone_data()
    {
        QTest::addColumn<bool>("byRefresh");
        QTest::newRow("opening") << false;
        QTest::newRow("refresh") << true;
    }

    void autoClearAfterOpeningCanBeUndone()
    {
        QFETCH(bool, byRefresh);
        QVERIFY(writeFile(m_qrc, kWithMissing));
        auto w = open(byRefresh ? false : true);
        // Reading writes nothing; the removal comes after, as an edit of its own.
        QCOMPARE(readFile(m_qrc), kWithMissing);
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 2);
        if (byRefresh) {
            child<QCheckBox>(w.get(), "checkBox_autoDelUnExist")->setChecked(true);
            child<QPushButton>(w.get(), "pushButton_refresh")->click();
            QCOMPARE(readFile(m_qrc), kWithMissing);
        }
        QTRY_COMPARE(prefixAt(w.get(), 0)->childCount(), 1);
        QCOMPARE(readFile(m_qrc),
                 QByteArray(kWithMissing).replace("  <file>gone.png</file>\n", ""));
        QVERIFY(log(w.get()).contains("清除无效项：gone.png\n"));
        QCOMPARE(w->undoStack()->count(), 1);
        QVERIFY(w->undo());
        QCOMPARE(readFile(m_qrc), kWithMissing);
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 2);
        // The undo reads the file again but does not clear it again.
        QCoreApplication::processEvents();
        QCOMPARE(readFile(m_qrc), kWithMissing);
    }

    void validQtFileKeepsEveryEntry()
    {
        // Valid for rcc, but beyond a line-by-line reading: other attributes, entities,
        // a file on the section's line, Qt Creator's layout.
        QVERIFY(writeFile(file("a&b.txt"), "x"));
        const QByteArray qt =
            "<!DOCTYPE RCC><RCC version=\"1.0\">\n"
            "<qresource prefix=\"/\"><file>resource/image/app.png</file>\n"
            "    <file compress=\"9\" threshold=\"70\">resource/image/logo.png</file>\n"
            "    <file alias=\"and\">a&amp;b.txt</file>\n"
            "</qresource>\n</RCC>\n";
        QVERIFY(writeFile(m_qrc, qt));
        auto w = open(true); // the default: invalid entries cleared at once
        TreeEntry root = prefixAt(w.get(), 0);
        QCOMPARE(root->childCount(), 3);
        QVERIFY(w->missingFiles().isEmpty());
        QCOMPARE(root->child(2)->text(1), QString("a&b.txt (and)"));
        select(w.get(), root->child(0));
        action(w.get(), "action_removeFile")->trigger();
        const QByteArray saved = readFile(m_qrc);
        QCOMPARE(saved,
                 QByteArray(
                     "<RCC>\r\n\t<qresource prefix=\"/\">\r\n"
                     "\t\t<file compress=\"9\" threshold=\"70\">resource/image/logo.png</file>\r\n"
                     "\t\t<file alias=\"and\">a&amp;b.txt</file>\r\n"
                     "\t</qresource>\r\n</RCC>\r\n"));
        QProcess rcc;
        rcc.start(rccProgram(), {m_qrc, "-o", "/dev/null"});
        QVERIFY(rcc.waitForFinished(30000));
        QVERIFY2(rcc.exitCode() == 0, rcc.readAllStandardError().constData());
    }

    void addPrefix()
    {
        auto w = open();
        TreeOf tree = treeOf(w.get());
        VeskDialogSeam::pushAnswer(QString("img"));
        child<QPushButton>(w.get(), "pushButton_addFrefix")->click();
        QCOMPARE(VeskDialogSeam::last().title, QString("添加前缀"));
        QCOMPARE(VeskDialogSeam::last().text, QString("请输入前缀名(只能输入字母，不能有中文)："));
        QCOMPARE(VeskDialogSeam::last().options, QStringList{"/"});
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(2)->text(0), QString("/img"));
        QVERIFY(readFile(m_qrc).contains("\t<qresource prefix=\"/img\">\r\n"));

        VeskDialogSeam::pushAnswer(QString("/img"));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().title, QString("提示"));
        QCOMPARE(VeskDialogSeam::last().text, QString("已存在前缀：/img"));

        VeskDialogSeam::pushAnswer(QString("/IMG"));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(tree->topLevelItemCount(), 4);

        // "/image (zh)" is not the display text "/image": accepted.
        VeskDialogSeam::pushAnswer(QString("/image"));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(tree->topLevelItemCount(), 5);

        // A Chinese or empty name is refused with a word; a cancelled dialog says nothing.
        const int records = VeskDialogSeam::count();
        VeskDialogSeam::pushAnswer(QString::fromUtf8("图片"));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().text, QString("不能输入中文：图片，未做修改。"));
        VeskDialogSeam::pushAnswer(QString(""));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(VeskDialogSeam::last().text, QString("输入为空，未做修改。"));
        action(w.get(), "action_addPrefix")->trigger(); // cancelled
        QCOMPARE(tree->topLevelItemCount(), 5);
        QCOMPARE(VeskDialogSeam::count(), records + 5);
    }

    void emptyCollectionTakesFirstPrefixFromButton()
    {
        QVERIFY(writeFile(m_qrc, "<RCC>\r\n</RCC>\r\n"));
        auto w = open();
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 0);
        auto *button = child<QPushButton>(w.get(), "pushButton_addFrefix");
        QVERIFY(button->isEnabled() && button->isEnabledTo(w.get()));
        VeskDialogSeam::pushAnswer(QString("/first"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 1);
        QCOMPARE(readFile(m_qrc), QByteArray("<RCC>\r\n\t<qresource prefix=\"/first\">\r\n"
                                             "\t</qresource>\r\n</RCC>\r\n"));
    }

    void refusedNamesSaySo_data()
    {
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("file, Chinese")
            << false << QString::fromUtf8("图标") << QString("不能输入中文：图标，未做修改。");
        QTest::newRow("file, empty") << false << QString("") << QString("输入为空，未做修改。");
        QTest::newRow("prefix, Chinese")
            << true << QString::fromUtf8("图") << QString("不能输入中文：图，未做修改。");
    }

    void refusedNamesSaySo()
    {
        QFETCH(bool, prefix);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        auto w = open();
        select(w.get(), prefix ? prefixAt(w.get(), 1) : prefixAt(w.get(), 0)->child(0));
        VeskDialogSeam::pushAnswer(answer);
        action(w.get(), "action_rename")->trigger();
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().text, message);
        QCOMPARE(readFile(m_qrc), kCollection);
    }

    void chinesePathsAreListed()
    {
        const QString dir = file(QString::fromUtf8("项目"));
        QVERIFY(writePng(dir + "/resource/a.png", 2, 2));
        QVERIFY(writePng(dir + "/resource/b.png", 2, 2));
        QVERIFY(writeFile(dir + "/x.qrc", "<RCC><qresource prefix=\"/\"/></RCC>"));
        auto w = open(false, dir + "/x.qrc");
        select(w.get(), prefixAt(w.get(), 0));
        action(w.get(), "action_addResource")->trigger();
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QString("以下文件的路径含有中文字符，不能加入qrc，未添加：\n%1\n%2")
                     .arg(dir + "/resource/a.png", dir + "/resource/b.png"));
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 0);
    }

    void propertyFieldsApplyOnEditFinished()
    {
        auto w = open();
        TreeEntry image = prefixAt(w.get(), 1);
        select(w.get(), image);
        QCOMPARE(child<QStackedWidget>(w.get(), "stackedWidget")->currentWidget()->objectName(),
                 QString("page_prefix"));
        QCOMPARE(child<QLabel>(w.get(), "label_prefixItemCount")->text(), QString("共 1 项"));
        auto edit = [&](const char *name, const QString &text) {
            auto *e = child<QLineEdit>(w.get(), name);
            e->setText(text);
            e->setModified(true);
            emit e->editingFinished();
        };
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_lang")->text(), QString("zh"));
        edit("lineEdit_lang", "en");
        QCOMPARE(image->text(0), QString("/image (en)"));
        edit("lineEdit_lang", QString());
        QCOMPARE(image->text(0), QString("/image"));
        edit("lineEdit_prefix", "pics");
        QCOMPARE(image->text(0), QString("/pics"));
        edit("lineEdit_prefix", QString()); // an empty prefix is refused
        edit("lineEdit_prefix", QString::fromUtf8("图"));
        QCOMPARE(image->data(0, Qt::UserRole + 2).toString(), QString("/pics"));
        QVERIFY(readFile(m_qrc).contains("\t<qresource prefix=\"/pics\">\r\n"));

        TreeEntry logo = image->child(0);
        select(w.get(), logo);
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_alias")->text(), QString("logo"));
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_file")->text(), QString("logo"));
        edit("lineEdit_alias", "brand");
        QCOMPARE(logo->text(1), QString("resource/image/logo.png (brand)"));
        edit("lineEdit_alias", QString::fromUtf8("标志"));
        QCOMPARE(logo->text(1), QString("resource/image/logo.png (brand)"));
        edit("lineEdit_alias", QString());
        QCOMPARE(logo->text(1), QString("resource/image/logo.png"));
        edit("lineEdit_file", "brand");
        QCOMPARE(logo->text(1), QString("resource/image/brand.png"));
        QVERIFY(QFile::exists(file("resource/image/brand.png")));
        QVERIFY(readFile(m_qrc).contains("\t\t<file>resource/image/brand.png</file>\r\n"));
    }

    void selectingShowsFileDetails()
    {
        auto w = open();
        TreeEntry root = prefixAt(w.get(), 0);
        select(w.get(), root->child(0));
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_custom_width")->text(), QString("64"));
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_custom_height")->text(), QString("32"));
        QCOMPARE(child<QLabel>(w.get(), "label_imageSize")->text(), QString("尺寸大小：64 * 32"));
        QVERIFY(child<QLabel>(w.get(), "label_fileSize")->text().startsWith("文件大小："));
        QVERIFY(!child<QLabel>(w.get(), "label_preview")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_qss")->isEnabled());
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_images")->isEnabled());
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_paths")->isEnabled());
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_property")->isEnabled());
        select(w.get(), root->child(1));
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_file")->text(), QString("style"));
        QVERIFY(!child<QGroupBox>(w.get(), "groupBox_qss")->isEnabled());
        QVERIFY(!child<QGroupBox>(w.get(), "groupBox_images")->isEnabled());
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_paths")->isEnabled());
        child<QCheckBox>(w.get(), "checkBox_noShowSuffix")->setChecked(false);
        select(w.get(), root->child(1));
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_file")->text(), QString("style.qss"));
        // A click on a prefix entry opens or closes it and disables the snippets.
        const bool wasExpanded = root->isExpanded();
        select(w.get(), root);
        QCOMPARE(root->isExpanded(), !wasExpanded);
        QVERIFY(!child<QGroupBox>(w.get(), "groupBox_paths")->isEnabled());
    }

    void previewFitsLabel()
    {
        QVERIFY(writePng(file("resource/image/app.png"), 400, 300));
        auto w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        select(w.get(), prefixAt(w.get(), 0)->child(0));
        auto *preview = child<QLabel>(w.get(), "label_preview");
        QVERIFY(preview->height() >= 120);
        const QSize shown = preview->pixmap(Qt::ReturnByValue).size();
        QCOMPARE(shown, QSize(400, 300).scaled(preview->size(), Qt::KeepAspectRatio));
        QCOMPARE(child<QLabel>(w.get(), "label_imageSize")->text(), QString("尺寸大小：400 * 300"));
    }

    void oneKeyLanguageAndAliases()
    {
        auto w = open();
        VeskDialogSeam::pushAnswer(QString("en"));
        child<QPushButton>(w.get(), "pushButton_oneKeySetLang")->click();
        QCOMPARE(VeskDialogSeam::last().title, QString("设置语言"));
        QCOMPARE(VeskDialogSeam::last().options, QStringList{"zh"});
        QCOMPARE(prefixAt(w.get(), 0)->text(0), QString("/ (en)"));
        QCOMPARE(prefixAt(w.get(), 1)->text(0), QString("/image (en)"));
        VeskDialogSeam::pushAnswer(QString::fromUtf8("中文"));
        action(w.get(), "action_oneKeySetLang")->trigger();
        QCOMPARE(prefixAt(w.get(), 0)->text(0), QString("/ (en)"));
        VeskDialogSeam::pushAnswer(QString("")); // empty is allowed: clears every language
        action(w.get(), "action_oneKeySetLang")->trigger();
        QCOMPARE(prefixAt(w.get(), 1)->text(0), QString("/image"));

        TreeEntry root = prefixAt(w.get(), 0);
        select(w.get(), root);
        action(w.get(), "action_oneKeySetAlias")->trigger();
        QCOMPARE(root->child(0)->text(1), QString("resource/image/app.png (app.png)"));
        QCOMPARE(root->child(1)->text(1), QString("resource/qss/style.qss (style.qss)"));
        QVERIFY(readFile(m_qrc).contains("<file alias=\"app.png\">resource/image/app.png</file>"));
        action(w.get(), "action_oneKeyUnAlias")->trigger();
        QCOMPARE(root->child(1)->text(1), QString("resource/qss/style.qss"));
        QVERIFY(readFile(m_qrc).contains("\t\t<file>resource/qss/style.qss</file>\r\n"));

        // Set language / alias from the menu.
        select(w.get(), prefixAt(w.get(), 1));
        VeskDialogSeam::pushAnswer(QString("fr"));
        action(w.get(), "action_setLang")->trigger();
        QCOMPARE(prefixAt(w.get(), 1)->text(0), QString("/image (fr)"));
        select(w.get(), root->child(0));
        VeskDialogSeam::pushAnswer(QString("appIcon"));
        action(w.get(), "action_setAlias")->trigger();
        QCOMPARE(VeskDialogSeam::last().title, QString("设置别名"));
        QCOMPARE(root->child(0)->text(1), QString("resource/image/app.png (appIcon)"));
        VeskDialogSeam::pushAnswer(QString("")); // empty: ignored
        action(w.get(), "action_setAlias")->trigger();
        QCOMPARE(root->child(0)->text(1), QString("resource/image/app.png (appIcon)"));
    }

    void renamePrefix()
    {
        QVERIFY(writeFile(m_qrc, "<RCC><qresource prefix=\"/a/b\"/></RCC>"));
        auto w = open();
        select(w.get(), prefixAt(w.get(), 0));
        VeskDialogSeam::pushAnswer(QString("ab"));
        action(w.get(), "action_rename")->trigger();
        QCOMPARE(VeskDialogSeam::last().title, QString("重命名"));
        QCOMPARE(VeskDialogSeam::last().options, QStringList{"ab"});
        QCOMPARE(prefixAt(w.get(), 0)->text(0), QString("/ab"));
    }

    void renameFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("hideSuffix");
        QTest::addColumn<QString>("entry"); // resulting entry path
        QTest::addColumn<QString>("message");
        QTest::newRow("same name ignoring case") << "Logo" << true << "resource/image/logo.png"
                                                 << "";
        QTest::newRow("suffix added") << "brand" << true << "resource/image/brand.png"
                                      << "";
        QTest::newRow("suffix typed") << "brand.png" << true << "resource/image/brand.png"
                                      << "";
        QTest::newRow("suffix shown") << "brand.gif" << false << "resource/image/brand.gif"
                                      << "";
        QTest::newRow("existing target") << "icon" << true << "resource/image/logo.png"
                                         << "重命名失败";
        QTest::newRow("separator refused") << "../x" << true << "resource/image/logo.png"
                                           << "重命名失败";
    }
    void renameFile()
    {
        QFETCH(QString, answer);
        QFETCH(bool, hideSuffix);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        auto w = open();
        child<QCheckBox>(w.get(), "checkBox_noShowSuffix")->setChecked(hideSuffix);
        TreeEntry logo = prefixAt(w.get(), 1)->child(0);
        select(w.get(), logo);
        const QByteArray before = readFile(file("resource/image/icon.png"));
        VeskDialogSeam::pushAnswer(answer);
        action(w.get(), "action_rename")->trigger();
        QCOMPARE(VeskDialogSeam::records().first().options,
                 QStringList{hideSuffix ? "logo" : "logo.png"});
        QCOMPARE(logo->data(1, Qt::UserRole + 2).toString(), entry);
        QCOMPARE(logo->text(1), entry + " (logo)");
        QVERIFY(QFile::exists(file(entry)));
        QCOMPARE(readFile(file("resource/image/icon.png")), before);
        if (message.isEmpty()) {
            QCOMPARE(VeskDialogSeam::count("information"), 0);
        } else {
            QCOMPARE(VeskDialogSeam::last().text, message);
        }
        if (entry != "resource/image/logo.png") {
            QVERIFY(!QFile::exists(file("resource/image/logo.png")));
            QVERIFY(readFile(m_qrc).contains(
                QString("<file alias=\"logo\">%1</file>").arg(entry).toUtf8()));
        }
    }

    void renameFollowsEveryEntryOfTheFile()
    {
        QVERIFY(writeFile(m_qrc,
                          "<RCC>\n<qresource prefix=\"/\">\n"
                          "<file>resource/image/app.png</file>\n"
                          "<file>resource/image/icon.png</file>\n"
                          "</qresource>\n<qresource prefix=\"/b\">\n"
                          "<file alias=\"pic\" threshold=\"30\">resource/image/app.png</file>\n"
                          "<file>./resource/image/app.png</file>\n"
                          "</qresource>\n</RCC>\n"));
        auto w = open(true);
        select(w.get(), prefixAt(w.get(), 0)->child(0));
        QVERIFY(w->renameFile("renamed"));
        QVERIFY(QFile::exists(file("resource/image/renamed.png")));
        // Refreshing keeps them all: none of them names a missing file.
        child<QPushButton>(w.get(), "pushButton_refresh")->click();
        const QrcDocument doc = QrcFile::read(readFile(m_qrc));
        QCOMPARE(doc.prefixes.size(), 2);
        QCOMPARE(doc.prefixes.at(0).files.size(), 2);
        QCOMPARE(doc.prefixes.at(0).files.at(0).path, QString("resource/image/renamed.png"));
        QCOMPARE(doc.prefixes.at(0).files.at(1).path, QString("resource/image/icon.png"));
        QCOMPARE(doc.prefixes.at(1).files.size(), 2);
        for (const QrcFileEntry &e : doc.prefixes.at(1).files)
            QCOMPARE(e.path, QString("resource/image/renamed.png"));
        QCOMPARE(doc.prefixes.at(1).files.at(0).alias, QString("pic"));
        QCOMPARE(doc.prefixes.at(1).files.at(0).extra,
                 (QrcAttributes{{QString("threshold"), QString("30")}}));
        // logo.png and style.qss are in no entry.
        QCOMPARE(child<QPushButton>(w.get(), "pushButton_clearUnExist")->text(),
                 QString("发现 2 个问题：\n未添加 2 项"));
        if (!rccProgram().isEmpty()) {
            QProcess rcc;
            rcc.setWorkingDirectory(m_root);
            rcc.start(rccProgram(), {"--list-mapping", m_qrc});
            QVERIFY(rcc.waitForFinished(30000));
            QCOMPARE(rcc.exitCode(), 0);
            const QByteArray mapping = rcc.readAllStandardOutput();
            QCOMPARE(mapping.count('\n'), 4);
            QVERIFY(mapping.contains(":/b/pic\t" + file("resource/image/renamed.png").toUtf8()));
            QCOMPARE(mapping.count("app.png"), 0);
        }
    }

    void deletingAndRemoving()
    {
        auto w = open();
        const QByteArray before = readFile(m_qrc);
        select(w.get(), prefixAt(w.get(), 1));
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        action(w.get(), "action_delPrefix")->trigger();
        // The question is about the prefix, not about a file.
        QCOMPARE(VeskDialogSeam::last().title, QString("删除前缀"));
        QCOMPARE(VeskDialogSeam::last().text, QString("确定要删除前缀：/image ？"));
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 2);
        QCOMPARE(readFile(m_qrc), before);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        action(w.get(), "action_delPrefix")->trigger();
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 1);
        QVERIFY(log(w.get()).contains("删除前缀：/image\n"));
        QVERIFY(!readFile(m_qrc).contains("prefix=\"/image\""));
        QVERIFY(QFile::exists(file("resource/image/logo.png")));

        TreeEntry root = prefixAt(w.get(), 0);
        select(w.get(), root->child(1));
        action(w.get(), "action_removeFile")->trigger();
        QCOMPARE(root->childCount(), 1);
        QVERIFY(log(w.get()).contains("移除文件：resource/qss/style.qss\n"));
        QVERIFY(QFile::exists(file("resource/qss/style.qss")));
        QVERIFY(!readFile(m_qrc).contains("style.qss"));

        select(w.get(), root->child(0));
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        action(w.get(), "action_delFile")->trigger();
        QCOMPARE(VeskDialogSeam::last().text, QString("确定删除该文件吗？本地也会永久删除"));
        QCOMPARE(root->childCount(), 1);
        QVERIFY(QFile::exists(file("resource/image/app.png")));
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        action(w.get(), "action_delFile")->trigger();
        QCOMPARE(root->childCount(), 0);
        QVERIFY(!QFile::exists(file("resource/image/app.png")));
        QVERIFY(log(w.get()).contains("删除文件：resource/image/app.png\n"));
    }

    void onlyClearFiles()
    {
        auto w = open();
        select(w.get(), prefixAt(w.get(), 0));
        action(w.get(), "action_onlyClearFiles")->trigger();
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 0);
        QVERIFY(!readFile(m_qrc).contains("app.png"));
        QVERIFY(readFile(m_qrc).contains("logo.png"));
    }

    void refreshKeepsExpandedPrefixes()
    {
        auto w = open();
        prefixAt(w.get(), 0)->setExpanded(false);
        prefixAt(w.get(), 1)->setExpanded(true);
        // Another program changes the file.
        QVERIFY(writeFile(
            m_qrc,
            QByteArray(kCollection).replace("resource/image/app.png", "resource/image/icon.png")));
        child<QPushButton>(w.get(), "pushButton_refresh")->click();
        QCOMPARE(prefixAt(w.get(), 0)->child(0)->text(1), QString("resource/image/icon.png"));
        QVERIFY(!prefixAt(w.get(), 0)->isExpanded());
        QVERIFY(prefixAt(w.get(), 1)->isExpanded());
        QVERIFY(!child<QGroupBox>(w.get(), "groupBox_property")->isEnabled());
    }

    void resourcePathsAndClipboard()
    {
        auto w = open();
        TreeEntry root = prefixAt(w.get(), 0);
        TreeEntry logo = prefixAt(w.get(), 1)->child(0);
        QCOMPARE(QRCMainWidget::resourcePathOf(root->child(0)),
                 QString("://resource/image/app.png"));
        QCOMPARE(QRCMainWidget::resourcePathOf(logo), QString(":/image/logo"));
        QApplication::clipboard()->setText("before");
        treeOf(w.get())->setCurrentItem(root);
        emit w->tree()->doubleClicked(root);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(VeskDialogSeam::count("toast"), 0);
        treeOf(w.get())->setCurrentItem(root->child(0));
        emit w->tree()->doubleClicked(root->child(0));
        QCOMPARE(QApplication::clipboard()->text(), QString("://resource/image/app.png"));
        QCOMPARE(VeskDialogSeam::last().kind, QString("toast"));
        QCOMPARE(VeskDialogSeam::last().text, QString("已复制"));
        treeOf(w.get())->setCurrentItem(logo);
        action(w.get(), "action_copyToClipboard")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString(":/image/logo"));
        w->copyResourceSnippet("image: url(%1);");
        QCOMPARE(QApplication::clipboard()->text(), QString("image: url(:/image/logo);"));

        QCOMPARE(w->prefixDisplayNames(), (QStringList{"/", "/image (zh)"}));
        QCOMPARE(w->existingFilesOfPrefix("/"),
                 (QStringList{file("resource/image/app.png"), file("resource/qss/style.qss")}));
        QCOMPARE(w->resourcePathsOfPrefix("/"),
                 (QStringList{"://resource/image/app.png", "://style"}));
        QCOMPARE(w->existingFilesOfPrefix("/image"), QStringList());
    }

    void browserAndReverseLookup()
    {
        QVERIFY(writePng(file("resource/image/app.png"), 200, 100));
        auto w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *stack = child<QStackedWidget>(w.get(), "stackedWidget_qrc");
        auto *button = child<QPushButton>(w.get(), "pushButton_oneKeyLookResource");
        button->click();
        QCOMPARE(stack->currentWidget()->objectName(), QString("page_look"));
        auto *browser = qobject_cast<LookResourceWidget *>(stack->currentWidget());
        QVERIFY(browser);
        QCOMPARE(browser->tileCount(), 3);
        // Inside the editor (whose style sheet sets a label height) the picture box stays
        // 150 x 150 and a wide image fills its width.
        ResourceItem *appTile = nullptr;
        for (ResourceItem *tile : browser->findChildren<ResourceItem *>())
            if (tile->resourcePath() == "://resource/image/app.png")
                appTile = tile;
        QVERIFY(appTile);
        QTRY_VERIFY(appTile->hasPixmap());
        auto *appIcon = appTile->findChild<QLabel *>("label_icon");
        QCOMPARE(appIcon->size(), QSize(150, 150));
        QCOMPARE(appIcon->pixmap(Qt::ReturnByValue).size(), QSize(150, 75));
        emit browser->clickedSig(":/image/logo");
        TreeEntry logo = prefixAt(w.get(), 1)->child(0);
        QCOMPARE(treeOf(w.get())->currentItem(), logo);
        QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_alias")->text(), QString("logo"));
        emit browser->clickedSig("://resource/image/app.png");
        QCOMPARE(treeOf(w.get())->currentItem(), prefixAt(w.get(), 0)->child(0));
        emit browser->clickedSig(":/nothing/here.png");
        QCOMPARE(treeOf(w.get())->currentItem(), prefixAt(w.get(), 0)->child(0));
        button->click();
        QCOMPARE(stack->currentWidget()->objectName(), QString("page_qrc"));

        // View a prefix: its tiles, or a notice when it has none.
        select(w.get(), prefixAt(w.get(), 1));
        action(w.get(), "action_look")->trigger();
        QCOMPARE(stack->currentWidget(), browser);
        QCOMPARE(browser->tileCount(), 1);
        button->click();
        VeskDialogSeam::pushAnswer(QString("/empty"));
        action(w.get(), "action_addPrefix")->trigger();
        select(w.get(), prefixAt(w.get(), 2));
        action(w.get(), "action_look")->trigger();
        QCOMPARE(VeskDialogSeam::last().text, QString("该前缀下没有资源可以查看的"));
    }

    void openInFileManagerMissingFile()
    {
        QVERIFY(writeFile(m_qrc,
                          "<RCC><qresource prefix=\"/\"><file>gone.png</file></qresource></RCC>"));
        auto w = open(false);
        select(w.get(), prefixAt(w.get(), 0)->child(0));
        action(w.get(), "action_openInExplorer")->trigger();
        QCOMPARE(VeskDialogSeam::last().text, QString("该文件不存在了，无法打开该文件路径。"));
    }

    void contextMenus()
    {
        QRCMainWidget empty;
        emit empty.tree()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(VeskDialogSeam::last().text, QString("请先选择qrc文件。"));
        auto w = open();
        auto names = [&](TreeEntry item) {
            QStringList list;
            for (QAction *a : w->contextMenuActions(item))
                list << (a ? a->objectName() : QString("-"));
            return list;
        };
        QCOMPARE(names(nullptr),
                 (QStringList{"action_addPrefix", "action_delUnExist", "action_oneKeySetLang", "-",
                              "action_undo", "action_redo"}));
        QCOMPARE(
            names(prefixAt(w.get(), 0)->child(0)),
            (QStringList{"action_look", "action_collapse", "-", "action_replace", "action_copyFile",
                         "action_rename", "action_removeFile", "action_delFile",
                         "action_moveToPrefix", "action_setAlias", "-", "action_openInExplorer",
                         "action_copyToClipboard", "-", "action_undo", "action_redo"}));
        QCOMPARE(names(prefixAt(w.get(), 0)),
                 (QStringList{"action_addResource", "action_addDirFiles", "action_addFile", "-",
                              "action_look", "action_rename", "action_moveToPrefix",
                              "action_setLang", "-", "action_onlyClearFiles", "action_delPrefix",
                              "-", "action_oneKeySetAlias", "action_oneKeyUnAlias", "-",
                              "action_undo", "action_redo"}));
        QCOMPARE(action(w.get(), "action_undo")->text(), QString("撤销"));
        QCOMPARE(action(w.get(), "action_redo")->text(), QString("重做"));
        QCOMPARE(action(w.get(), "action_addResource")->text(), QString("添加文件夹（resource）"));
        QCOMPARE(action(w.get(), "action_replace")->toolTip(), QString("替换文件"));
    }

    void addFilesInsideAndOutside()
    {
        auto w = open();
        QVERIFY(writePng(file("resource/image/new.png"), 8, 8));
        select(w.get(), prefixAt(w.get(), 1));
        VeskDialogSeam::pushAnswer(
            QStringList{file("resource/image/new.png"), file("resource/image/logo.png")});
        action(w.get(), "action_addFile")->trigger();
        QCOMPARE(VeskDialogSeam::last().title, QString("选择文件"));
        TreeEntry image = prefixAt(w.get(), 1);
        QCOMPARE(image->childCount(), 2); // logo.png was there already
        QCOMPARE(image->child(1)->text(1), QString("resource/image/new.png"));
        QVERIFY(!image->child(1)->icon(1).isNull());
        QVERIFY(log(w.get()).contains("前缀：/image (zh) 添加文件：resource/image/new.png\n"));
        QVERIFY(!log(w.get()).contains("resource/image/logo.png"));
        QVERIFY(readFile(m_qrc).contains("\t\t<file>resource/image/new.png</file>\r\n"));
        // Within one batch a file listed twice is added once, a present one not again.
        w->addFilesToPrefix({file("resource/image/icon.png"), file("resource/image/icon.png"),
                             file("resource/image/new.png")},
                            "/image (zh)", false);
        QCOMPARE(image->childCount(), 3);
        QCOMPARE(image->child(2)->text(1), QString("resource/image/icon.png"));
        QCOMPARE(log(w.get()).count("resource/image/icon.png"), 1);
        QCOMPARE(readFile(m_qrc).count("<file>resource/image/icon.png</file>"), 1);

        // From outside: copied into the folder at the chosen place, the source stays.
        QTemporaryDir other;
        const QString outside = other.filePath("far.png");
        QVERIFY(writePng(outside, 4, 4));
        const QString target = file("resource/image/far.png");
        VeskDialogSeam::pushAnswer(target);
        w->addFileToPrefix("/", outside);
        QCOMPARE(VeskDialogSeam::last().kind, QString("getSaveFileName"));
        QCOMPARE(VeskDialogSeam::last().title, QString("选择存放位置"));
        QCOMPARE(VeskDialogSeam::last().text, target); // proposed path
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFile::exists(target));
        QCOMPARE(prefixAt(w.get(), 0)->child(2)->text(1), QString("resource/image/far.png"));

        // An existing target is not overwritten; a cancelled dialog adds nothing.
        const QByteArray old = readFile(target);
        QVERIFY(writePng(outside, 6, 6));
        VeskDialogSeam::pushAnswer(target);
        w->addFileToPrefix("/image (zh)", outside);
        QVERIFY(log(w.get()).endsWith("复制文件到资源路径失败\n"));
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QString("复制文件到资源路径失败：%1 已存在，未覆盖。").arg(target));
        QCOMPARE(readFile(target), old);
        QCOMPARE(prefixAt(w.get(), 1)->childCount(), 3);
        w->addFileToPrefix("/image (zh)", outside);
        QCOMPARE(prefixAt(w.get(), 1)->childCount(), 3);

        // A folder that only starts like the collection folder is outside it.
        QVERIFY(!w->isInsideQrcDir(m_root + "2/a.png"));
        QVERIFY(w->isInsideQrcDir(m_root + "/a.png"));
        QCOMPARE(w->entryPath(m_root + "/x" + m_root + "/a.png"), "x" + m_root + "/a.png");
        // An unknown prefix text adds nothing.
        w->addFileToPrefix("/nope", file("resource/image/icon.png"));
        QCOMPARE(prefixAt(w.get(), 0)->childCount() + prefixAt(w.get(), 1)->childCount(), 6);
    }

    void folderFilter_data()
    {
        QTest::addColumn<bool>("onlyImages");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("only images and styles")
            << true << QStringList{"a.PNG", "b.qss", "sub/d.png"};
        QTest::newRow("all files") << false << QStringList{"a.PNG", "b.qss", "c.txt", "sub/d.png"};
    }
    void folderFilter()
    {
        QFETCH(bool, onlyImages);
        QFETCH(QStringList, offered);
        const QString folder = file("pick");
        QVERIFY(writeFile(folder + "/c.txt", "x"));
        QVERIFY(writeFile(folder + "/b.qss", "x"));
        QVERIFY(writePng(folder + "/a.PNG", 2, 2));
        QVERIFY(writePng(folder + "/sub/d.png", 2, 2));
        QVERIFY(writePng(folder + QString::fromUtf8("/图片.png"), 2, 2));
        QVERIFY(writePng(folder + QString::fromUtf8("/中文/e.png"), 2, 2));
        auto w = open();
        child<QRadioButton>(w.get(), onlyImages ? "radioButton_onlyImages" : "radioButton_allFiles")
            ->setChecked(true);
        QStringList expected;
        for (const QString &f : offered)
            expected << folder + "/" + f;
        QCOMPARE(w->listFolderFiles(folder, true), expected);
        // Not recursive: files directly in the folder, no suffix filter, still no Chinese.
        QCOMPARE(w->listFolderFiles(folder, false),
                 (QStringList{folder + "/a.PNG", folder + "/b.qss", folder + "/c.txt"}));
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        QTemporaryDir other;
        QVERIFY(w->listFolderFiles(other.path(), true).isEmpty());
        QCOMPARE(VeskDialogSeam::last().text, QString("请先选择与qrc文件同级的路径。"));
    }

    void chineseCollectionFolderOffersNothing()
    {
        const QString dir = file(QString::fromUtf8("项目"));
        QVERIFY(writePng(dir + "/resource/a.png", 2, 2));
        QVERIFY(writeFile(dir + "/x.qrc", "<RCC><qresource prefix=\"/\"/></RCC>"));
        auto w = open(false, dir + "/x.qrc");
        QVERIFY(w->listFolderFiles(dir + "/resource", true).isEmpty());
    }

    void addResourceFolderWithConfirmation()
    {
        auto w = open();
        TreeEntry image = prefixAt(w.get(), 1);
        select(w.get(), image);
        action(w.get(), "action_addResource")->trigger();
        auto *dialog = w->findChild<VerifyAddFilesDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->size(), w->size());
        auto *list = dialog->findChild<QListWidget *>("listWidget");
        // It holds the tab's window until it is answered, and has the keys.
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->focusWidget(), list);
        // logo.png is in this prefix already; app.png (in "/") is offered again.
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QCOMPARE(shown, (QStringList{"/resource/image/app.png", "/resource/image/icon.png",
                                     "/resource/qss/style.qss"}));
        QCOMPARE(image->childCount(), 1); // nothing added before the answer
        list->item(2)->setCheckState(Qt::Unchecked);
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(image->childCount(), 3);
        QCOMPARE(image->child(1)->text(1), QString("resource/image/app.png"));
        QCOMPARE(image->child(2)->text(1), QString("resource/image/icon.png"));
        QVERIFY(readFile(m_qrc).contains("\t\t<file>resource/image/icon.png</file>\r\n"));
        QTRY_VERIFY(!w->findChild<VerifyAddFilesDialog *>());

        // A batch of one goes in without the dialog.
        action(w.get(), "action_addResource")->trigger();
        QVERIFY(!w->findChild<VerifyAddFilesDialog *>());
        QCOMPARE(image->childCount(), 4);
        action(w.get(), "action_addResource")->trigger();
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QCOMPARE(VeskDialogSeam::last().text, QString("目录下资源文件都已添加了"));
    }

    void addResourceWithoutFolder()
    {
        QVERIFY(QDir(file("resource")).removeRecursively());
        auto w = open(false);
        select(w.get(), prefixAt(w.get(), 0));
        action(w.get(), "action_addResource")->trigger();
        QCOMPARE(VeskDialogSeam::last().text, QString("目录下没有resource文件夹"));
        QVERIFY(QDir().mkpath(file("resource/empty")));
        action(w.get(), "action_addResource")->trigger();
        QCOMPARE(VeskDialogSeam::last().text, QString("目录下没有资源文件"));
    }

    void addFolderFromChooser()
    {
        auto w = open();
        select(w.get(), prefixAt(w.get(), 0));
        VeskDialogSeam::pushAnswer(file("resource/image"));
        action(w.get(), "action_addDirFiles")->trigger();
        QCOMPARE(VeskDialogSeam::records().first().title, QString("选择目录"));
        auto *dialog = w->findChild<VerifyAddFilesDialog *>();
        QVERIFY(dialog);
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        QStringList paths;
        for (int i = 0; i < prefixAt(w.get(), 0)->childCount(); ++i)
            paths << prefixAt(w.get(), 0)->child(i)->text(1);
        QCOMPARE(paths, (QStringList{"resource/image/app.png", "resource/qss/style.qss (style)",
                                     "resource/image/icon.png", "resource/image/logo.png"}));
    }

    void saveFailureKeepsOldFile()
    {
        // A path under a regular file cannot be written, even as root.
        const QString blocker = file("plain");
        QVERIFY(writeFile(blocker, "old bytes"));
        auto w = open(false, blocker + "/app.qrc");
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 0);
        QCOMPARE(child<QPushButton>(w.get(), "pushButton_clearUnExist")->text(),
                 QString("qrc健康正常"));
        VeskDialogSeam::pushAnswer(QString("/x"));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().title, QString("提示"));
        QCOMPARE(VeskDialogSeam::last().text, QString("写入qrc文件失败。"));
        QCOMPARE(readFile(blocker), QByteArray("old bytes"));
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 1); // the tree keeps the change

        // A folder in place of the file, and the open collection stays as it was.
        auto good = open();
        QVERIFY(QDir().mkpath(file("folder.qrc")));
        QVERIFY(!good->writeQrc(file("folder.qrc")));
        QVERIFY(QFileInfo(file("folder.qrc")).isDir());
        QVERIFY(!good->writeQrc(blocker + "/x.qrc"));
        QCOMPARE(readFile(m_qrc), kCollection);
        QCOMPARE(readFile(blocker), QByteArray("old bytes"));
    }

    void vanishedFolderKeepsLastContentReadOnly()
    {
        auto w = open();
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_useWatcher")->isChecked());
        auto *health = child<QPushButton>(w.get(), "pushButton_clearUnExist");
        prefixAt(w.get(), 1)->setExpanded(true);
        const QString away = m_root + "_away";
        QVERIFY(QDir().rename(m_root, away));

        // The tab says so and keeps what it showed.
        QTRY_COMPARE(health->text(), QString("qrc文件不存在"));
        auto *banner = child<QLabel>(w.get(), "label_fileState");
        QVERIFY(banner && !banner->isHidden());
        QVERIFY(health->property("fileProblem").toBool()); // shown in red
        QVERIFY(banner->text().startsWith("qrc文件不存在：" + m_qrc));
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 2);
        QCOMPARE(prefixAt(w.get(), 0)->childCount(), 2);
        QVERIFY(!child<QGroupBox>(w.get(), "groupBox_function")->isEnabled());
        QCOMPARE(treeOf(w.get())->dragDropMode(), QAbstractItemView::NoDragDrop);
        // Nothing is written while it is gone, not even into a folder made again.
        QVERIFY(QDir().mkpath(m_root));
        VeskDialogSeam::pushAnswer(QString("/x"));
        action(w.get(), "action_addPrefix")->trigger();
        QVERIFY(VeskDialogSeam::last().text.startsWith("写入qrc文件失败。\nqrc文件不存在"));
        QVERIFY(!QFileInfo::exists(m_qrc));
        QVERIFY(QDir(m_root).removeRecursively());

        // Back again: read from the file, which nothing touched, and editable.
        QVERIFY(QDir().rename(away, m_root));
        QTRY_COMPARE(health->text(), QString("发现 1 个问题：\n未添加 1 项"));
        QVERIFY(banner->isHidden());
        QVERIFY(prefixAt(w.get(), 1)->isExpanded()); // the reload keeps open prefixes open
        QVERIFY(!health->property("fileProblem").toBool());
        QCOMPARE(readFile(m_qrc), kCollection);
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 2);
        QCOMPARE(treeOf(w.get())->dragDropMode(), QAbstractItemView::InternalMove);
        VeskDialogSeam::pushAnswer(QString("/y"));
        action(w.get(), "action_addPrefix")->trigger();
        const QByteArray saved = readFile(m_qrc);
        QVERIFY(saved.contains("<file>resource/image/app.png</file>"));
        QVERIFY(saved.contains("<file alias=\"logo\">resource/image/logo.png</file>"));
        QVERIFY(saved.contains("<qresource prefix=\"/y\">"));
        QVERIFY(!saved.contains("/x"));
    }

    void unusableCollectionIsNeverSaved_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder in its place") << "folder"
                                             << "无法读取qrc文件：";
        QTest::newRow("not a collection") << "image"
                                          << "无法识别qrc文件的内容：";
    }

    void unusableCollectionIsNeverSaved()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString path = file("other.qrc");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::copy(file("resource/image/app.png"), path));
        const QByteArray before = readFile(path);
        auto w = open(false, path);
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QCOMPARE(VeskDialogSeam::last().title, QString("错误提示"));
        QVERIFY2(VeskDialogSeam::last().text.startsWith(message + path),
                 qPrintable(VeskDialogSeam::last().text));
        QCOMPARE(child<QPushButton>(w.get(), "pushButton_clearUnExist")->text(),
                 QString("qrc文件无法读取"));
        VeskDialogSeam::pushAnswer(QString("/x"));
        action(w.get(), "action_addPrefix")->trigger();
        QVERIFY(VeskDialogSeam::last().text.startsWith("写入qrc文件失败。\n" + message));
        QCOMPARE(QFileInfo(path).isDir(), kind == "folder");
        QCOMPARE(readFile(path), before);
    }

    void readOnlyCollectionIsNotRewritten()
    {
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(m_qrc, readOnly));
        auto w = open();
        QCOMPARE(treeOf(w.get())->topLevelItemCount(), 2);
        VeskDialogSeam::pushAnswer(QString("/x"));
        action(w.get(), "action_addPrefix")->trigger();
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QString("写入qrc文件失败。\n%1 是只读文件，未写入。").arg(m_qrc));
        QCOMPARE(readFile(m_qrc), kCollection);
        const QFile::Permissions kept = QFileInfo(m_qrc).permissions();
        QVERIFY(!(kept & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
        QVERIFY(kept & QFile::ReadOwner);
        QFile::setPermissions(m_qrc, readOnly | QFile::WriteOwner);
    }

    void controlsHaveAccessibleNames()
    {
        auto w = open();
        for (const char *name :
             {"checkBox_newFileAdd", "checkBox_addToThePrefix", "comboBox_addToPrefix",
              "treeWidget_noAdd", "lineEdit_custom_width", "lineEdit_custom_height"}) {
            QAccessibleInterface *iface =
                QAccessible::queryAccessibleInterface(child<QWidget>(w.get(), name));
            QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), name);
        }
        QCOMPARE(
            QAccessible::queryAccessibleInterface(child<QWidget>(w.get(), "lineEdit_custom_width"))
                ->text(QAccessible::Name),
            QString("宽度"));
        VerifyAddFilesDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("确认需要添加的文件"));

        // Every opening of a context menu, not only the first, names its entries.
        for (int round = 0; round < 3; ++round) {
            QStringList names;
            QTimer::singleShot(0, this, [&names] {
                QWidget *popup = QApplication::activePopupWidget();
                QAccessibleInterface *menu =
                    popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
                for (int i = 0; menu && i < menu->childCount(); ++i) {
                    QAccessibleInterface *item = menu->child(i);
                    names << (item && item->isValid() ? item->text(QAccessible::Name)
                                                      : QString("<gone>"));
                }
                if (popup)
                    popup->close();
            });
            QVERIFY(QMetaObject::invokeMethod(w.get(),
                                              "on_treeWidget_qrc_customContextMenuRequested",
                                              Q_ARG(QPoint, QPoint(5, 2000))));
            QCOMPARE(names, (QStringList{"添加前缀", "删除无效项", "一键设置语言", QString(),
                                         "撤销", "重做"}));
        }
    }

    void dragKeepsTwoLevels()
    {
        auto w = open();
        auto *view = qobject_cast<QrcTreeView *>(w->tree());
        QVERIFY(view);
        const TreeOf tree = treeOf(w.get());
        const auto entries = [](const QList<TreeEntry> &items) {
            QModelIndexList list;
            for (const TreeEntry &item : items)
                list << item.index();
            return list;
        };
        TreeEntry root = prefixAt(w.get(), 0);
        TreeEntry image = prefixAt(w.get(), 1);
        TreeEntry app = root->child(0);
        // Files never nest: "on" a file means after it; mixed or misplaced drops are refused.
        QVERIFY(view->canMoveEntries(entries({app}), TreeEntry(image->child(0)).index(),
                                     QrcTreeView::MoveOn));
        QVERIFY(!view->moveEntries(entries({app}), TreeEntry(nullptr).index(),
                                   QrcTreeView::MoveOnViewport));
        QVERIFY(!view->moveEntries(entries({app, image}), TreeEntry(image).index(),
                                   QrcTreeView::MoveOn));
        QVERIFY(
            !view->moveEntries(entries({app}), TreeEntry(root).index(), QrcTreeView::MoveAbove));
        QCOMPARE(readFile(m_qrc), kCollection);
        // A file onto a prefix entry goes to its end, and the file is saved at once.
        QVERIFY(view->moveEntries(entries({app}), TreeEntry(image).index(), QrcTreeView::MoveOn));
        QCOMPARE(root->childCount(), 1);
        QCOMPARE(image->child(1), app);
        QVERIFY(
            readFile(m_qrc).contains("\t\t<file alias=\"logo\">resource/image/logo.png</file>\r\n"
                                     "\t\t<file>resource/image/app.png</file>\r\n"));
        // Above a file: before it.
        QVERIFY(view->moveEntries(entries({app}), TreeEntry(image->child(0)).index(),
                                  QrcTreeView::MoveAbove));
        QCOMPARE(image->child(0), app);
        // A prefix dropped on a file of another prefix lands after that prefix.
        QVERIFY(view->moveEntries(entries({image}), TreeEntry(root->child(0)).index(),
                                  QrcTreeView::MoveOn));
        QCOMPARE(tree->topLevelItem(0), root);
        QVERIFY(
            view->moveEntries(entries({image}), TreeEntry(root).index(), QrcTreeView::MoveAbove));
        QCOMPARE(tree->topLevelItem(0), image);
        QCOMPARE(image->childCount(), 2);
        QVERIFY(
            readFile(m_qrc).startsWith("<RCC>\r\n\t<qresource lang=\"zh\" prefix=\"/image\">\r\n"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                QCOMPARE(tree->topLevelItem(i)->child(j)->childCount(), 0);
    }

    void settingsRoundTrip()
    {
        const QString ini = QGlobalPath::ConfigFile("qrc.ini");
        QFile::remove(ini);
        {
            QRCMainWidget w;
            // Off unless the user turns it on: opening never removes entries by itself.
            QVERIFY(!child<QCheckBox>(&w, "checkBox_autoDelUnExist")->isChecked());
            QVERIFY(child<QCheckBox>(&w, "checkBox_noShowSuffix")->isChecked());
            QVERIFY(child<QRadioButton>(&w, "radioButton_allFiles")->isChecked());
            QVERIFY(!child<QGroupBox>(&w, "groupBox_useWatcher")->isChecked());
            child<QCheckBox>(&w, "checkBox_autoDelUnExist")->setChecked(true);
            child<QCheckBox>(&w, "checkBox_autoDelUnExist")->setChecked(false);
            child<QRadioButton>(&w, "radioButton_onlyImages")->setChecked(true);
        }
        QSettings s(ini, QSettings::IniFormat);
        QCOMPARE(s.value("autoDelUnExist").toBool(), false);
        QCOMPARE(s.value("noShowSuffix").toBool(), true);
        QCOMPARE(s.value("allFiles").toBool(), false);
        QCOMPARE(s.value("onlyImages").toBool(), true);
        {
            QRCMainWidget w;
            QVERIFY(!child<QCheckBox>(&w, "checkBox_autoDelUnExist")->isChecked());
            QVERIFY(child<QRadioButton>(&w, "radioButton_onlyImages")->isChecked());
        }
        QFile::remove(ini);
    }

    void resourceFolderSwitchesWatcherOn()
    {
        auto w = open();
        QVERIFY(child<QGroupBox>(w.get(), "groupBox_useWatcher")->isChecked());
        QVERIFY(QDir(file("resource")).removeRecursively());
        auto w2 = open();
        QVERIFY(!child<QGroupBox>(w2.get(), "groupBox_useWatcher")->isChecked());
    }
};

QTEST_MAIN(TstQrcMainWidget)
#include "tst_qrcmainwidget.moc"
