#include "qrcmainwidget.h"
#include "qrcmissingentries.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QtTest>

namespace
{
double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QString &a, const QString &b)
{
    const double la = luminance(QColor(a));
    const double lb = luminance(QColor(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}
} // namespace

// The health button and the read-only banner of the collection tab read well in a light and
// in a dark window, and take the dark look there instead of staying light.
class TstQrcHealthLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void colours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light window") << false;
        QTest::newRow("dark window") << true;
    }
    void colours()
    {
        QFETCH(bool, dark);
        const QrcMissingEntries::Look l = QrcMissingEntries::look(dark);
        QVERIFY(contrast(l.healthyText, l.healthyBack) >= 4.5);
        QVERIFY(contrast(l.missingText, l.missingBack) >= 4.5);
        QVERIFY(contrast(l.problemText, l.problemBack) >= 4.5);
        for (const QString &back : {l.healthyBack, l.problemBack})
            QCOMPARE(QColor(back).lightness() < 128, dark);
    }

    void tabInDarkPalette()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette old = QApplication::palette();
        QApplication::setPalette(darkPalette());
        {
            QRCMainWidget tab;
            const QrcMissingEntries::Look l = QrcMissingEntries::look(true);
            auto *health = tab.findChild<QPushButton *>("pushButton_clearUnExist");
            QVERIFY(health->styleSheet().contains(l.healthyBack));
            auto *banner = tab.findChild<QLabel *>("label_fileState");
            QVERIFY(banner->styleSheet().contains(l.problemBack));
        }
        QApplication::setPalette(old);
    }
};

QTEST_MAIN(TstQrcHealthLook)
#include "tst_qrchealthlook.moc"
