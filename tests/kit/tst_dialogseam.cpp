#include "roundedwidget.h"
#include "veskdialogs.h"
#include "veskdialogseam.h"
#include "veskmessagebox.h"

#include <QLabel>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

class TstDialogSeam : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { VeskDialogSeam::clear(); }

    void answersInOrder()
    {
        VeskDialogSeam::pushAnswer(int(QMessageBox::Yes));
        VeskDialogSeam::pushAnswer(2);
        VeskDialogSeam::pushAnswer(QStringLiteral("abc"));
        QCOMPARE(VeskMessageBox::question(nullptr, "t", "q?"), int(QMessageBox::Yes));
        QCOMPARE(
            VeskMessageBox::questionText(nullptr, "安装路径警告", "x", {"a", "b", "c"}, 0, true),
            2);
        bool ok = false;
        QCOMPARE(VeskDialogs::getText(nullptr, "重命名", "name", QLineEdit::Normal, "x", &ok),
                 QStringLiteral("abc"));
        QVERIFY(ok);
        QCOMPARE(VeskDialogSeam::count("questionText"), 1);
        QCOMPARE(VeskDialogSeam::records().at(1).options, (QStringList{"a", "b", "c"}));
        QCOMPARE(VeskDialogSeam::records().at(1).title, QStringLiteral("安装路径警告"));
    }

    // A test sees what Return would answer on the real box.
    void defaultAnswersRecorded()
    {
        VeskMessageBox::question(nullptr, "t", "q?", true, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No);
        QCOMPARE(VeskDialogSeam::last().defaultAnswer, int(QMessageBox::No));
        VeskMessageBox::warning(nullptr, "t", "w");
        QCOMPARE(VeskDialogSeam::last().defaultAnswer, int(QMessageBox::NoButton));
        VeskMessageBox::questionText(nullptr, "t", "x", {"a", "b", "c"}, 2, true);
        QCOMPARE(VeskDialogSeam::last().defaultAnswer, 2);
    }

    void unansweredDialogsCancel()
    {
        bool ok = true;
        QVERIFY(VeskDialogs::getText(nullptr, "t", "l", QLineEdit::Normal, "x", &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(VeskMessageBox::question(nullptr, "t", "q?"), int(QMessageBox::No));
        QCOMPARE(VeskMessageBox::warning(nullptr, "错误提示", "w"), int(QMessageBox::Ok));
        QCOMPARE(VeskMessageBox::questionText(nullptr, "t", "x", {"a"}), -1);
        QVERIFY(VeskDialogs::getOpenFileName(nullptr, "c").isEmpty());
        QCOMPARE(VeskDialogSeam::last().kind, QStringLiteral("getOpenFileName"));
    }

    void frameRegistryAndClose()
    {
        auto *content = new QLabel("content");
        RoundedWidget *frame = RoundedWidget::Create(content, "标题", true, 1, true);
        RoundedWidget::SaveRWidget("probe", frame);
        QCOMPARE(RoundedWidget::GetRWidget("probe"), frame);
        QCOMPARE(frame->title(), QStringLiteral("标题"));
        QSignalSpy closed(frame, &RoundedWidget::closeSig);
        frame->show();
        frame->setCloseButtonEnabled(false);
        auto *closeButton = frame->findChild<QToolButton *>("rwClose");
        QVERIFY(closeButton);
        QVERIFY(!closeButton->isEnabled());
        frame->close(); // refused while the close button is disabled
        QVERIFY(frame->isVisible());
        frame->setCloseButtonEnabled(true);
        closeButton->click();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!frame->isVisible());
        bool hooked = false;
        RoundedWidget::setExecHook([&](RoundedWidget *w) { hooked = w == frame; });
        frame->exec();
        QVERIFY(hooked);
        RoundedWidget::setExecHook(nullptr);
        RoundedWidget::CloseRWidget("probe", true);
        QCOMPARE(RoundedWidget::GetRWidget("probe"), nullptr);
        QCOMPARE(closed.count(), 1); // closing from code is not the user's close
    }
};

QTEST_MAIN(TstDialogSeam)
#include "tst_dialogseam.moc"
