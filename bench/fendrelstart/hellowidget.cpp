// Hello world in a window; with VESK_FIRST_PAINT_MARK set it prints "first-paint" on stderr
// once its window has been painted, as the editor's splash does.
#include <QApplication>
#include <QLabel>
#include <cstdio>

class HelloLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (m_marked || !qEnvironmentVariableIsSet("VESK_FIRST_PAINT_MARK"))
            return;
        m_marked = true;
        std::fputs("first-paint\n", stderr);
        std::fflush(stderr);
    }

private:
    bool m_marked = false;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HelloLabel label(QStringLiteral("Hello, world"));
    label.resize(460, 200);
    label.show();
    return app.exec();
}
