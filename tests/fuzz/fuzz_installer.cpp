// The installer records: any text a reader accepts is written and read back to the same
// record, through the bytes a file would hold; and every value, whatever characters it holds,
// comes back through escaping, the reader's trim and unescaping. The first input byte picks
// the record.
#include "filehelper.h"
#include "fuzzcheck.h"
#include "installerinfodata.h"

namespace
{

using IID = InstallerInfoData;

QString throughFile(const QString &text)
{
    return FileHelper::decodeText(text.toUtf8());
}

bool same(const IID::InstallData &a, const IID::InstallData &b)
{
    return a.appName == b.appName && a.displayName == b.displayName &&
           a.installPath == b.installPath && a.regText1 == b.regText1 && a.regText2 == b.regText2 &&
           a.regText3 == b.regText3 && a.licenseFile == b.licenseFile &&
           a.runArgument == b.runArgument;
}

bool same(const IID::UninstallData &a, const IID::UninstallData &b)
{
    return a.appName == b.appName && a.displayName == b.displayName &&
           a.installPath == b.installPath && a.desktopShortcut == b.desktopShortcut &&
           a.startMenuShortcut == b.startMenuShortcut && a.taskBarShortcut == b.taskBarShortcut &&
           a.installedFiles == b.installedFiles;
}

bool same(const IID::UnstallRegConfig &a, const IID::UnstallRegConfig &b)
{
    return a.exePath == b.exePath && a.displayName == b.displayName && a.regText1 == b.regText1 &&
           a.regText3 == b.regText3 && a.installPath == b.installPath && a.regText2 == b.regText2 &&
           a.uninstallPath == b.uninstallPath && a.sizeKB == b.sizeKB && a.extra1 == b.extra1 &&
           a.extra2 == b.extra2 && a.extra3 == b.extra3 && a.extra4 == b.extra4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    const int kind = data[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString text = FileHelper::decodeText(bytes);

    if (kind == 0) {
        IID::InstallData d, back;
        if (IID::installDataFromText(text, d)) {
            const QString written = IID::installDataToText(d);
            FUZZ_CHECK(IID::installDataFromText(throughFile(written), back) && same(d, back),
                       FuzzCheck::show(written));
        }
    } else if (kind == 1) {
        IID::UninstallData d, back;
        if (IID::uninstallDataFromText(text, d)) {
            const QString written = IID::uninstallDataToText(d);
            FUZZ_CHECK(IID::uninstallDataFromText(throughFile(written), back) && same(d, back),
                       FuzzCheck::show(written));
        }
    } else {
        IID::UnstallRegConfig c, back;
        QString key, keyBack;
        if (IID::regConfigFromText(text, c, &key)) {
            const QString written = IID::regConfigToText(key, c);
            FUZZ_CHECK(IID::regConfigFromText(throughFile(written), back, &keyBack) &&
                           same(c, back) && key == keyBack,
                       FuzzCheck::show(written));
        }
    }

    // The whole input as one value of every field, in a record written and read again.
    const QString escaped = IID::escapeValue(text);
    FUZZ_CHECK(!escaped.contains(QLatin1Char('\n')) && !escaped.contains(QLatin1Char('\r')),
               FuzzCheck::show(escaped));
    FUZZ_CHECK(IID::unescapeValue(escaped.trimmed()) == text,
               FuzzCheck::show(text) + QStringLiteral(" -> ") + FuzzCheck::show(escaped));
    IID::UninstallData u, uBack;
    u.appName = text;
    u.displayName = text;
    u.installedFiles = QStringList{text, text + QStringLiteral("/x"), QString()};
    FUZZ_CHECK(IID::uninstallDataFromText(throughFile(IID::uninstallDataToText(u)), uBack) &&
                   same(u, uBack),
               FuzzCheck::show(text));
    return 0;
}
