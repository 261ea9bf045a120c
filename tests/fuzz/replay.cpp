// Replays every file of a harness's seed corpus through it, with any compiler: each past
// finding stays in the corpus, so a fault that returns fails the ordinary test run.
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VESK_FUZZ_CORPUS);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no corpus files in %s\n", qPrintable(folder));
        return 1;
    }
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(info.filePath()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        const QByteArray name = QFile::encodeName(info.fileName());
        FuzzCheck::currentInput() = name.constData();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                               size_t(bytes.size()));
    }
    std::printf("%d inputs of %s replayed\n", int(files.size()), qPrintable(folder));
    FuzzCheck::currentInput() = "(none)";
    return 0;
}
