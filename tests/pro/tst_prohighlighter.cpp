// The project viewer's qmake highlighting: spans of one line, and a document coloured by it.
#include "prohighlighter.h"
#include "veskcolors.h"

#include <QGuiApplication>
#include <QPalette>

#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

Q_DECLARE_METATYPE(ProHighlighter::Span)

class TstProHighlighter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void highlighterSpans_data()
    {
        using H = ProHighlighter;
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("continued");
        QTest::addColumn<QList<H::Span>>("spans");
        QTest::newRow("assignment")
            << "SOURCES += a.cpp $$PWD/b.cpp" << false
            << QList<H::Span>{{0, 7, H::Variable}, {8, 2, H::Operator}, {17, 5, H::Expansion}};
        QTest::newRow("comment") << "  # VERSION = 1" << false
                                 << QList<H::Span>{{2, 13, H::Comment}};
        QTest::newRow("value then comment")
            << "TARGET = app # name" << false
            << QList<H::Span>{{0, 6, H::Variable}, {7, 1, H::Operator}, {13, 6, H::Comment}};
        QTest::newRow("scope") << "win32-msvc: {" << false
                               << QList<H::Span>{{0, 10, H::Scope},
                                                 {10, 1, H::Operator},
                                                 {12, 1, H::Operator}};
        QTest::newRow("call with arguments")
            << "CONFIG(debug, debug|release): TARGET = Netd" << false
            << QList<H::Span>{{0, 6, H::Function},  {6, 1, H::Operator},  {27, 1, H::Operator},
                              {28, 1, H::Operator}, {30, 6, H::Variable}, {37, 1, H::Operator}};
        QTest::newRow("negated call and replace function")
            << "!exists($$dst):system(x $$quote(a))" << false
            << QList<H::Span>{{0, 1, H::Operator},  {1, 6, H::Function},  {7, 1, H::Operator},
                              {8, 5, H::Expansion}, {13, 1, H::Operator}, {14, 1, H::Operator},
                              {15, 6, H::Function}, {21, 1, H::Operator}, {24, 7, H::Function},
                              {31, 1, H::Operator}, {33, 1, H::Operator}, {34, 1, H::Operator}};
        QTest::newRow("braced expansions and string")
            << "DEFINES *= \"V=$${VER}\" $$[QT_INSTALL_BINS]" << false
            << QList<H::Span>{{0, 7, H::Variable},
                              {8, 2, H::Operator},
                              {11, 11, H::String},
                              {23, 19, H::Expansion}};
        QTest::newRow("scope with an assignment inside") << "unix { LIBS -= -lm }" << false
                                                         << QList<H::Span>{{0, 4, H::Scope},
                                                                           {5, 1, H::Operator},
                                                                           {7, 4, H::Variable},
                                                                           {12, 2, H::Operator},
                                                                           {19, 1, H::Operator}};
        QTest::newRow("continued value with a colon")
            << "    C:/lib/a.lib \\" << true << QList<H::Span>{};
        QTest::newRow("same line not continued")
            << "    C:/lib/a.lib" << false << QList<H::Span>{{4, 1, H::Scope}, {5, 1, H::Operator}};
    }
    void highlighterSpans()
    {
        QFETCH(QString, line);
        QFETCH(bool, continued);
        QFETCH(QList<ProHighlighter::Span>, spans);
        QCOMPARE(ProHighlighter::spans(line, continued), spans);
    }
    void highlighterColoursDocument()
    {
        QTextDocument doc;
        auto *h = new ProHighlighter(&doc);
        doc.setPlainText("SOURCES += a.cpp \\\n    C:/x.cpp\n# c");
        h->rehighlight(); // a document without a layout reports no changes to colour
        const QTextBlock first = doc.firstBlock();
        const QVector<QTextLayout::FormatRange> formats = first.layout()->formats();
        QVERIFY(!formats.isEmpty());
        QCOMPARE(formats.first().start, 0);
        QCOMPARE(formats.first().length, 7);
        QCOMPARE(formats.first().format, h->format(ProHighlighter::Variable));
        // the continued line holds values only
        QVERIFY(first.next().layout()->formats().isEmpty());
        QCOMPARE(doc.lastBlock().layout()->formats().first().format,
                 h->format(ProHighlighter::Comment));
    }

    // Every kind reads at 4.5:1 on a light page, on Fusion's dark base and on the window
    // colour of a dark theme, also when the highlighter takes the application's palette.
    void coloursReadOnTheirBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("dark base") << QColor(0x2a, 0x2a, 0x2a);
        QTest::newRow("dark window") << QColor(0x3d, 0x3d, 0x3d);
        QTest::newRow("black") << QColor(Qt::black);
    }
    void coloursReadOnTheirBackground()
    {
        QFETCH(QColor, background);
        const QPalette saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Base, background);
        QGuiApplication::setPalette(palette);
        QTextDocument doc;
        auto *fromPalette = new ProHighlighter(&doc);
        QGuiApplication::setPalette(saved);
        QTextDocument other;
        auto *set = new ProHighlighter(&other);
        set->setBackground(background);
        for (int kind = ProHighlighter::Comment; kind <= ProHighlighter::String; ++kind) {
            for (ProHighlighter *h : {fromPalette, set}) {
                const QColor fg = h->format(ProHighlighter::Kind(kind)).foreground().color();
                QVERIFY2(VeskColors::contrastRatio(fg, background) >= 4.5,
                         qPrintable(QStringLiteral("kind %1: %2 on %3 is %4:1")
                                        .arg(kind)
                                        .arg(fg.name(), background.name())
                                        .arg(VeskColors::contrastRatio(fg, background))));
            }
        }
    }
};

QTEST_MAIN(TstProHighlighter)
#include "tst_prohighlighter.moc"
