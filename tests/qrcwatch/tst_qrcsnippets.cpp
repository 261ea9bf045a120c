#include "qrcsnippets.h"

#include <QSet>
#include <QtTest>

class TestQrcSnippets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void table();
    void snippets_data();
    void snippets();
    void sizeValue_data();
    void sizeValue();
};

void TestQrcSnippets::table()
{
    const auto &all = QrcSnippets::all();
    QCOMPARE(all.size(), 27);
    QSet<QString> names;
    QSet<QString> cells;
    for (const auto &s : all) {
        QVERIFY2(s.button.startsWith("pushButton_"), qPrintable(s.button));
        names.insert(s.button);
        cells.insert(QStringLiteral("%1/%2/%3").arg(s.group).arg(s.row).arg(s.column));
        QCOMPARE(QrcSnippets::find(s.button), &s);
    }
    QCOMPARE(names.size(), 27);
    QCOMPARE(cells.size(), 27);
    QVERIFY(!QrcSnippets::find("pushButton_refresh"));
    // Row 0 of the size group keeps columns 2 and 3 for the two size fields.
    QVERIFY(!cells.contains("0/0/2") && !cells.contains("0/0/3") && !cells.contains("0/4/0"));
}

void TestQrcSnippets::snippets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("expected");
    const QString p = ":/image/app.png";
    auto row = [&](const char *button, const char *caption, const char *w, const char *h,
                   const char *expected, const QString &path = QString()) {
        QTest::addRow("%s w=%s h=%s", button, w, h)
            << button << caption << (path.isEmpty() ? p : path) << w << h << expected;
    };
    row("pushButton_qss_image", "image:url(xxx);", "", "", "image: url(:/image/app.png);");
    row("pushButton_qss_border_image", "border-image:url(xxx);", "", "",
        "border-image: url(:/image/app.png);");
    row("pushButton_qss_background_image", "background-image:url(xxx);", "", "",
        "background-image: url(:/image/app.png);");
    row("pushButton_qss_qproperty_icon", "qproperty-icon:url(xxx);", "", "",
        "qproperty-icon: url(:/image/app.png);");
    row("pushButton_qss_minimunSize", "qproperty-minimumSize:w h;", "48", "32",
        "qproperty-minimumSize: 48px 32px;");
    row("pushButton_qss_maximumSize", "qproperty-maximumSize:w h;", "48", "32",
        "qproperty-maximumSize: 48px 32px;");
    row("pushButton_qss_qproperty_iconSize", "qproperty-iconSize:w h;", "16", "24",
        "qproperty-iconSize: 16px 24px;");
    row("pushButton_qss_width_height", "width:w;height:h;", "48", "32",
        "width: 48px;\nheight: 32px;");
    row("pushButton_qss_min_width", "min-width:w;", "", "", "min-width: 0px;");
    row("pushButton_qss_max_width", "max-width:w;", "120", "7", "max-width: 120px;");
    row("pushButton_qss_min_max_width", "min-width:w;\nmax-width:w;", "64", "9",
        "min-width: 64px;\nmax-width: 64px;");
    row("pushButton_qss_min_height", "min-height:h;", "5", "-12", "min-height: -12px;");
    row("pushButton_qss_max_height", "max-height:h;", "5", "12.5", "max-height: 0px;");
    row("pushButton_qss_min_max_height", "min-height:h;\nmax-height:h;", "1", "30",
        "min-height: 30px;\nmax-height: 30px;");
    row("pushButton_qss_QSize", "QSize(w,h);", "100", "abc", "QSize(100px,0px);");
    row("pushButton_qss_QRect", "QRect(0,0,w,h);", "0x10", "20", "QRect(0,0,0px,20px);");
    row("pushButton_qss_FixedSize", "fixedSize:w h;", "48", "32",
        "min-width: 48px;\nmax-width: 48px;\nmin-height: 32px;\nmax-height: 32px;");
    row("pushButton_setIcon", "setIcon(xxx);", "", "", "setIcon(\":/image/app.png\");");
    row("pushButton_QIcon", "QIcon(xxx);", "", "", "QIcon(\":/image/app.png\");");
    row("pushButton_setPixmap", "setPixmap(xxx);", "", "", "setPixmap(\":/image/app.png\");");
    row("pushButton_QPixmap", "QPixmap(xxx);", "", "", "QPixmap(\":/image/logo\");",
        ":/image/logo");
    row("pushButton_setImage", "setImage(xxx);", "", "", "setImage(\":/image/app.png\");");
    row("pushButton_QImage", "QImage(xxx);", "", "", "QImage(\"://resource/image/app.png\");",
        "://resource/image/app.png");
    row("pushButton_QString", "QString(xxx);", "", "", "QString(\":/image/app.png\");");
    row("pushButton_QByteArray", "auto path = QString(xxx);", "", "",
        "auto path = QString(\":/image/app.png\");");
    row("pushButton_QFile", "QFile file(xxx);", "", "", "QFile file(\":/image/app.png\");");
    row("pushButton_QFileInfo", "QFileInfo info(xxx);", "", "",
        "QFileInfo info(\":/image/app.png\");");
    // A path holding a marker is put in as it stands.
    row("pushButton_QString", "QString(xxx);", "", "", "QString(\":/a/%2b.png\");", ":/a/%2b.png");
}

void TestQrcSnippets::snippets()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, path);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, expected);
    const QrcSnippets::Snippet *s = QrcSnippets::find(button);
    QVERIFY(s);
    QCOMPARE(s->caption, caption);
    QCOMPARE(QrcSnippets::text(*s, path, width, height), expected);
}

void TestQrcSnippets::sizeValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "48" << 48;
    QTest::newRow("minus") << "-3" << -3;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("mixed") << "12px" << 0;
    QTest::newRow("decimal") << "1.5" << 0;
    QTest::newRow("hex is not base 10") << "0x1f" << 0;
    QTest::newRow("leading zero") << "007" << 7;
    QTest::newRow("too big") << "99999999999" << 0;
}

void TestQrcSnippets::sizeValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(QrcSnippets::sizeValue(text), value);
}

QTEST_GUILESS_MAIN(TestQrcSnippets)
#include "tst_qrcsnippets.moc"
