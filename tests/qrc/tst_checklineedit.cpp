#include "checklineedit.h"
#include "chinesetext.h"
#include "qflowlayout.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

class TstCheckLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void chinese_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ascii path") << "/resource/image/app.png" << false;
        QTest::newRow("latin accents") << QString::fromUtf8("café_ß.png") << false;
        QTest::newRow("unified ideograph") << QString::fromUtf8("图片.png") << true;
        QTest::newRow("first unified") << QString(QChar(0x4E00)) << true;
        QTest::newRow("last unified") << QString(QChar(0x9FFF)) << true;
        QTest::newRow("extension A") << QString(QChar(0x3400)) << true;
        QTest::newRow("compatibility") << QString(QChar(0xF900)) << true;
        QTest::newRow("extension B (surrogate pair)") << QString::fromUcs4(U"a\U00020000b") << true;
        QTest::newRow("extension G") << QString::fromUcs4(U"\U00030000") << true;
        QTest::newRow("compat supplement") << QString::fromUcs4(U"\U0002F800") << true;
        QTest::newRow("ideographic full stop") << QString::fromUtf8("a。") << true;
        QTest::newRow("ideographic comma") << QString::fromUtf8("、") << true;
        QTest::newRow("corner brackets") << QString::fromUtf8("「x」") << true;
        QTest::newRow("fullwidth colon") << QString::fromUtf8("a：b") << true;
        QTest::newRow("fullwidth exclamation") << QString::fromUtf8("！") << true;
        QTest::newRow("fullwidth paren") << QString::fromUtf8("（") << true;
        QTest::newRow("ideographic space") << QString(QChar(0x3000)) << true;
        QTest::newRow("fullwidth latin letter") << QString::fromUtf8("Ａ") << false;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("１") << false;
        QTest::newRow("hiragana") << QString::fromUtf8("あ") << false;
        QTest::newRow("hangul") << QString::fromUtf8("한") << false;
        QTest::newRow("curly quotes") << QString::fromUtf8("“x”") << false;
        QTest::newRow("lone high surrogate") << QString(QChar(0xD840)) << false;
        QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << false;
    }
    void chinese()
    {
        QFETCH(QString, text);
        QFETCH(bool, chinese);
        QCOMPARE(ChineseText::containsChinese(text), chinese);
        QCOMPARE(CheckLineEdit::CheckTextIsChinese(text), chinese);
        QCOMPARE(CheckLineEdit::CheckTextIsNoChinese(text), !chinese);
        QCOMPARE(CheckLineEdit::checkTextWith(text, CheckLineEdit::NoChineseCheck, QString(), 0),
                 !chinese);
    }

    void rules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("regexp match") << 1 << "[a-z]+" << 0 << "abc" << true;
        QTest::newRow("regexp partial is no match") << 1 << "[a-z]+" << 0 << "abc1" << false;
        QTest::newRow("min length") << 2 << "" << 3 << "ab" << false;
        QTest::newRow("max length") << 3 << "" << 3 << "abc" << true;
        QTest::newRow("int range in") << 4 << "10" << 1 << "5" << true;
        QTest::newRow("int range out") << 4 << "10" << 1 << "11" << false;
        QTest::newRow("int range text") << 4 << "10" << 1 << "x" << false;
        QTest::newRow("no chinese ok") << 9 << "" << 0 << "zh_CN" << true;
        QTest::newRow("no chinese fails") << 9 << "" << 0 << QString::fromUtf8("中") << false;
        QTest::newRow("unknown kind passes") << 77 << "" << 0 << "x" << true;
    }
    void rules()
    {
        QFETCH(int, kind);
        QFETCH(QString, text1);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QCOMPARE(CheckLineEdit::checkTextWith(text, kind, text1, value), ok);
    }

    void editFinishedEmitsResult()
    {
        CheckLineEdit edit;
        edit.addCheckData(CheckLineEdit::NoChineseCheck, QString(), QString(), 0);
        edit.setEditFinishCheck(true);
        QSignalSpy spy(&edit, &CheckLineEdit::checkFinishSig);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();

        // Enter without a change is not an edit.
        edit.setText("abc");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);

        QTest::keyClicks(&edit, "d");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toBool(), true);

        edit.insert(QString::fromUtf8("图"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toBool(), false);

        // Empty text fails unless allowed.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(spy.takeFirst().at(0).toBool(), false);
        edit.setIsAllowEmpty(true);
        QVERIFY(edit.checkSlot());
        QCOMPARE(spy.takeFirst().at(0).toBool(), true);
    }

    void noCheckWithoutEditFinishFlag()
    {
        CheckLineEdit edit;
        QSignalSpy spy(&edit, &CheckLineEdit::checkFinishSig);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        QTest::keyClicks(&edit, "x");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
    }

    void flowLayoutWraps()
    {
        QWidget host;
        auto *layout = new QFlowLayout(&host, 0, 10, 5);
        for (int i = 0; i < 5; ++i) {
            auto *label = new QLabel;
            label->setFixedSize(100, 40);
            layout->addWidget(label);
        }
        QCOMPARE(layout->count(), 5);
        // 330 px holds three tiles (100 + 10 + 100 + 10 + 100) per row.
        QCOMPARE(layout->heightForWidth(330), 40 + 5 + 40);
        QCOMPARE(layout->heightForWidth(1000), 40);
        QCOMPARE(layout->heightForWidth(50), 5 * 40 + 4 * 5);
        host.resize(330, layout->heightForWidth(330));
        layout->setGeometry(QRect(0, 0, 330, 85));
        QCOMPARE(layout->itemAt(2)->geometry().topLeft(), QPoint(220, 0));
        QCOMPARE(layout->itemAt(3)->geometry().topLeft(), QPoint(0, 45));
        delete layout->takeAt(0);
        QCOMPARE(layout->count(), 4);
        QVERIFY(layout->takeAt(10) == nullptr);
    }
};

QTEST_MAIN(TstCheckLineEdit)
#include "tst_checklineedit.moc"
