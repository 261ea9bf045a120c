#include "fendrelresources.h"
#include "filepathlineedit.h"
#include "prohighlighter.h"
#include "promainwidget.h"
#include "testfiles.h"
#include "testtools.h"
#include "testwidgets.h"
#include "veskdialogseam.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextLayout>
#include <QUndoStack>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace TestSupport;

static QStringList textLines(const QString &path)
{
    return QString::fromUtf8(readFile(path)).split('\n');
}

// Variables as "qmake -E" evaluates them, run from a scratch folder.
static QMap<QString, QString> qmakeValues(const QString &qmake, const QString &pro)
{
    QMap<QString, QString> values;
    QTemporaryDir run;
    QProcess p;
    p.setWorkingDirectory(run.path());
    p.start(qmake, {"-E", pro});
    if (!p.waitForFinished(30000))
        return values;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const int eq = line.indexOf(" = ");
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 3));
    }
    return values;
}

// Exit code of "qmake -E" on pro, run from a scratch folder.
static int qmakeExitCode(const QString &qmake, const QString &pro)
{
    QTemporaryDir run;
    QProcess p;
    p.setWorkingDirectory(run.path());
    p.start(qmake, {"-E", pro});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

// Compiles rc (in its own folder, so icon files resolve) and returns the script windres
// writes back from the compiled resource ("-O rc"); false with windres' messages in out.
static bool compileRc(const QString &rc, QString *out)
{
    QStringList args;
    if (QStandardPaths::findExecutable("x86_64-w64-mingw32-gcc").isEmpty()) {
        args << "--preprocessor=cpp";
        for (const char *a : {"-E", "-xc", "-DRC_INVOKED", "-D_WIN32", "-D_WIN64"})
            args << "--preprocessor-arg=" + QString(a);
        for (const char *inc :
             {"/usr/share/mingw-w64/include", "/usr/x86_64-w64-mingw32/include"}) {
            if (QFileInfo::exists(QString(inc) + "/windows.h")) {
                args << "-I" + QString(inc);
                break;
            }
        }
    }
    QTemporaryDir tmp;
    const QString result = tmp.path() + "/out.rc";
    args << QFileInfo(rc).fileName() << "-O"
         << "rc"
         << "-o" << result;
    QProcess p;
    p.setWorkingDirectory(QFileInfo(rc).path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(windresProgram(), args);
    if (!p.waitForFinished(60000))
        return false;
    const QString messages = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *out = messages;
        return false;
    }
    *out = QString::fromUtf8(readFile(result));
    return true;
}

// A one-entry .ico holding a PNG, enough for a resource compiler to take it.
static void writeIco(const QString &path)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray ico("\0\0\1\0\1\0", 6);
    QByteArray entry("\x10\x10\0\0\1\0\x20\0", 8);
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    ico += entry + le32(quint32(png.size())) + le32(22) + png;
    QVERIFY(writeFile(path, ico));
}

// While alive, file modes bind this thread even as root: the effective CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH are dropped (they stay permitted, so the destructor gets them back).
class FileModesBindRoot
{
public:
    FileModesBindRoot()
    {
        if (syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct lowered[2];
        memcpy(lowered, m_old, sizeof lowered);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FileModesBindRoot()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_old);
    }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_old[2] = {};
    bool m_dropped = false;
};

static bool canRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

// A value of "qmake -E" split into its entries ("a b" in quotes is one entry).
static QStringList qmakeEntries(const QString &value)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    bool any = false;
    for (const QChar c : value) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any)
        out << cur;
    return out;
}

class TstProMainWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    QString project(const QByteArray &content, const QString &name = "Tool.pro")
    {
        const QString path = m_dir->path() + "/" + name;
        if (!writeFile(path, content))
            QTest::qFail("cannot write the project", __FILE__, __LINE__);
        return path;
    }
    template <typename T> static T *child(ProMainWidget &w, const char *name)
    {
        T *c = namedChild<T>(&w, name);
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    // The viewer shows the file as it is on disk, one row per line.
    static void checkViewer(ProMainWidget &w, const QString &path)
    {
        QString text = QString::fromUtf8(readFile(path)).replace("\r\n", "\n");
        if (text.endsWith('\n'))
            text.chop(1);
        QCOMPARE(child<QTextBrowser>(w, "textBrowser")->toPlainText(), text);
    }
    static void click(ProMainWidget &w, const char *name) { child<QPushButton>(w, name)->click(); }
    static void setText(ProMainWidget &w, const char *name, const QString &text)
    {
        child<QLineEdit>(w, name)->setText(text);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initFendrelResources();
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        VeskDialogSeam::clear();
        QFile::remove(ProMainWidget::myInfoFile());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void formDefaults()
    {
        ProMainWidget w;
        QCOMPARE(w.filePath(), QString());
        QVERIFY(!child<QWidget>(w, "groupBox")->isEnabled());
        // no values of anybody's: the form shows what a project says, and no project is open
        QCOMPARE(child<QLineEdit>(w, "lineEdit_version")->text(), QString());
        QCOMPARE(child<QLineEdit>(w, "lineEdit_copyRight")->text(), QString());
        // the 45 languages after an entry for none
        QCOMPARE(child<QComboBox>(w, "comboBox_language")->count(), 46);
        QCOMPARE(child<QComboBox>(w, "comboBox_language")->currentText(), QString("（未设置）"));
        QCOMPARE(child<QComboBox>(w, "comboBox_language")->currentData().toString(), QString());
        QCOMPARE(child<QComboBox>(w, "comboBox_language")->itemText(1), QString("阿拉伯语"));
        QCOMPARE(child<QComboBox>(w, "comboBox_companyModel")->itemText(0), QString("Telvio Ltd"));
        QCOMPARE(child<QComboBox>(w, "comboBox_copyRightModel")->itemText(0),
                 QString("Copyright %1 telvio").arg(QDate::currentDate().year()));
        // a narrow chooser shows its whole entry as tool tip
        QCOMPARE(child<QComboBox>(w, "comboBox_copyRightModel")->toolTip(),
                 child<QComboBox>(w, "comboBox_copyRightModel")->currentText());
        QCOMPARE(child<QComboBox>(w, "comboBox_companyModel")->toolTip(), QString("Telvio Ltd"));
        QCOMPARE(w.languageCodes().size(), 124);
        QCOMPARE(w.languageCodes().first().code, QString("af"));
        QCOMPARE(w.languageCodes().last().name, QString::fromUtf8("祖鲁语"));
        int zw = 0;
        for (const auto &c : w.languageCodes()) {
            if (c.name.contains(QChar(0x200B))) {
                ++zw;
                QVERIFY(c.name.contains(QString::fromUtf8("哥") + QChar(0x200B) + QChar(0x200B)));
            }
        }
        QCOMPARE(zw, 2);

        const QString path = project("TARGET = Tool\r\nTEMPLATE = app\r\n");
        w.loadFile(path);
        QCOMPARE(w.filePath(), path);
        QVERIFY(child<QWidget>(w, "groupBox_2")->isEnabled());
        QCOMPARE(child<QTextBrowser>(w, "textBrowser")->toPlainText(),
                 QString("TARGET = Tool\nTEMPLATE = app"));
        QCOMPARE(w.proName(), QString("Tool"));
        QCOMPARE(w.property("proPath").toString(), m_dir->path());
        QCOMPARE(w.property("proName").toString(), QString("Tool"));
    }

    void formTexts()
    {
        QCoreApplication::setApplicationVersion("3.2.1");
        ProMainWidget w;
        QCOMPARE(w.windowTitle(), QString("Qt Pro 文件配置 V3.2.1 author by vesk."));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_proFile")->placeholderText(),
                 QString("请选择*.pro文件"));
        QVERIFY(child<QLineEdit>(w, "lineEdit_proFile")->isReadOnly());
        QVERIFY(child<QLineEdit>(w, "lineEdit_icon")->isReadOnly());
        QCOMPARE(child<QGroupBox>(w, "groupBox")->title(), QString("配置"));
        QCOMPARE(child<QGroupBox>(w, "groupBox_2")->title(), QString("其他"));
        QCOMPARE(
            child<QLabel>(w, "label_3")->text(),
            QString("留空情况：清空文件中已有的项时，该项被注释；文件中没有的项留空时不写入。"));
        QCOMPARE(child<QLabel>(w, "label_4")->text(),
                 QString("如果有中文字，请使用RC文件的方式写入，不然编译不通过。"));
        QCOMPARE(child<QCheckBox>(w, "checkBox_usedRCFile")->text(), QString("使用RC文件"));
        QVERIFY(!child<QCheckBox>(w, "checkBox_usedRCFile")->isChecked());
        QCOMPARE(child<QPushButton>(w, "pushButton_companyToModel")->toolTip(),
                 QString("添加至收藏"));
        QCOMPARE(child<QPushButton>(w, "pushButton_modelToCopyRight")->toolTip(),
                 QString("使用该配置"));
        QCOMPARE(child<QPushButton>(w, "pushButton_compilePath")->toolTip(),
                 QString("UI,MOC,RCC,BIN路径"));
        const QList<QPair<const char *, QString>> buttons = {
            {"pushButton_write", "写入"},
            {"pushButton_png2ico", "png2ico"},
            {"pushButton_productNameUserProName", "使用pro名"},
            {"pushButton_companyToModel", "==>>"},
            {"pushButton_modelToCompany", "<<=="},
            {"pushButton_copyRightToModel", "==>>"},
            {"pushButton_modelToCopyRight", "<<=="},
            {"pushButton_addDebugRelease", "加入Debug/Release判断块"},
            {"pushButton_compilePath", "设置编译中间文件路径"},
            {"pushButton_setSourceCode", "设置源代码编码"},
            {"pushButton_addConfigVar", "CONFIG"},
            {"pushButton_addTranslationFile", "添加翻译文件"},
            {"pushButton_modifyTemplate", "修改TEMPLATE"},
            {"pushButton_copyFile", "复制文件代码块"},
            {"pushButton_libAddD", "库工程debug添加d"},
            {"pushButton_32Or64", "判断32/64位"},
            {"pushButton_vsVersion", "vs版本"},
            {"pushButton_addResourceFile", "添加资源文件"},
            {"pushButton_addAdmin", "添加管理员权限"},
            {"pushButton_linkBefore", "链接前Do"},
            {"pushButton_genDirToPri", "文件夹生成pri"},
            {"pushButton_linkAfter", "链接后Do"},
            {"pushButton_headerGenOneFile", "文件夹头文件生成文件"}};
        for (const auto &b : buttons)
            QCOMPARE(child<QPushButton>(w, b.first)->text(), b.second);
        // the lower box: two columns of eight, in the order users know
        auto *grid = qobject_cast<QGridLayout *>(child<QGroupBox>(w, "groupBox_2")->layout());
        QVERIFY(grid);
        QCOMPARE(grid->itemAtPosition(0, 0)->widget()->objectName(),
                 QString("pushButton_addDebugRelease"));
        QCOMPARE(grid->itemAtPosition(5, 0)->widget()->objectName(),
                 QString("pushButton_addResourceFile"));
        QCOMPARE(grid->itemAtPosition(7, 1)->widget()->objectName(),
                 QString("pushButton_headerGenOneFile"));
    }

    void choosersLoadProjectAndIcon()
    {
        const QString path = project("TARGET = Tool\n");
        QTemporaryDir other;
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::green);
        QVERIFY(img.save(other.path() + "/pic.ico", "ICO") ||
                img.save(other.path() + "/pic.ico", "PNG"));
        ProMainWidget w;
        VeskDialogSeam::pushAnswer(path);
        child<FilePathLineEdit>(w, "lineEdit_proFile")->openChooserSlot();
        QCOMPARE(VeskDialogSeam::last().kind, QString("getOpenFileName"));
        QCOMPARE(VeskDialogSeam::last().title, QString("选择*.pro文件"));
        QCOMPARE(w.filePath(), path);
        QVERIFY(child<QWidget>(w, "groupBox")->isEnabled());
        QCOMPARE(child<QTextBrowser>(w, "textBrowser")->toPlainText(), QString("TARGET = Tool"));

        // the icon chooser hands the file to the copy step; the field gets the name only
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(other.path() + "/pic.ico");
        child<FilePathLineEdit>(w, "lineEdit_icon")->openChooserSlot();
        QCOMPARE(VeskDialogSeam::records().at(0).title, QString("选择icon文件"));
        QCOMPARE(VeskDialogSeam::records().at(1).kind, QString("getText"));
        QCOMPARE(VeskDialogSeam::last().text, QString("图标已移动到工程目录下"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_icon")->text(), QString("pic.ico"));
        QVERIFY(QFile::exists(m_dir->path() + "/pic.ico"));
    }

    void viewerFollowsEdits()
    {
        QByteArray content = "VERSION = 0.1\r\nTARGET = Big\nTEMPLATE = lib\n";
        for (int i = 0; i < 3000; ++i)
            content += (i % 9 == 0) ? "}\n" : "SOURCES += f" + QByteArray::number(i) + ".cpp\n";
        content += "RC_LANG = 0x0409\nCONFIG += thread\nDESTDIR += out";
        const QString path = project(content);
        ProMainWidget w;
        w.loadFile(path);
        checkViewer(w, path);
        click(w, "pushButton_write");
        checkViewer(w, path);
        click(w, "pushButton_compilePath");
        click(w, "pushButton_libAddD");
        click(w, "pushButton_addDebugRelease");
        VeskDialogSeam::pushAnswer("console");
        VeskDialogSeam::pushAnswer("+");
        click(w, "pushButton_addConfigVar");
        checkViewer(w, path);
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        checkViewer(w, path);
        QCOMPARE(VeskDialogSeam::count("critical"), 0);
    }

    void crlfLineEndingsKept()
    {
        const QString path =
            project("TARGET = Net\r\nTEMPLATE = lib\r\nVERSION = 0.1\r\nSOURCES += a.cpp\n");
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_company", "Telvio Ltd");
        click(w, "pushButton_write");
        click(w, "pushButton_libAddD"); // one new line that holds two
        click(w, "pushButton_addAdmin");
        QCOMPARE(VeskDialogSeam::count("critical"), 0);
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.contains("QMAKE_TARGET_COMPANY = \"Telvio Ltd\"\r\n"));
        QVERIFY(bytes.contains("TARGET = Netd\r\nelse:win32:CONFIG(release, debug|release)"));
        // the one LF line the user wrote stays as it was; every other line ends in CRLF
        QCOMPARE(bytes.count("\n") - bytes.count("\r\n"), 1);
        QVERIFY(bytes.contains("SOURCES += a.cpp\n"));
        checkViewer(w, path);
    }

    void unreadableProjectNotSavedOver()
    {
        const QByteArray content = "TARGET = Tool\nTEMPLATE = app\n";
        const QString path = project(content);
        const QByteArray script = "VS_VERSION_INFO VERSIONINFO\nBEGIN\nEND\n";
        const QString rc = m_dir->path() + "/Tool.rc";
        QVERIFY(writeFile(rc, script));
        const QFile::Permissions writeOnly = QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(path, writeOnly));
        FileModesBindRoot modes;
        if (canRead(path))
            QSKIP("file modes do not stop this process from reading");
        ProMainWidget w;
        w.loadFile(path);
        const QString text = "无法读取文件：" + path + "（";
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QVERIFY2(VeskDialogSeam::last().text.startsWith(text),
                 qPrintable(VeskDialogSeam::last().text));
        auto *viewer = child<QTextBrowser>(w, "textBrowser");
        QVERIFY(viewer->toPlainText().isEmpty());
        QVERIFY(viewer->placeholderText().startsWith(text));
        // the reason in the interface's words, not the C library's English
        QVERIFY2(VeskDialogSeam::last().text.contains("没有权限"),
                 qPrintable(VeskDialogSeam::last().text));

        // no command and neither write route saves over the file it could not read
        VeskDialogSeam::clear();
        click(w, "pushButton_compilePath");
        click(w, "pushButton_linkAfter");
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::count("warning"), 3);
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        QVERIFY(VeskDialogSeam::last().text.startsWith(text));
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        QVERIFY(VeskDialogSeam::last().text.startsWith(text));

        // a readable project with an unreadable script: neither is written
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(rc, writeOnly));
        w.loadFile(path);
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        VeskDialogSeam::clear();
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::count(), 1);
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QVERIFY(VeskDialogSeam::last().text.startsWith("无法读取文件：" + rc + "（"));
        QVERIFY(QFile::setPermissions(rc, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(path), content);
        QCOMPARE(readFile(rc), script);
    }

    // Formats the viewer's highlighter put on row line of the shown text.
    static QVector<QTextLayout::FormatRange> rowFormats(ProMainWidget &w, int line)
    {
        return child<QTextBrowser>(w, "textBrowser")
            ->document()
            ->findBlockByNumber(line)
            .layout()
            ->formats();
    }
    static QList<int> markedRows(ProMainWidget &w)
    {
        QList<int> rows;
        for (const auto &mark : child<QTextBrowser>(w, "textBrowser")->extraSelections())
            rows << mark.cursor.blockNumber();
        return rows;
    }

    void viewerColoursAndMarksWrites()
    {
        const QString path = project("# tool\nTARGET = Tool\nTEMPLATE = app\nSOURCES += a.cpp\n");
        ProMainWidget w;
        w.loadFile(path);
        auto *viewer = child<QTextBrowser>(w, "textBrowser");
        auto *highlighter = viewer->document()->findChild<ProHighlighter *>();
        QVERIFY(highlighter);
        QCOMPARE(rowFormats(w, 0).size(), 1);
        QCOMPARE(rowFormats(w, 0).first().format, highlighter->format(ProHighlighter::Comment));
        QCOMPARE(rowFormats(w, 1).first().format, highlighter->format(ProHighlighter::Variable));
        QCOMPARE(rowFormats(w, 1).first().length, 6);
        QVERIFY(w.changedLines().isEmpty());
        QVERIFY(viewer->extraSelections().isEmpty());

        click(w, "pushButton_compilePath");
        QCOMPARE(w.changedLines(), QList<int>({4, 5, 6, 7, 8}));
        QCOMPARE(markedRows(w), w.changedLines());
        // added lines are coloured too
        QCOMPARE(rowFormats(w, 4).first().format, highlighter->format(ProHighlighter::Variable));

        // a line replaced in place and one added above another: only those are marked
        VeskDialogSeam::pushAnswer("lib");
        click(w, "pushButton_modifyTemplate");
        QCOMPARE(w.changedLines(), QList<int>{2});
        QCOMPARE(markedRows(w), QList<int>{2});
        checkViewer(w, path);

        // loading shows the file without marks
        w.loadFile(path);
        QVERIFY(w.changedLines().isEmpty());
        QVERIFY(viewer->extraSelections().isEmpty());
    }

    void bigProjectShownAtOnce()
    {
        QByteArray content = "TARGET = Big\nTEMPLATE = app\n";
        for (int i = 0; i < 60000; ++i)
            content += (i % 4 == 0) ? "# part " + QByteArray::number(i) + "\n"
                                    : "SOURCES += f" + QByteArray::number(i) + ".cpp\n";
        const QString path = project(content);
        ProMainWidget w;
        w.loadFile(path);
        auto *viewer = child<QTextBrowser>(w, "textBrowser");
        // the first screens at once, coloured; the rest follows from the event loop
        QVERIFY(!w.viewerComplete());
        QVERIFY(viewer->document()->blockCount() < 60002);
        QVERIFY(viewer->document()->blockCount() >= 100);
        QVERIFY(!rowFormats(w, 3).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(w.viewerComplete(), 30000);
        checkViewer(w, path);
        auto *highlighter = viewer->document()->findChild<ProHighlighter *>();
        QVERIFY(highlighter);
        QCOMPARE(rowFormats(w, 60001).first().format,
                 highlighter->format(ProHighlighter::Variable));

        // a write edits the full view in place and marks what it changed
        setText(w, "lineEdit_version", "2.0");
        click(w, "pushButton_write");
        QVERIFY(w.viewerComplete());
        QVERIFY(!w.changedLines().isEmpty());
        QCOMPARE(markedRows(w), w.changedLines());
        checkViewer(w, path);
        // written while the view was still filling: the marks come with the full view
        w.loadFile(path);
        QVERIFY(!w.viewerComplete());
        click(w, "pushButton_linkAfter");
        const int last = QString::fromUtf8(readFile(path)).count('\n') - 1;
        QCOMPARE(w.changedLines(), QList<int>{last});
        QTRY_VERIFY_WITH_TIMEOUT(w.viewerComplete(), 30000);
        QCOMPARE(markedRows(w), QList<int>{last});
        checkViewer(w, path);
    }

    // Qt lays a shown text out from the event loop. A write right after the big view was filled
    // edits and marks it in place without laying out the rest of the text at once, and leaves
    // the view where the user scrolled it.
    void writeWhileViewLaysOut()
    {
        QByteArray content = "TARGET = Big\nTEMPLATE = app\n";
        for (int i = 0; i < 40000; ++i)
            content += "SOURCES += f" + QByteArray::number(i) + ".cpp\n";
        const QString path = project(content);
        ProMainWidget w;
        w.resize(800, 600);
        w.show();
        w.loadFile(path);
        while (!w.viewerComplete())
            QCoreApplication::processEvents();
        auto *viewer = child<QTextBrowser>(w, "textBrowser");
        QTextDocument *doc = viewer->document();
        QCOMPARE(doc->blockCount(), 40002);
        // what is in view is laid out, the end of the text not yet
        viewer->viewport()->repaint();
        QVERIFY(doc->firstBlock().layout()->lineCount() > 0);
        QCOMPARE(doc->lastBlock().layout()->lineCount(), 0);
        QScrollBar *bar = viewer->verticalScrollBar();
        QVERIFY(bar->maximum() > 100);
        bar->setValue(bar->maximum() / 2);
        const int scroll = bar->value();

        setText(w, "lineEdit_company", "Telvio Ltd");
        click(w, "pushButton_write");
        QVERIFY(w.viewerComplete());
        const int last = QString::fromUtf8(readFile(path)).count('\n') - 1;
        QVERIFY(w.changedLines().contains(last));
        QCOMPARE(markedRows(w), w.changedLines());
        checkViewer(w, path);
        QCOMPARE(doc->lastBlock().layout()->lineCount(), 0);
        QCOMPARE(doc->findBlockByNumber(40000).layout()->lineCount(), 0);
        QCOMPARE(bar->value(), scroll);
        // the marked rows are laid out once they are reached
        QTRY_VERIFY_WITH_TIMEOUT(doc->lastBlock().layout()->lineCount() > 0, 30000);
        QCOMPARE(bar->value(), scroll);
        QCOMPARE(markedRows(w), w.changedLines());
        checkViewer(w, path);

        // written while the view was still filling: the full view comes with its marks, and
        // the layout still runs from the event loop
        w.loadFile(path);
        QVERIFY(!w.viewerComplete());
        setText(w, "lineEdit_company", "Telvio GmbH");
        click(w, "pushButton_write");
        const QList<int> changed = w.changedLines();
        QVERIFY(!changed.isEmpty());
        while (!w.viewerComplete())
            QCoreApplication::processEvents();
        doc = viewer->document();
        QCOMPARE(markedRows(w), changed);
        checkViewer(w, path);
        QCOMPARE(doc->lastBlock().layout()->lineCount(), 0);
    }

    void missingProject()
    {
        ProMainWidget w;
        const QString path = m_dir->path() + "/gone.pro";
        w.loadFile(path);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().title, QString("提示"));
        QCOMPARE(VeskDialogSeam::last().text, QString("不存在Pro文件：%1").arg(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(m_dir->path() + "/gone.ini"));
    }

    void commandsNeedProject_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *b :
             {"pushButton_write", "pushButton_addConfigVar", "pushButton_setSourceCode",
              "pushButton_copyFile", "pushButton_compilePath", "pushButton_modifyTemplate",
              "pushButton_addTranslationFile", "pushButton_addDebugRelease", "pushButton_32Or64",
              "pushButton_libAddD", "pushButton_vsVersion", "pushButton_addAdmin",
              "pushButton_linkBefore", "pushButton_linkAfter", "pushButton_addResourceFile"})
            QTest::newRow(b) << QString(b);
    }
    // Every command but the two folder generators stops at a missing project, before any
    // dialog of its own and before it creates anything.
    void commandsNeedProject()
    {
        QFETCH(QString, button);
        ProMainWidget w;
        const QString path = m_dir->path() + "/gone.pro";
        w.loadFile(path);
        VeskDialogSeam::clear();
        click(w, button.toLatin1().constData());
        QCOMPARE(VeskDialogSeam::count(), 1);
        QCOMPARE(VeskDialogSeam::last().kind, QString("information"));
        QCOMPARE(VeskDialogSeam::last().title, QString("提示"));
        QCOMPARE(VeskDialogSeam::last().text, QString("不存在Pro文件：%1").arg(path));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void choiceDialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("config") << "pushButton_addConfigVar"
                                << "选择CONFIG"
                                << "选择CONFIG"
                                << QStringList{"release",
                                               "debug",
                                               "debug_and_release",
                                               "debug_and_release_target",
                                               "bulid_all",
                                               "console",
                                               "resources_big",
                                               "autogen_precompile_source",
                                               "ordered",
                                               "precompile_header",
                                               "warn_on",
                                               "warn_off",
                                               "exceptions",
                                               "exceptions_off",
                                               "rtti",
                                               "rtti_off",
                                               "stl",
                                               "stl_off",
                                               "thread",
                                               "c++11",
                                               "c++14"};
        QTest::newRow("encoding") << "pushButton_setSourceCode"
                                  << "设置编码"
                                  << "选择编码" << QStringList{"UTF-8", "GBK"};
        QTest::newRow("template") << "pushButton_modifyTemplate"
                                  << "修改TEMPLATE"
                                  << "选择TEMPLATE"
                                  << QStringList{"app", "lib", "subdirs", "aux", "vcapp", "vclib"};
        QTest::newRow("compiler") << "pushButton_vsVersion"
                                  << "选择VS版本"
                                  << "选择VS版本"
                                  << QStringList{"2010", "2013", "2015", "2017", "2019"};
    }
    void choiceDialogs()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QStringList, items);
        const QString path = project("QT += core\n");
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::clear();
        click(w, button.toLatin1().constData()); // cancelled
        const auto recs = VeskDialogSeam::records();
        QVERIFY(!recs.isEmpty());
        QCOMPARE(recs.at(0).kind, QString("getItem"));
        QCOMPARE(recs.at(0).title, title);
        QCOMPARE(recs.at(0).text, label);
        QCOMPARE(recs.at(0).options, items);
        if (button != "pushButton_setSourceCode") { // the one command without a cancel check
            QCOMPARE(recs.size(), 1);
            QCOMPARE(readFile(path), QByteArray("QT += core\n"));
        }
        // the last item is taken as chosen, so the list is not matched by position alone
        VeskDialogSeam::pushAnswer(items.last());
        if (button == "pushButton_addConfigVar")
            VeskDialogSeam::pushAnswer("+");
        click(w, button.toLatin1().constData());
        QVERIFY(QString::fromUtf8(readFile(path)).contains(items.last()));
    }

    void qmakeRouteOnEmptyProject()
    {
        const QString path = project("QT += core\nSOURCES += a.cpp\r\n");
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_version", "1.0.0.0");
        child<QLineEdit>(w, "lineEdit_icon")->setText("app.ico");
        setText(w, "lineEdit_copyRight", "");
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().title, QString("结果"));
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.startsWith("QT += core\nSOURCES += a.cpp\r\n#------"));
        // only what the user gave: no entries for the fields left empty, no language
        QStringList lines = textLines(path);
        QCOMPARE(lines.size(), 2 + 5 + 2 + 1);
        QVERIFY(lines.at(4).startsWith("# Project Info created by vesk "));
        QCOMPARE(lines.mid(7, 3), QStringList({"VERSION = 1.0.0.0", "RC_ICONS = \"app.ico\"", ""}));
        // the second write keeps the one banner (with its first time) and changes nothing
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        QCOMPARE(readFile(path), bytes);
        checkViewer(w, path);
        // the form is remembered beside the project
        QSettings ini(m_dir->path() + "/Tool.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("version").toString(), QString("1.0.0.0"));
        QCOMPARE(ini.value("icon").toString(), QString("app.ico"));
        QCOMPARE(ini.value("language").toString(), QString());
        QCOMPARE(ini.value("isUseRcFile").toBool(), false);
    }

    void qmakeRouteAsQmakeSeesIt()
    {
        const QString path =
            project("TARGET = Tool\nTEMPLATE = app\n#VERSION = 0.1\nVERSION = 0.2\n"
                    "RC_FILE = old.rc\n");
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_version", "2.3.4.5");
        child<QLineEdit>(w, "lineEdit_icon")->setText("app.ico");
        setText(w, "lineEdit_product", "Tool Suite");
        setText(w, "lineEdit_company", "Telvio Ltd");
        setText(w, "lineEdit_description", "A tool");
        setText(w, "lineEdit_copyRight", "Copyright 2024 marlo");
        auto *lang = child<QComboBox>(w, "comboBox_language");
        lang->setCurrentIndex(lang->findText("英语（美国）"));
        // the project names a script; the form shows that route until the user leaves it
        QVERIFY(child<QCheckBox>(w, "checkBox_usedRCFile")->isChecked());
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(false);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        QVERIFY2(!qmakePrograms().isEmpty(), "no qmake is installed (qtbase5-dev, qmake6)");
        for (const Qmake &qmake : qmakePrograms()) {
            qInfo("qmake of %s", qPrintable(qmake.qt));
            const auto values = qmakeValues(qmake.program, path);
            QVERIFY2(!values.isEmpty(), "qmake -E gave no output");
            QCOMPARE(values.value("VERSION"), QString("2.3.4.5"));
            QCOMPARE(values.value("RC_ICONS"), QString("app.ico"));
            QCOMPARE(values.value("QMAKE_TARGET_PRODUCT"), QString("\"Tool Suite\""));
            QCOMPARE(values.value("QMAKE_TARGET_COMPANY"), QString("\"Telvio Ltd\""));
            QCOMPARE(values.value("QMAKE_TARGET_DESCRIPTION"), QString("\"A tool\""));
            QCOMPARE(values.value("QMAKE_TARGET_COPYRIGHT"), QString("\"Copyright 2024 marlo\""));
            QCOMPARE(values.value("RC_LANG"), QString("0x0409"));
            QVERIFY(!values.contains("RC_FILE"));
        }
        // one active VERSION line; the user's commented one stays as it was
        QCOMPARE(QString::fromUtf8(readFile(path)).count("\nVERSION = "), 1);
        QVERIFY(
            readFile(path).contains("\n#VERSION = 0.1\nVERSION = 2.3.4.5\n#RC_FILE = old.rc\n"));
        QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, QStringList({"Tool.ini", "Tool.pro"}));
    }

    void rcRoute()
    {
        const QString path = project("TARGET = Tool\nTEMPLATE = app\nVERSION = 0.1\n");
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_version", "1.0.0.0");
        child<QLineEdit>(w, "lineEdit_icon")->setText("app.ico");
        setText(w, "lineEdit_product", "Tool");
        setText(w, "lineEdit_company", "Telvio Ltd");
        setText(w, "lineEdit_description", "");
        auto *lang = child<QComboBox>(w, "comboBox_language");
        lang->setCurrentIndex(lang->findText("简体中文"));
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        const QString rc = m_dir->path() + "/Tool.rc";
        const QStringList lines = textLines(rc);
        QVERIFY(lines.contains("\t\t\t\tVALUE \"CompanyName\", \"Telvio Ltd\\0\""));
        QVERIFY(lines.contains("\t\t\t\tVALUE \"OriginalFilename\", \"Tool.exe\\0\""));
        QVERIFY(lines.contains("\t\t\t\tVALUE \"FileVersion\", \"1,0,0,0\\0\""));
        QVERIFY(lines.contains("\tFILEVERSION 1,0,0,0"));
        QVERIFY(lines.contains("\tPRODUCTVERSION 1,0,0,0"));
        QVERIFY(lines.contains("/*\t\t\t\tVALUE \"FileDescription\", \"\\0\"*/"));
        QVERIFY(lines.contains("\t\t\tVALUE \"Translation\", 0x0804, 1200"));
        QVERIFY(lines.contains("\t\t\tBLOCK \"080404b0\" //Simplified Chinese, Unicode"));
        const int end = lines.indexOf("/* End of Version info */");
        QVERIFY(end > 0);
        QCOMPARE(lines.indexOf("IDI_ICON1\tICON\tDISCARDABLE \"app.ico\""), lines.size() - 2);
        QVERIFY(lines.indexOf("IDI_ICON1\tICON\tDISCARDABLE \"app.ico\"") > end);

        const QStringList pro = textLines(path);
        QVERIFY(pro.contains("RC_FILE = \"Tool.rc\""));
        QVERIFY(pro.contains("#VERSION = 0.1"));
        QVERIFY(pro.contains("#RC_ICONS = \"\""));
        QVERIFY(pro.contains("#RC_LANG = "));
        QVERIFY(!QString::fromUtf8(readFile(path)).contains("Project Info"));
        QVERIFY2(!qmakePrograms().isEmpty(), "no qmake is installed");
        for (const Qmake &qmake : qmakePrograms()) {
            qInfo("qmake of %s", qPrintable(qmake.qt));
            const auto values = qmakeValues(qmake.program, path);
            QVERIFY2(!values.isEmpty(), "qmake -E gave no output");
            QCOMPARE(values.value("RC_FILE"), QString("Tool.rc"));
            QVERIFY(!values.contains("VERSION"));
        }

        // a second run edits the same script; a description now goes back in place
        setText(w, "lineEdit_version", "2.5");
        setText(w, "lineEdit_description", "Desc");
        click(w, "pushButton_write");
        const QStringList again = textLines(rc);
        QVERIFY(again.contains("\tFILEVERSION 2,5"));
        QVERIFY(again.indexOf("\t\t\t\tVALUE \"FileDescription\", \"Desc\\0\"") <
                again.indexOf("\t\t\tEND"));
        QCOMPARE(again.size(), lines.size());
        QCOMPARE(QString::fromUtf8(readFile(path)).count("RC_FILE = "), 1);
        checkViewer(w, path);
    }

    void rcRouteEditsHandWrittenScript()
    {
        const QString path = project("TARGET = Tool\nTEMPLATE = app\nRC_FILE = Tool.rc\n");
        const QByteArray script = "#include <windows.h>\n"
                                  "\n"
                                  "IDI_ICON1               ICON    DISCARDABLE     \"old.ico\"\n"
                                  "\n"
                                  "VS_VERSION_INFO VERSIONINFO\n"
                                  "    FILEVERSION 0,9,0,0\n"
                                  "    PRODUCTVERSION 0,9,0,0\n"
                                  "    FILEFLAGSMASK 0x3fL\n"
                                  "    FILEFLAGS 0x0L\n"
                                  "    FILEOS VOS__WINDOWS32\n"
                                  "    FILETYPE VFT_APP\n"
                                  "    FILESUBTYPE 0x0L\n"
                                  "    BEGIN\n"
                                  "        BLOCK \"StringFileInfo\"\n"
                                  "        BEGIN\n"
                                  "            BLOCK \"040904b0\"\n"
                                  "            BEGIN\n"
                                  "                VALUE \"CompanyName\", \"Old Co\\0\"\n"
                                  "                VALUE \"FileDescription\", \"Old tool\\0\"\n"
                                  "                VALUE \"FileVersion\", \"0.9.0.0\\0\"\n"
                                  "                VALUE \"LegalCopyright\", \"Old\\0\"\n"
                                  "                VALUE \"OriginalFilename\", \"Tool.exe\\0\"\n"
                                  "                VALUE \"ProductName\", \"Tool\\0\"\n"
                                  "                VALUE \"ProductVersion\", \"0.9.0.0\\0\"\n"
                                  "            END\n"
                                  "        END\n"
                                  "        BLOCK \"VarFileInfo\"\n"
                                  "        BEGIN\n"
                                  "            VALUE \"Translation\", 0x0409, 1200\n"
                                  "        END\n"
                                  "    END\n";
        const QString rc = m_dir->path() + "/Tool.rc";
        QVERIFY(writeFile(rc, script));
        writeIco(m_dir->path() + "/app.ico");
        writeIco(m_dir->path() + "/old.ico");
        ProMainWidget w;
        w.loadFile(path);
        // the form shows what the script the project names holds
        QVERIFY(child<QCheckBox>(w, "checkBox_usedRCFile")->isChecked());
        QCOMPARE(child<QLineEdit>(w, "lineEdit_version")->text(), QString("0.9.0.0"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_icon")->text(), QString("old.ico"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_product")->text(), QString("Tool"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_company")->text(), QString("Old Co"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_description")->text(), QString("Old tool"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_copyRight")->text(), QString("Old"));
        QCOMPARE(child<QComboBox>(w, "comboBox_language")->currentText(), QString("英语（美国）"));
        setText(w, "lineEdit_version", "1.2.0.0");
        child<QLineEdit>(w, "lineEdit_icon")->setText("app.ico");
        setText(w, "lineEdit_company", "Telvio Ltd");
        setText(w, "lineEdit_description", "A tool");
        setText(w, "lineEdit_copyRight", "Copyright 2024");
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        // each changed value replaced where it stood; the icon statement keeps its layout, the
        // language and every other line stay byte for byte, and no line is added
        QByteArray expected = script;
        const QList<QPair<QByteArray, QByteArray>> changes = {
            {"\"old.ico\"", "\"app.ico\""},
            {"FILEVERSION 0,9,0,0", "FILEVERSION 1,2,0,0"},
            {"PRODUCTVERSION 0,9,0,0", "PRODUCTVERSION 1,2,0,0"},
            {"\"Old Co\\0\"", "\"Telvio Ltd\\0\""},
            {"\"Old tool\\0\"", "\"A tool\\0\""},
            {"\"FileVersion\", \"0.9.0.0\\0\"", "\"FileVersion\", \"1,2,0,0\\0\""},
            {"\"Old\\0\"", "\"Copyright 2024\\0\""},
            {"\"ProductVersion\", \"0.9.0.0\\0\"", "\"ProductVersion\", \"1,2,0,0\\0\""}};
        for (const auto &c : changes) {
            QCOMPARE(expected.count(c.first), 1);
            expected.replace(c.first, c.second);
        }
        QCOMPARE(readFile(rc), expected);
        const QStringList lines = textLines(rc);
        // the project points at the script already and stays as it was
        QCOMPARE(readFile(path), QByteArray("TARGET = Tool\nTEMPLATE = app\nRC_FILE = Tool.rc\n"));
        checkViewer(w, path);

        if (windresProgram().isEmpty())
            QSKIP("windres is not installed");
        QString compiled;
        QVERIFY2(compileRc(rc, &compiled), qPrintable(compiled));
        QVERIFY(compiled.contains("FILEVERSION 1, 2, 0, 0"));
        QVERIFY(compiled.contains("VALUE \"CompanyName\", \"Telvio Ltd\""));
        QVERIFY(compiled.contains("VALUE \"FileDescription\", \"A tool\""));
        QVERIFY(compiled.contains("VALUE \"Translation\", 0x409, 1200"));
        QVERIFY(compiled.contains("BLOCK \"040904b0\""));
        QCOMPARE(compiled.count("VALUE \"CompanyName\""), 1);
        // written again with an empty field: still compiles
        setText(w, "lineEdit_description", "");
        click(w, "pushButton_write");
        QVERIFY2(compileRc(rc, &compiled), qPrintable(compiled));
        QVERIFY(!compiled.contains("FileDescription"));
        QCOMPARE(textLines(rc).size(), lines.size());
    }

    void rcRouteLeavesUnknownScript()
    {
        const QByteArray content = "TARGET = Tool\nTEMPLATE = app\nVERSION = 0.1\n";
        const QString path = project(content);
        const QByteArray script = "#include <windows.h>\nIDI_ICON1 ICON \"app.ico\"\n";
        const QString rc = m_dir->path() + "/Tool.rc";
        QVERIFY(writeFile(rc, script));
        ProMainWidget w;
        w.loadFile(path);
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::count(), 1);
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QCOMPARE(VeskDialogSeam::last().title, QString("结果"));
        QCOMPARE(VeskDialogSeam::last().text, QString("资源脚本格式无法识别，未写入：%1").arg(rc));
        QCOMPARE(readFile(rc), script);
        QCOMPARE(readFile(path), content);
    }

    void rcRouteChineseText()
    {
        const QString path = project("TARGET = Tool\nTEMPLATE = app\n");
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_company", "Acme工具");
        setText(w, "lineEdit_product", "产品");
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        const QString rc = m_dir->path() + "/Tool.rc";
        const QByteArray bytes = readFile(rc);
        QVERIFY(bytes.startsWith("#pragma code_page(65001)\n#include <windows.h>\n"));
        QVERIFY(bytes.contains(QString("VALUE \"CompanyName\", \"Acme工具\\0\"").toUtf8()));
        if (windresProgram().isEmpty())
            QSKIP("windres is not installed");
        QString compiled;
        QVERIFY2(compileRc(rc, &compiled), qPrintable(compiled));
        // the compiled strings are UTF-16 "Acme" U+5DE5 U+5177 and U+4EA7 U+54C1
        QVERIFY2(compiled.contains("VALUE \"CompanyName\", L\"Acme\\x5de5\\x5177\""),
                 qPrintable(compiled));
        QVERIFY(compiled.contains("VALUE \"ProductName\", L\"\\x4ea7\\x54c1\""));
    }

    void rcRouteFailureKeepsProject()
    {
        const QByteArray content = "TARGET = Tool\nTEMPLATE = app\nVERSION = 0.1\n";
        const QString path = project(content);
        QVERIFY(QDir().mkdir(m_dir->path() + "/Tool.rc")); // no script can be written here
        ProMainWidget w;
        w.loadFile(path);
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QCOMPARE(VeskDialogSeam::last().text, QString("写入失败"));
        QCOMPARE(readFile(path), content);
        QVERIFY(QFile::exists(m_dir->path() + "/Tool.ini")); // the form is saved first
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QCOMPARE(VeskDialogSeam::count("information"), 0);

        // the script is written but the project cannot be: one message, not two
        VeskDialogSeam::clear();
        const QString dirPro = m_dir->path() + "/Dir.pro";
        QVERIFY(QDir().mkdir(dirPro));
        w.loadFile(dirPro);
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
        click(w, "pushButton_write");
        QVERIFY(QFile::exists(m_dir->path() + "/Dir.rc"));
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QCOMPARE(VeskDialogSeam::last().text, QString("写入失败"));
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        QVERIFY(QFileInfo(dirPro).isDir());
    }

    void settingsComeBack()
    {
        const QString path = project("TEMPLATE = app\n");
        {
            ProMainWidget w;
            w.loadFile(path);
            setText(w, "lineEdit_product", "P1");
            setText(w, "lineEdit_company", "C1");
            child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(true);
            click(w, "pushButton_write");
        }
        ProMainWidget w;
        w.loadFile(path);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_product")->text(), QString("P1"));
        QCOMPARE(child<QLineEdit>(w, "lineEdit_company")->text(), QString("C1"));
        QVERIFY(child<QCheckBox>(w, "checkBox_usedRCFile")->isChecked());

        // a .pri keeps its own settings file and gets them back as well
        const QString pri = project("SOURCES += a.cpp\n", "Tool.pri");
        w.loadFile(pri);
        setText(w, "lineEdit_product", "PriProduct");
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(false);
        click(w, "pushButton_write");
        QVERIFY(QFile::exists(m_dir->path() + "/Tool.pri.ini"));
        setText(w, "lineEdit_product", "");
        w.loadFile(pri);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_product")->text(), QString("PriProduct"));
        w.loadFile(path);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_product")->text(), QString("P1"));
    }

    void gbkBytesKept()
    {
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QByteArray head =
            gbk->fromUnicode(QString("# 这是一个中文注释\r\nTARGET = 工具\r\n"));
        const QByteArray tail = gbk->fromUnicode(QString("SOURCES += 主窗口.cpp\n"));
        const QString path = project(head + "VERSION = 0.1\n" + tail);
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_company", "特尔维奥");
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        const QByteArray out = readFile(path);
        QVERIFY(out.startsWith(head));
        QVERIFY(out.contains(tail));
        QVERIFY(out.contains(gbk->fromUnicode(QString("QMAKE_TARGET_COMPANY = \"特尔维奥\"\n"))));
        QVERIFY(!FileHelperIsUtf8(out));
    }
    static bool FileHelperIsUtf8(const QByteArray &b)
    {
        QTextCodec::ConverterState s;
        QTextCodec::codecForName("UTF-8")->toUnicode(b.constData(), b.size(), &s);
        return s.invalidChars == 0;
    }

    void failedWriteKeepsFile()
    {
        const QByteArray content = "TARGET = Tool\nTEMPLATE = app\n";
        const QString path = project(content);
        ProMainWidget w;
        w.loadFile(path);
        // The kernel refuses to grow any file past a few bytes, even for root.
        struct rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 8;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        click(w, "pushButton_compilePath");
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QCOMPARE(VeskDialogSeam::last().title, QString("结果"));
        QCOMPARE(VeskDialogSeam::last().text, QString("写入失败"));
        QCOMPARE(readFile(path), content);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Tool.pro"});

        // a directory in place of the project file
        const QString dirPro = m_dir->path() + "/Dir.pro";
        QVERIFY(QDir().mkdir(dirPro));
        w.loadFile(dirPro);
        click(w, "pushButton_linkAfter");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入失败"));
        QVERIFY(QFileInfo(dirPro).isDir());
    }

    void configCommand_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("append, later line removed")
            << QByteArray("CONFIG += console\nQT += core\nCONFIG += thread\n") << "c++11"
            << "+" << QByteArray("CONFIG += console c++11\nQT += core\n");
        QTest::newRow("minus appended") << QByteArray("CONFIG += qt\n") << "rtti"
                                        << "-" << QByteArray("CONFIG += qt\nCONFIG -= rtti\n");
    }
    void configCommand()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        QFETCH(QString, op);
        QFETCH(QByteArray, expected);
        const QString path = project(content);
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer(value);
        VeskDialogSeam::pushAnswer(op);
        click(w, "pushButton_addConfigVar");
        QCOMPARE(readFile(path), expected);
        const auto recs = VeskDialogSeam::records();
        QCOMPARE(recs.at(0).title, QString("选择CONFIG"));
        QCOMPARE(recs.at(0).options.size(), 21);
        QCOMPARE(recs.at(1).title, QString("CONFIG属性"));
        QCOMPARE(recs.at(1).text, QString("选择CONFIG属性"));
        QCOMPARE(recs.at(2).text, QString("写入完成"));
    }
    void configCancelled()
    {
        const QString path = project("CONFIG += qt\n");
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer("c++11");
        VeskDialogSeam::pushAnswer(QVariant());
        click(w, "pushButton_addConfigVar");
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        QCOMPARE(readFile(path), QByteArray("CONFIG += qt\n"));
    }

    void sourceEncoding()
    {
        const QString path = project("QT += core\n");
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_setSourceCode"); // cancelled: the preselected UTF-8
        QCOMPARE(readFile(path), QByteArray("QT += core\nCODECFORSRC = UTF-8\n"));
        QCOMPARE(VeskDialogSeam::records().at(0).title, QString("设置编码"));
        VeskDialogSeam::pushAnswer("GBK");
        click(w, "pushButton_setSourceCode");
        QCOMPARE(readFile(path), QByteArray("QT += core\nCODECFORSRC = GBK\n"));
    }

    void compilePathTwice()
    {
        const QString path = project("QT += core\n");
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_compilePath");
        click(w, "pushButton_compilePath");
        QCOMPARE(readFile(path),
                 QByteArray("QT += core\nDESTDIR += bin\nUI_DIR += ui\nRCC_DIR += rcc\n"
                            "MOC_DIR += moc\nOBJECTS_DIR += obj\n"));
    }

    void modifyTemplate()
    {
        const QString path = project("TEMPLATE = app\n");
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer("lib");
        click(w, "pushButton_modifyTemplate");
        QCOMPARE(readFile(path), QByteArray("TEMPLATE = lib\n"));
        click(w, "pushButton_modifyTemplate"); // cancelled
        QCOMPARE(readFile(path), QByteArray("TEMPLATE = lib\n"));
        QCOMPARE(VeskDialogSeam::last().kind, QString("getItem"));
    }

    void translationFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("us") << QString::fromUtf8("英语（美国）") << "TRANSLATIONS += Tool-en-us.ts";
        QTest::newRow("caribbean")
            << QString::fromUtf8("英语（加勒比海）") << "TRANSLATIONS += Tool-en.ts";
        QTest::newRow("zero-width") << QString::fromUtf8("西班牙语（哥\u200b\u200b斯达黎加）")
                                    << "TRANSLATIONS += Tool-es-cr.ts";
    }
    void translationFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        const QString path = project("QT += core\n");
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer(name);
        click(w, "pushButton_addTranslationFile");
        QCOMPARE(VeskDialogSeam::records().at(0).title, QString("翻译文件名称"));
        QCOMPARE(VeskDialogSeam::records().at(0).options.size(), 124);
        QCOMPARE(readFile(path), "QT += core\n" + line.toUtf8() + "\n");
        VeskDialogSeam::pushAnswer("not a language");
        click(w, "pushButton_addTranslationFile");
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QCOMPARE(VeskDialogSeam::last().text, QString("参数为空"));
        QCOMPARE(readFile(path), "QT += core\n" + line.toUtf8() + "\n");
    }

    void fixedBlocks()
    {
        const QString path = project("QT += core\r\n");
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_addDebugRelease");
        click(w, "pushButton_32Or64");
        click(w, "pushButton_copyFile");
        VeskDialogSeam::pushAnswer("2017");
        click(w, "pushButton_vsVersion");
        click(w, "pushButton_vsVersion"); // cancelled: nothing
        click(w, "pushButton_linkBefore");
        click(w, "pushButton_linkAfter");
        click(w, "pushButton_linkAfter");
        // the file ends its lines in CRLF, so every added line does too
        const QByteArray expected =
            "QT += core\r\n" +
            QByteArray(
                "build_pass:CONFIG(debug,debug|release){\n \n}else{\n \n}\n"
                "contains(QMAKE_HOST.arch, x86):{\n\n}\ncontains(QMAKE_HOST.arch, x86_64):{\n\n}\n"
                "win32 {\n\tsrc_dir = $$PWD\\Resources\\*.*\n\tCONFIG(debug, debug|release) {\n"
                "\t\tdst_dir = $$OUT_PWD\\\\debug\\\\Resources\\\\\n\t} else {\n"
                "\t\tdst_dir = $$OUT_PWD\\\\release\\\\Resources\\\\\n\t}\n"
                "# dst_dir lastest \\\\ is required.#use xcopy is not exist and will create it.\n"
                "# Replace slashes in paths with backslashes for Windows\n"
                "src_dir ~= s,/,\\\\,g\ndst_dir ~= s,/,\\\\,g\n"
                "!exists($$dst_dir):system(xcopy $$src_dir $$dst_dir /y /e)\n}\n"
                "win32-msvc2017: {\n \n}\n"
                "QMAKE_PRE_LINK +=\nQMAKE_POST_LINK +=\nQMAKE_POST_LINK +=\n")
                .replace("\n", "\r\n");
        QCOMPARE(readFile(path), expected);
        checkViewer(w, path);
    }

    void libAddD()
    {
        const QString app = project("TARGET = App\nTEMPLATE = app\n", "App.pro");
        ProMainWidget w;
        w.loadFile(app);
        click(w, "pushButton_libAddD");
        QCOMPARE(VeskDialogSeam::last().title, QString("提示"));
        QCOMPARE(VeskDialogSeam::last().text, QString("不是库工程：%1 ").arg(app));
        QCOMPARE(readFile(app), QByteArray("TARGET = App\nTEMPLATE = app\n"));

        const QString lib = project("QT += core\nTARGET = Net\nTEMPLATE = lib\n", "Net.pro");
        w.loadFile(lib);
        click(w, "pushButton_libAddD");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        QCOMPARE(readFile(lib),
                 QByteArray("QT += core\n"
                            "win32:CONFIG(debug, debug|release): TARGET = Netd\n"
                            "else:win32:CONFIG(release, debug|release): TARGET = Net\n"
                            "TEMPLATE = lib\n"));
        click(w, "pushButton_libAddD");
        QCOMPARE(readFile(lib),
                 QByteArray("QT += core\n"
                            "win32:CONFIG(debug, debug|release): TARGET = Netd\n"
                            "else:win32:CONFIG(release, debug|release): TARGET = Net\n"
                            "TEMPLATE = lib\n"
                            "win32:CONFIG(debug, debug|release): TARGET = Netdd\n"
                            "else:win32:CONFIG(release, debug|release): TARGET = Netd\n"));
        checkViewer(w, lib);
    }

    void admin()
    {
        const QString path = project("QT += core\n");
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_addAdmin");
        const QByteArray uac = readFile(m_dir->path() + "/uac.xml");
        QVERIFY(uac.startsWith("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>  \r\n"));
        QVERIFY(uac.contains("level='requireAdministrator' uiAccess='false'"));
        QVERIFY(!uac.endsWith("\r\n"));
        const QStringList lines = textLines(path);
        // the whole block sits in a win32 scope (it used to stop qmake elsewhere)
        QCOMPARE(lines.at(1), QString("win32 {"));
        QCOMPARE(lines.at(2), QString("\twin32-msvc: {"));
        QCOMPARE(lines.at(3),
                 QString("\t\tQMAKE_LFLAGS += /MANIFESTUAC:\\\"level=\\'requireAdministrator\\' "
                         "uiAccess=\\'false\\'\\\""));
        QVERIFY(lines.at(4).startsWith("\t}else{"));
        QVERIFY(lines.at(5).startsWith("\t\terror(\"pro err: please set mt.exe path\")"));
        QVERIFY(lines.at(7).endsWith("$$escape_expand(\\n\\t)"));
        QCOMPARE(lines.at(8), QString("\t}"));
        QCOMPARE(lines.at(9), QString("}"));
        QVERIFY2(!qmakePrograms().isEmpty(), "no qmake is installed");
        for (const Qmake &qmake : qmakePrograms())
            QVERIFY2(qmakeExitCode(qmake.program, path) == 0, qPrintable(qmake.qt));
        // an existing manifest is kept
        QVERIFY(writeFile(m_dir->path() + "/uac.xml", "mine"));
        click(w, "pushButton_addAdmin");
        QCOMPARE(readFile(m_dir->path() + "/uac.xml"), QByteArray("mine"));
        QCOMPARE(QString::fromUtf8(readFile(path)).count("win32-msvc: {"), 2);
        for (const Qmake &qmake : qmakePrograms())
            QVERIFY2(qmakeExitCode(qmake.program, path) == 0, qPrintable(qmake.qt));
    }

    void resourceSkeletonTwice()
    {
        const QString path = project("QT += core\n");
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_addResourceFile");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        for (const char *sub : {"image", "qss", "qm", "file"})
            QVERIFY(QFileInfo(m_dir->path() + "/resource/" + sub).isDir());
        QVERIFY(QFile::exists(m_dir->path() + "/resource/qss/qss.qss"));
        const QByteArray qrc = readFile(m_dir->path() + "/Tool.qrc");
        QCOMPARE(qrc, QByteArray("<RCC>\r\n    <qresource prefix=\"/\">\r\n"
                                 "\t<file>resource/qss/qss.qss</file>       \r\n"
                                 "    </qresource>\r\n</RCC>\r\n"));
        QCOMPARE(readFile(path), QByteArray("QT += core\nRESOURCES += Tool.qrc\n"));

        QVERIFY(writeFile(m_dir->path() + "/resource/qss/qss.qss", "QWidget{}"));
        click(w, "pushButton_addResourceFile");
        QCOMPARE(VeskDialogSeam::last().kind, QString("critical"));
        QCOMPARE(VeskDialogSeam::last().text, QString("资源文件已存在"));
        QCOMPARE(readFile(path), QByteArray("QT += core\nRESOURCES += Tool.qrc\n"));
        QCOMPARE(readFile(m_dir->path() + "/Tool.qrc"), qrc);
        QCOMPARE(readFile(m_dir->path() + "/resource/qss/qss.qss"), QByteArray("QWidget{}"));

        // a new collection next to a style sheet the user already wrote leaves it alone
        QVERIFY(QFile::remove(m_dir->path() + "/Tool.qrc"));
        click(w, "pushButton_addResourceFile");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        QCOMPARE(readFile(m_dir->path() + "/Tool.qrc"), qrc);
        QCOMPARE(readFile(m_dir->path() + "/resource/qss/qss.qss"), QByteArray("QWidget{}"));
    }

    void priGeneration()
    {
        const QString path = project("QT += core\nDEFINES += X\ninclude(other.pri)\n");
        const QString src = m_dir->path() + "/src";
        QDir().mkpath(src + "/ui");
        QDir().mkpath(src + "/w");
        QVERIFY(writeFile(src + "/main.cpp", ""));
        QVERIFY(writeFile(src + "/a.cpp", ""));
        QVERIFY(writeFile(src + "/ui/dialog.ui", ""));
        QVERIFY(writeFile(src + "/w/a.h", ""));
        QVERIFY(writeFile(src + "/w/b.h", ""));
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer(src);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        click(w, "pushButton_genDirToPri");
        QCOMPARE(VeskDialogSeam::records().at(0).title, QString("选择目录"));
        QCOMPARE(VeskDialogSeam::records().at(0).text, m_dir->path());
        QCOMPARE(VeskDialogSeam::records().at(1).kind, QString("question"));
        QCOMPARE(VeskDialogSeam::records().at(1).title, QString("提示"));
        QCOMPARE(VeskDialogSeam::records().at(1).text, QString("是否添加pri文件到pro文件中？"));
        QCOMPARE(QString::fromUtf8(readFile(src + "/src.pri")),
                 QString("SOURCES += \\\n\t$$PWD/a.cpp \\\n\t$$PWD/main.cpp\n"
                         "HEADERS += \\\n\t$$PWD/w/a.h \\\n\t$$PWD/w/b.h\n"
                         "FORMS += \\\n\t$$PWD/ui/dialog.ui\n"
                         "INCLUDEPATH += \\\n\t$$PWD/w \\\n\t$$PWD/w\n"));
        QCOMPARE(readFile(path), QByteArray("QT += core\nDEFINES += X\ninclude($$PWD/src/src.pri)\n"
                                            "include(other.pri)\n"));
        checkViewer(w, path);
        // present already: no second question
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(src);
        click(w, "pushButton_genDirToPri");
        QCOMPARE(VeskDialogSeam::count("question"), 0);
        QCOMPARE(QString::fromUtf8(readFile(path)).count("src.pri"), 1);

        // nested folder: the include names the path qmake needs
        VeskDialogSeam::pushAnswer(src + "/w");
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        click(w, "pushButton_genDirToPri");
        QVERIFY(
            readFile(path).contains("include($$PWD/src/w/w.pri)\ninclude($$PWD/src/src.pri)\n"));

        // the project folder itself: its .pri beside the project, included without a
        // folder part
        const QString top = m_dir->path();
        const QString topPri = QFileInfo(top).fileName() + ".pri";
        VeskDialogSeam::pushAnswer(top);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        click(w, "pushButton_genDirToPri");
        QVERIFY(QFile::exists(top + "/" + topPri));
        QVERIFY(readFile(path).contains("DEFINES += X\ninclude($$PWD/" + topPri.toUtf8() + ")\n"));

        // answered No: nothing added
        const QString lib = m_dir->path() + "/lib";
        QDir().mkpath(lib);
        QVERIFY(writeFile(lib + "/l.cpp", ""));
        VeskDialogSeam::pushAnswer(lib);
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        const QByteArray before = readFile(path);
        click(w, "pushButton_genDirToPri");
        QVERIFY(QFile::exists(lib + "/lib.pri"));
        QCOMPARE(readFile(path), before);
    }

    void priPathsWithBlanks()
    {
        const QString path = project("QT += core\n");
        const QString src = m_dir->path() + "/my src";
        QDir().mkpath(src + "/sub dir");
        QVERIFY(writeFile(src + "/my widget.cpp", ""));
        QVERIFY(writeFile(src + "/中文 文件.cpp", ""));
        QVERIFY(writeFile(src + "/sub dir/x.h", ""));
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer(src);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        click(w, "pushButton_genDirToPri");
        QVERIFY(QFile::exists(src + "/my src.pri"));
        QVERIFY2(!qmakePrograms().isEmpty(), "no qmake is installed");
        for (const Qmake &qmake : qmakePrograms()) {
            qInfo("qmake of %s", qPrintable(qmake.qt));
            const auto values = qmakeValues(qmake.program, path);
            QVERIFY2(!values.isEmpty(), "qmake -E gave no output");
            QStringList sources = qmakeEntries(values.value("SOURCES"));
            sources.sort();
            QCOMPARE(sources, QStringList({src + "/my widget.cpp", src + "/中文 文件.cpp"}));
            QCOMPARE(qmakeEntries(values.value("HEADERS")), QStringList{src + "/sub dir/x.h"});
            QVERIFY(qmakeEntries(values.value("INCLUDEPATH")).contains(src + "/sub dir"));
        }
    }

    void priOutsideProject()
    {
        const QString path = project("QT += core\n");
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.path() + "/x.cpp", ""));
        // a sibling folder whose name starts with the project folder's name is outside too
        const QString sibling = m_dir->path() + "2";
        QDir().mkpath(sibling);
        QVERIFY(writeFile(sibling + "/y.h", ""));
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer(outside.path());
        click(w, "pushButton_genDirToPri");
        VeskDialogSeam::pushAnswer(sibling);
        click(w, "pushButton_genDirToPri");
        QCOMPARE(VeskDialogSeam::count("question"), 0);
        // Each run says what it wrote, even where the project does not take the .pri.
        QCOMPARE(VeskDialogSeam::count("information"), 2);
        const QString name = QFileInfo(outside.path()).fileName();
        QCOMPARE(
            VeskDialogSeam::last().text,
            QStringLiteral("已生成：") +
                QDir::toNativeSeparators(sibling + "/" + QFileInfo(sibling).fileName() + ".pri"));
        QCOMPARE(readFile(outside.path() + "/" + name + ".pri"),
                 QByteArray("SOURCES += \\\n\t$$PWD/x.cpp\n"));
        QVERIFY(QFile::exists(sibling + "/" + QFileInfo(sibling).fileName() + ".pri"));
        QDir(sibling).removeRecursively();
        QCOMPARE(readFile(path), QByteArray("QT += core\n"));

        // without a project the .pri is still written and nothing is asked
        ProMainWidget none;
        VeskDialogSeam::pushAnswer(outside.path());
        QVERIFY(writeFile(outside.path() + "/z.ui", ""));
        QMetaObject::invokeMethod(&none, "on_pushButton_genDirToPri_clicked");
        QVERIFY(readFile(outside.path() + "/" + name + ".pri").contains("FORMS"));
        QCOMPARE(VeskDialogSeam::count("question"), 0);
    }

    void priUnwritable()
    {
        const QString path = project("QT += core\n");
        const QString src = m_dir->path() + "/src";
        QDir().mkpath(src + "/src.pri"); // a folder where the .pri would go
        QVERIFY(writeFile(src + "/a.cpp", ""));
        ProMainWidget w;
        w.loadFile(path);
        VeskDialogSeam::pushAnswer(src);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        click(w, "pushButton_genDirToPri");
        // nothing written or asked; the failure is reported with the file it concerns
        QCOMPARE(VeskDialogSeam::count("question"), 0);
        QCOMPARE(VeskDialogSeam::count("critical"), 1);
        QVERIFY(VeskDialogSeam::last().text.startsWith(QStringLiteral("无法写入文件：") +
                                                       QDir::toNativeSeparators(src + "/src.pri")));
        QVERIFY(QFileInfo(src + "/src.pri").isDir());
        QCOMPARE(readFile(path), QByteArray("QT += core\n"));
    }

    void umbrellaHeader()
    {
        const QString core = m_dir->path() + "/core";
        QDir().mkpath(core + "/sub");
        QVERIFY(writeFile(core + "/a.h", ""));
        QVERIFY(writeFile(core + "/sub/b.hpp", ""));
        QVERIFY(writeFile(core + "/c.cpp", ""));
        ProMainWidget w; // works without a project
        VeskDialogSeam::pushAnswer(core);
        QMetaObject::invokeMethod(&w, "on_pushButton_headerGenOneFile_clicked");
        QCOMPARE(VeskDialogSeam::records().at(0).title, QString("选择目录"));
        QCOMPARE(readFile(core + "/core"),
                 QByteArray("#include \"a.h\"\n#include \"sub/b.hpp\"\n"));
        QCOMPARE(VeskDialogSeam::count(), 2);
        QCOMPARE(VeskDialogSeam::last().kind, QStringLiteral("information"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QStringLiteral("已生成：") + QDir::toNativeSeparators(core + "/core"));
        // A header that cannot be written says so (a folder stands at its name).
        const QString blocked = m_dir->path() + "/blocked";
        QDir().mkpath(blocked + "/blocked");
        VeskDialogSeam::pushAnswer(blocked);
        QMetaObject::invokeMethod(&w, "on_pushButton_headerGenOneFile_clicked");
        QCOMPARE(VeskDialogSeam::last().kind, QStringLiteral("critical"));
        QVERIFY(VeskDialogSeam::last().text.startsWith(
            QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(blocked + "/blocked")));
    }

    // A regular file named "resource" in the project folder: nothing is written, the project
    // names no collection, and the message says what is in the way.
    void resourceSkeletonBlocked()
    {
        const QString path = project("QT += core\n");
        QVERIFY(writeFile(m_dir->path() + "/resource", "not a folder"));
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_addResourceFile");
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        QCOMPARE(VeskDialogSeam::last().kind, QStringLiteral("critical"));
        QVERIFY2(VeskDialogSeam::last().text.contains(
                     QDir::toNativeSeparators(m_dir->path() + "/resource") +
                     QStringLiteral(" 是一个文件，不是文件夹。")),
                 qPrintable(VeskDialogSeam::last().text));
        QCOMPARE(readFile(path), QByteArray("QT += core\n"));
        QVERIFY(!QFile::exists(m_dir->path() + "/" + QFileInfo(path).completeBaseName() + ".qrc"));
        QCOMPARE(readFile(m_dir->path() + "/resource"), QByteArray("not a folder"));
    }

    void iconChooser()
    {
        const QString path = project("QT += core\n");
        QTemporaryDir other;
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(other.path() + "/pic.ico", "ICO") ||
                img.save(other.path() + "/pic.ico", "PNG"));
        ProMainWidget w;
        w.loadFile(path);
        auto *icon = child<QLineEdit>(w, "lineEdit_icon");

        // from another folder, renamed in the dialog
        VeskDialogSeam::pushAnswer(QString("app"));
        w.selectIcon_clicked(other.path() + "/pic.ico");
        QCOMPARE(VeskDialogSeam::records().at(0).title, QString("图标名称"));
        QCOMPARE(VeskDialogSeam::records().at(0).text, QString("图标名称确认"));
        QCOMPARE(VeskDialogSeam::last().text, QString("图标已移动到工程目录下"));
        QCOMPARE(icon->text(), QString("app.ico"));
        QVERIFY(QFile::exists(other.path() + "/pic.ico"));
        QCOMPARE(readFile(m_dir->path() + "/app.ico"), readFile(other.path() + "/pic.ico"));
        QVERIFY(!child<QLabel>(w, "label_showIcon")->pixmap(Qt::ReturnByValue).isNull());

        // exists: No keeps everything
        QVERIFY(writeFile(m_dir->path() + "/app.ico", "old"));
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(QString("app.ico"));
        VeskDialogSeam::pushAnswer(int(QMessageBox::No));
        w.selectIcon_clicked(other.path() + "/pic.ico");
        QCOMPARE(VeskDialogSeam::last().text, QString("图标已存在工程目录下,是否覆盖？"));
        // Return on the real box keeps the icon there.
        QCOMPARE(VeskDialogSeam::last().defaultAnswer, int(QMessageBox::No));
        QCOMPARE(readFile(m_dir->path() + "/app.ico"), QByteArray("old"));
        QCOMPARE(icon->text(), QString("app.ico"));
        // Yes overwrites
        VeskDialogSeam::pushAnswer(QString("app.ico"));
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        w.selectIcon_clicked(other.path() + "/pic.ico");
        QCOMPARE(readFile(m_dir->path() + "/app.ico"), readFile(other.path() + "/pic.ico"));
        QCOMPARE(VeskDialogSeam::last().text, QString("图标已移动到工程目录下"));

        // same folder, same name: only the field; cancelled name dialog keeps the own name
        VeskDialogSeam::clear();
        icon->setText("x");
        w.selectIcon_clicked(m_dir->path() + "/app.ico");
        QCOMPARE(icon->text(), QString("app.ico"));
        QCOMPARE(VeskDialogSeam::count("information"), 0);
        // same folder, new name: renamed
        VeskDialogSeam::pushAnswer(QString("main"));
        w.selectIcon_clicked(m_dir->path() + "/app.ico");
        QCOMPARE(VeskDialogSeam::last().text, QString("图标已重命名"));
        QVERIFY(QFile::exists(m_dir->path() + "/main.ico"));
        QVERIFY(!QFile::exists(m_dir->path() + "/app.ico"));
        QCOMPARE(icon->text(), QString("main.ico"));

        // a rename onto an existing file fails: both files stay, the field is cleared
        QVERIFY(writeFile(m_dir->path() + "/taken.ico", "taken"));
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(QString("taken"));
        w.selectIcon_clicked(m_dir->path() + "/main.ico");
        QCOMPARE(VeskDialogSeam::last().title, QString("结果"));
        QCOMPARE(VeskDialogSeam::last().text, QString("图标无法重命名"));
        QCOMPARE(icon->text(), QString());
        QVERIFY(child<QLabel>(w, "label_showIcon")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(QFile::exists(m_dir->path() + "/main.ico"));
        QCOMPARE(readFile(m_dir->path() + "/taken.ico"), QByteArray("taken"));

        // a source that cannot be copied (a folder): reported, field cleared, nothing left
        QVERIFY(QDir().mkdir(other.path() + "/folder.ico"));
        icon->setText("main.ico");
        VeskDialogSeam::clear();
        w.selectIcon_clicked(other.path() + "/folder.ico");
        QCOMPARE(VeskDialogSeam::last().title, QString("结果"));
        QCOMPARE(VeskDialogSeam::last().text, QString("图标无法移动到工程目录下\n源不是一个文件：" +
                                                      other.path() + "/folder.ico"));
        QCOMPARE(icon->text(), QString());
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/folder.ico"));
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/folder.ico.part"));
    }

    // An icon whose first entry is a small red picture and whose second is a large blue one.
    static QByteArray twoSizeIcon()
    {
        QList<QByteArray> pngs;
        QList<int> sizes{16, 128};
        for (int size : sizes) {
            QImage img(size, size, QImage::Format_ARGB32);
            img.fill(size == 16 ? Qt::red : Qt::blue);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            pngs << png;
        }
        QByteArray ico;
        auto le16 = [&ico](quint16 v) { ico.append(char(v & 0xff)).append(char(v >> 8)); };
        auto le32 = [&](quint32 v) {
            le16(quint16(v & 0xffff));
            le16(quint16(v >> 16));
        };
        le16(0);
        le16(1);
        le16(2);
        quint32 offset = 6 + 16 * 2;
        for (int i = 0; i < 2; ++i) {
            ico.append(char(sizes.at(i))).append(char(sizes.at(i))).append('\0').append('\0');
            le16(1);
            le16(32);
            le32(quint32(pngs.at(i).size()));
            le32(offset);
            offset += quint32(pngs.at(i).size());
        }
        return ico + pngs.at(0) + pngs.at(1);
    }

    // The icon copy goes through the kit's replace: written beside the target, renamed over it.
    void iconCopyReplacesSafely()
    {
        const QString path = project("QT += core\n");
        QTemporaryDir other;
        QVERIFY(writeFile(other.path() + "/pic.ico", "new icon"));
        ProMainWidget w;
        w.loadFile(path);
        auto *icon = child<QLineEdit>(w, "lineEdit_icon");

        // A name near the length limit still leaves room for the file written beside it.
        const QString longName = QString(247, QLatin1Char('n')) + ".ico";
        QVERIFY(writeFile(m_dir->path() + "/" + longName, "old icon"));
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(longName);
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        w.selectIcon_clicked(other.path() + "/pic.ico");
        QCOMPARE(VeskDialogSeam::last().text, QString("图标已移动到工程目录下"));
        QCOMPARE(readFile(m_dir->path() + "/" + longName), QByteArray("new icon"));
        QCOMPARE(icon->text(), longName);

        // A folder in the target's place cannot be replaced, even by root: it stays whole.
        QVERIFY(QDir().mkpath(m_dir->path() + "/busy.ico/inner"));
        VeskDialogSeam::clear();
        VeskDialogSeam::pushAnswer(QString("busy.ico"));
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        w.selectIcon_clicked(other.path() + "/pic.ico");
        QCOMPARE(
            VeskDialogSeam::last().text,
            QString("图标无法移动到工程目录下\n目标是一个文件夹：" + m_dir->path() + "/busy.ico"));
        QVERIFY(QFileInfo(m_dir->path() + "/busy.ico/inner").isDir());
        QCOMPARE(icon->text(), QString());
        const QStringList hidden =
            QDir(m_dir->path()).entryList(QStringList{".*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(' ')));
    }

    void iconPreviewUsesLargeEntry()
    {
        const QString path = project("QT += core\nRC_ICONS = multi.ico\n");
        QVERIFY(writeFile(m_dir->path() + "/multi.ico", twoSizeIcon()));
        ProMainWidget w;
        w.resize(1200, 800);
        w.show();
        w.loadFile(path);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_icon")->text(), QString("multi.ico"));
        const QImage shown =
            child<QLabel>(w, "label_showIcon")->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::blue));
    }

    void favourites()
    {
        const QString path = project("QT += core\n");
        {
            ProMainWidget w;
            w.loadFile(path);
            setText(w, "lineEdit_company", "Acme");
            click(w, "pushButton_companyToModel");
            click(w, "pushButton_companyToModel");
            setText(w, "lineEdit_copyRight", "(c) Acme");
            click(w, "pushButton_copyRightToModel");
            auto *combo = child<QComboBox>(w, "comboBox_companyModel");
            QCOMPARE(combo->count(), 3);
            combo->setCurrentIndex(0);
            click(w, "pushButton_modelToCompany");
            QCOMPARE(child<QLineEdit>(w, "lineEdit_company")->text(), QString("Telvio Ltd"));
            setText(w, "lineEdit_product", "");
            click(w, "pushButton_productNameUserProName");
            QCOMPARE(child<QLineEdit>(w, "lineEdit_product")->text(), QString("Tool"));
        }
        QSettings ini(ProMainWidget::myInfoFile(), QSettings::IniFormat);
        QCOMPARE(ini.beginReadArray("MyInfo"), 3);
        ini.endArray();
        QCOMPARE(ini.value("lastProFile").toString(), path);
        ProMainWidget again; // reopens the last project
        QCOMPARE(again.filePath(), path);
        QCOMPARE(child<QComboBox>(again, "comboBox_companyModel")->count(), 3);
        QCOMPARE(child<QComboBox>(again, "comboBox_copyRightModel")->count(), 2);
        QCOMPARE(again.myInfo().size(), 3);
    }

    void clipboardSwitchesProject()
    {
        const QString a = project("A = 1\n", "a.pro");
        const QString b = project("B = 1\n", "b.pro");
        ProMainWidget w;
        w.loadFile(a);
        QSignalSpy changed(&w, &ProMainWidget::filePathChangedSig);
        QGuiApplication::clipboard()->setText(b);
        if (QGuiApplication::clipboard()->text() != b)
            QSKIP("no clipboard on this platform");
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&w, &enter);
        QCOMPARE(w.filePath(), b);
        // the switch is announced: the window follows the signal, the user gets a toast
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), b);
        QCOMPARE(VeskDialogSeam::last().kind, QString("toast"));
        QCOMPARE(VeskDialogSeam::last().text, QString("已切换到工程：%1").arg(b));
        checkViewer(w, b);
        // a write goes to the project now shown
        click(w, "pushButton_linkAfter");
        QCOMPARE(readFile(a), QByteArray("A = 1\n"));
        QCOMPARE(readFile(b), QByteArray("B = 1\nQMAKE_POST_LINK +=\n"));
        changed.clear();
        QGuiApplication::clipboard()->setText("not a file");
        QApplication::sendEvent(&w, &enter);
        QCOMPARE(w.filePath(), b);
        // the open project on the clipboard again: what the user typed stays
        QSettings(m_dir->path() + "/b.ini", QSettings::IniFormat).setValue("product", "Saved");
        setText(w, "lineEdit_product", "Typed");
        QGuiApplication::clipboard()->setText(b);
        QApplication::sendEvent(&w, &enter);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_product")->text(), QString("Typed"));
        QCOMPARE(changed.count(), 0);
    }

    // Every file under the test folder with its bytes, and every folder.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            files.insert(QDir(m_dir->path()).relativeFilePath(p),
                         QFileInfo(p).isDir() ? QByteArray("\1folder") : readFile(p));
        }
        return files;
    }
    static QString formText(ProMainWidget &w)
    {
        QStringList out;
        for (const char *name : {"lineEdit_version", "lineEdit_icon", "lineEdit_product",
                                 "lineEdit_company", "lineEdit_description", "lineEdit_copyRight"})
            out << child<QLineEdit>(w, name)->text();
        out << child<QComboBox>(w, "comboBox_language")->currentData().toString();
        out << (child<QCheckBox>(w, "checkBox_usedRCFile")->isChecked() ? "rc" : "qmake");
        return out.join(" | ");
    }

    static QByteArray acmeProject()
    {
        return "TARGET = Tool\n"
               "TEMPLATE = app\n"
               "VERSION = 1.2.3.4\n"
               "QMAKE_TARGET_COMPANY = \"ACME\"\n"
               "QMAKE_TARGET_PRODUCT = \"Tool Suite\"\n"
               "QMAKE_TARGET_DESCRIPTION = \"A tool\"\n"
               "QMAKE_TARGET_COPYRIGHT = \"(c) 2024 ACME\"\n"
               "RC_LANG = 0x0409\n"
               "SOURCES += main.cpp\n";
    }
    static QByteArray acmeScript()
    {
        return "#include <windows.h>\n"
               "IDI_ICON1 ICON \"app.ico\"\n"
               "VS_VERSION_INFO VERSIONINFO\n"
               " FILEVERSION 1,2,3,4\n"
               " PRODUCTVERSION 1,2,3,4\n"
               "BEGIN\n"
               " BLOCK \"StringFileInfo\"\n"
               " BEGIN\n"
               "  BLOCK \"040904b0\"\n"
               "  BEGIN\n"
               "   VALUE \"CompanyName\", \"ACME\\0\"\n"
               "   VALUE \"FileDescription\", \"A tool\\0\"\n"
               "   VALUE \"FileVersion\", \"1.2.3.4\\0\"\n"
               "   VALUE \"InternalName\", \"tool\\0\"\n"
               "   VALUE \"LegalCopyright\", \"(c) 2024 ACME\\0\"\n"
               "   VALUE \"ProductName\", \"Tool Suite\\0\"\n"
               "  END\n"
               " END\n"
               " BLOCK \"VarFileInfo\"\n"
               " BEGIN\n"
               "  VALUE \"Translation\", 0x409, 1200\n"
               " END\n"
               "END\n";
    }

    // Without a settings file, and with one that says something else, the form shows what
    // the project (or the script it names) holds.
    void formReadsProject_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("form");
        const QString acme = "1.2.3.4 |  | Tool Suite | ACME | A tool | (c) 2024 ACME | 0x0409";
        QTest::newRow("qmake variables")
            << acmeProject() << QByteArray() << QByteArray() << acme + " | qmake";
        QTest::newRow("stale settings file")
            << acmeProject() << QByteArray()
            << QByteArray("[General]\nversion=1.0.0.0\ncompany=Old\ncopyRight=Copyright 2019 "
                          "marlo\nlanguage=0x0804\nisUseRcFile=true\n")
            << acme + " | qmake";
        QTest::newRow("script the project names")
            << QByteArray("TARGET = Tool\nTEMPLATE = app\nRC_FILE = res/tool.rc\n") << acmeScript()
            << QByteArray()
            << "1.2.3.4 | app.ico | Tool Suite | ACME | A tool | (c) 2024 ACME | 0x0409 | rc";
        QTest::newRow("nothing set") << QByteArray("TEMPLATE = app\n") << QByteArray()
                                     << QByteArray() << " |  |  |  |  |  |  | qmake";
        QTest::newRow("continued version")
            << QByteArray("VERSION = \\\n    5.0.1\n") << QByteArray() << QByteArray()
            << "5.0.1 |  |  |  |  |  |  | qmake";
    }
    void formReadsProject()
    {
        QFETCH(QByteArray, pro);
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, ini);
        QFETCH(QString, form);
        const QString path = project(pro);
        if (!script.isEmpty()) {
            QVERIFY(QDir().mkpath(m_dir->path() + "/res"));
            QVERIFY(writeFile(m_dir->path() + "/res/tool.rc", script));
        }
        if (!ini.isEmpty())
            QVERIFY(writeFile(m_dir->path() + "/Tool.ini", ini));
        ProMainWidget w;
        w.loadFile(path);
        QCOMPARE(formText(w), form);
    }

    // One field changed in the form and written: the file differs from what it was in that
    // entry's line(s) alone, and qmake or the resource compiler read the new value.
    void writeChangesOnlyThatEntry_data()
    {
        QTest::addColumn<QByteArray>("pro");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("proAfter");
        QTest::addColumn<QByteArray>("scriptAfter");
        QByteArray version = acmeProject();
        version.replace("VERSION = 1.2.3.4", "VERSION = 1.2.3.5");
        QTest::newRow("version") << acmeProject() << QByteArray() << "lineEdit_version"
                                 << "1.2.3.5" << version << QByteArray();
        QByteArray cleared = acmeProject();
        cleared.replace("QMAKE_TARGET_DESCRIPTION", "#QMAKE_TARGET_DESCRIPTION");
        QTest::newRow("cleared description")
            << acmeProject() << QByteArray() << "lineEdit_description"
            << "" << cleared << QByteArray();
        QTest::newRow("continued version")
            << QByteArray("TEMPLATE = app\nVERSION = \\\n    5.0.1\nSOURCES += main.cpp\n")
            << QByteArray() << "lineEdit_version"
            << "5.0.2" << QByteArray("TEMPLATE = app\nVERSION = 5.0.2\nSOURCES += main.cpp\n")
            << QByteArray();
        const QByteArray named = "TARGET = Tool\nTEMPLATE = app\nRC_FILE = res/tool.rc\n";
        QByteArray scriptVersion = acmeScript();
        scriptVersion.replace("FILEVERSION 1,2,3,4", "FILEVERSION 2,0,0,0");
        scriptVersion.replace("PRODUCTVERSION 1,2,3,4", "PRODUCTVERSION 2,0,0,0");
        scriptVersion.replace("\"1.2.3.4\\0\"", "\"2,0,0,0\\0\"");
        // the version's other string goes into the table that lacked it
        scriptVersion.replace("  END\n END\n BLOCK \"VarFileInfo\"",
                              "   VALUE \"ProductVersion\", \"2,0,0,0\\0\"\n  END\n END\n BLOCK "
                              "\"VarFileInfo\"");
        QTest::newRow("script version") << named << acmeScript() << "lineEdit_version"
                                        << "2.0.0.0" << named << scriptVersion;
        QByteArray scriptCompany = acmeScript();
        scriptCompany.replace("\"ACME\\0\"", "\"Telvio Ltd\\0\"");
        QTest::newRow("script company") << named << acmeScript() << "lineEdit_company"
                                        << "Telvio Ltd" << named << scriptCompany;
    }
    void writeChangesOnlyThatEntry()
    {
        QFETCH(QByteArray, pro);
        QFETCH(QByteArray, script);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QByteArray, proAfter);
        QFETCH(QByteArray, scriptAfter);
        const QString path = project(pro);
        const QString rc = m_dir->path() + "/res/tool.rc";
        if (!script.isEmpty()) {
            QVERIFY(QDir().mkpath(m_dir->path() + "/res"));
            QVERIFY(writeFile(rc, script));
            writeIco(m_dir->path() + "/res/app.ico");
        }
        ProMainWidget w;
        w.loadFile(path);
        setText(w, field.toLatin1().constData(), value);
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().text, QString("写入完成"));
        QCOMPARE(readFile(path), proAfter);
        if (!script.isEmpty())
            QCOMPARE(readFile(rc), scriptAfter);
        checkViewer(w, path);

        if (script.isEmpty()) {
            QVERIFY2(!qmakePrograms().isEmpty(), "no qmake is installed");
            for (const Qmake &qmake : qmakePrograms()) {
                qInfo("qmake of %s", qPrintable(qmake.qt));
                const auto values = qmakeValues(qmake.program, path);
                QVERIFY2(!values.isEmpty(), "qmake -E gave no output");
                QCOMPARE(qmakeExitCode(qmake.program, path), 0);
                if (field == "lineEdit_version")
                    QCOMPARE(values.value("VERSION"), value);
                QCOMPARE(values.value("RC_LANG"),
                         pro.contains("RC_LANG") ? QString("0x0409") : QString());
            }
            return;
        }
        if (windresProgram().isEmpty())
            QSKIP("windres is not installed");
        QString compiled;
        QVERIFY2(compileRc(rc, &compiled), qPrintable(compiled));
        QVERIFY(compiled.contains("ICON"));
        QVERIFY(compiled.contains("VALUE \"InternalName\", \"tool\""));
        QVERIFY(compiled.contains("BLOCK \"040904b0\""));
        QVERIFY(compiled.contains("VALUE \"Translation\", 0x409, 1200"));
    }

    // A language chosen for a script changes Translation and the string table's name alike.
    void scriptLanguageMatchesBlock()
    {
        const QString path = project("TARGET = Tool\nTEMPLATE = app\nRC_FILE = res/tool.rc\n");
        QVERIFY(QDir().mkpath(m_dir->path() + "/res"));
        const QString rc = m_dir->path() + "/res/tool.rc";
        QVERIFY(writeFile(rc, acmeScript()));
        writeIco(m_dir->path() + "/res/app.ico");
        ProMainWidget w;
        w.loadFile(path);
        auto *lang = child<QComboBox>(w, "comboBox_language");
        lang->setCurrentIndex(lang->findText("简体中文"));
        click(w, "pushButton_write");
        QByteArray expected = acmeScript();
        expected.replace("BLOCK \"040904b0\"", "BLOCK \"080404b0\"");
        expected.replace("\"Translation\", 0x409, 1200", "\"Translation\", 0x0804, 1200");
        QCOMPARE(readFile(rc), expected);
        if (windresProgram().isEmpty())
            QSKIP("windres is not installed");
        QString compiled;
        QVERIFY2(compileRc(rc, &compiled), qPrintable(compiled));
        QVERIFY(compiled.contains("BLOCK \"080404b0\""));
        QVERIFY(compiled.contains("VALUE \"Translation\", 0x804, 1200"));
    }

    // Each command is one undo step: undo leaves every file as it was before, byte for byte
    // (files the command made are gone), redo as it was after.
    void undoRedo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("script");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("write variables")
            << "pushButton_write" << false << QStringList{"Tool.ini", "Tool.pro"};
        QTest::newRow("write new script")
            << "pushButton_write" << true << QStringList{"Tool.ini", "Tool.pro", "Tool.rc"};
        QTest::newRow("snippet") << "pushButton_compilePath" << false << QStringList{"Tool.pro"};
        QTest::newRow("block") << "pushButton_addDebugRelease" << false << QStringList{"Tool.pro"};
        QTest::newRow("admin") << "pushButton_addAdmin" << false
                               << QStringList{"Tool.pro", "uac.xml"};
        QTest::newRow("resource skeleton")
            << "pushButton_addResourceFile" << false
            << QStringList{"Tool.pro",       "Tool.qrc",    "resource",     "resource/file",
                           "resource/image", "resource/qm", "resource/qss", "resource/qss/qss.qss"};
        QTest::newRow("folder pri")
            << "pushButton_genDirToPri" << false << QStringList{"Tool.pro", "src/src.pri"};
    }
    void undoRedo()
    {
        QFETCH(QString, button);
        QFETCH(bool, script);
        QFETCH(QStringList, changed);
        const QString path = project("TARGET = Tool\r\nTEMPLATE = app\r\nVERSION = 1.0\r\n");
        QVERIFY(QDir().mkpath(m_dir->path() + "/src"));
        QVERIFY(writeFile(m_dir->path() + "/src/main.cpp", ""));
        ProMainWidget w;
        w.loadFile(path);
        QVERIFY(w.undoStack());
        auto *undoButton = child<QPushButton>(w, "pushButton_undo");
        auto *redoButton = child<QPushButton>(w, "pushButton_redo");
        QCOMPARE(undoButton->text(), QString("撤销"));
        QCOMPARE(redoButton->text(), QString("重做"));
        QCOMPARE(undoButton->toolTip(), QStringLiteral("撤销（Ctrl+Z）"));
        QCOMPARE(redoButton->toolTip(), QStringLiteral("重做（Ctrl+Shift+Z）"));
        QVERIFY(!undoButton->isEnabled());
        const QMap<QString, QByteArray> before = snapshot();

        setText(w, "lineEdit_version", "2.0");
        setText(w, "lineEdit_company", "Telvio Ltd");
        child<QCheckBox>(w, "checkBox_usedRCFile")->setChecked(script);
        if (button == "pushButton_genDirToPri") {
            VeskDialogSeam::pushAnswer(m_dir->path() + "/src");
            VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        }
        click(w, button.toLatin1().constData());
        const QMap<QString, QByteArray> after = snapshot();
        QStringList differ;
        for (const QString &f : after.keys() + before.keys())
            if (before.value(f, "\1absent") != after.value(f, "\1absent") && !differ.contains(f))
                differ << f;
        differ.sort();
        QCOMPARE(differ, changed);
        QCOMPARE(w.undoStack()->count(), 1);
        QVERIFY(undoButton->isEnabled());

        VeskDialogSeam::clear();
        QVERIFY(w.undo());
        QCOMPARE(snapshot(), before);
        checkViewer(w, path);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_version")->text(), QString("1.0"));
        QVERIFY(redoButton->isEnabled());
        QVERIFY(w.redo());
        QCOMPARE(snapshot(), after);
        checkViewer(w, path);
        // the shortcut of the tab runs the same step
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        child<QPushButton>(w, "pushButton_write")->setFocus();
        QTest::keySequence(&w, QKeySequence::Undo);
        QCOMPARE(snapshot(), before);
        QTest::keySequence(&w, QKeySequence::Redo);
        QCOMPARE(snapshot(), after);
        // from a form field with nothing typed to take back, too; typing there is the
        // field's own to undo first
        auto *version = child<QLineEdit>(w, "lineEdit_version");
        version->setFocus();
        QTest::keySequence(version, QKeySequence::Undo);
        QCOMPARE(snapshot(), before);
        QTest::keySequence(version, QKeySequence::Redo);
        QCOMPARE(snapshot(), after);
        const QString shown = version->text();
        version->end(false);
        QTest::keyClicks(version, "9");
        QTest::keySequence(version, QKeySequence::Undo);
        QCOMPARE(snapshot(), after);
        QCOMPARE(version->text(), shown);
        QCOMPARE(VeskDialogSeam::count("warning"), 0);
    }

    // A file changed elsewhere after an edit is never written over by its undo.
    void undoRefusedAfterOutsideChange()
    {
        const QString path = project("TEMPLATE = app\n");
        ProMainWidget w;
        w.loadFile(path);
        click(w, "pushButton_compilePath");
        QByteArray outside = readFile(path) + "SOURCES += other.cpp\n";
        QVERIFY(writeFile(path, outside));
        VeskDialogSeam::clear();
        QVERIFY(!w.undo());
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QString("无法撤销：%1 已在别处被改动。").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(readFile(path), outside);
        QCOMPARE(w.undoStack()->index(), 1);
        checkViewer(w, path);
    }

    // A change made elsewhere is read in: the viewer follows it, the form takes the new
    // values of fields the user has not changed, and the next command works on it.
    void outsideChangeReadIn()
    {
        const QString path = project(acmeProject());
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_version", "9.9");
        QByteArray outside = acmeProject();
        outside.replace("\"ACME\"", "\"ACME Corp\"");
        outside += "SOURCES += other.cpp\n";
        // a new file renamed over the old one, as editors save
        QVERIFY(writeFile(path + ".new", outside));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(path + ".new", path));
        QTRY_COMPARE(child<QLineEdit>(w, "lineEdit_company")->text(), QString("ACME Corp"));
        checkViewer(w, path);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_version")->text(), QString("9.9"));
        QCOMPARE(VeskDialogSeam::last().kind, QString("toast"));
        QCOMPARE(VeskDialogSeam::last().text,
                 QString("文件已在别处更改，已重新读取：%1").arg(QDir::toNativeSeparators(path)));
        click(w, "pushButton_write");
        QByteArray expected = outside;
        expected.replace("VERSION = 1.2.3.4", "VERSION = 9.9");
        QCOMPARE(readFile(path), expected);

        // changed once more, with no time for the watcher: the command reads it first
        const QByteArray again = readFile(path) + "HEADERS += other.h\n";
        QVERIFY(writeFile(path, again));
        click(w, "pushButton_linkAfter");
        QCOMPARE(readFile(path), again + "QMAKE_POST_LINK +=\n");
        checkViewer(w, path);
    }

    // A field changed both in the form and in the file is not written over unasked.
    void conflictingChangeRefused()
    {
        const QString path = project(acmeProject());
        ProMainWidget w;
        w.loadFile(path);
        setText(w, "lineEdit_company", "Mine");
        QByteArray outside = acmeProject();
        outside.replace("\"ACME\"", "\"Theirs\"");
        QVERIFY(writeFile(path, outside));
        VeskDialogSeam::clear();
        click(w, "pushButton_write");
        QCOMPARE(VeskDialogSeam::last().kind, QString("warning"));
        QVERIFY2(VeskDialogSeam::last().text.contains("公司名称"),
                 qPrintable(VeskDialogSeam::last().text));
        QCOMPARE(readFile(path), outside);
        QCOMPARE(child<QLineEdit>(w, "lineEdit_company")->text(), QString("Mine"));
        // asked again, the user's value is written, and only it
        click(w, "pushButton_write");
        QByteArray expected = outside;
        expected.replace("\"Theirs\"", "\"Mine\"");
        QCOMPARE(readFile(path), expected);
    }
};

QTEST_MAIN(TstProMainWidget)
#include "tst_promainwidget.moc"
