#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Shared by the harnesses: a broken property stops the run (libFuzzer then keeps the input;
// the corpus replay names the file it was reading).
namespace FuzzCheck
{
inline const char *&currentInput()
{
    static const char *name = "(fuzzer input)";
    return name;
}

[[noreturn]] inline void fail(const char *file, int line, const char *cond, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n  input: %s\n  %s\n", file, line, cond,
                 currentInput(), detail.toUtf8().constData());
    std::abort();
}

// Printable form of a text for the failure message.
inline QString show(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
} // namespace FuzzCheck

#define FUZZ_CHECK(cond, detail)                                                                   \
    do {                                                                                           \
        if (!(cond))                                                                               \
            FuzzCheck::fail(__FILE__, __LINE__, #cond, (detail));                                  \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
