// The update metadata and the version order. A document either parses or is refused; what
// parses lists its versions oldest first by a total order, and the order of any versions read
// from the input is a consistent total order (antisymmetric, transitive, reflexive).
#include "fuzzcheck.h"
#include "updateinfohelper.h"
#include "versioncompare.h"

// Qt 5.15's QJsonDocument::fromJson loses the first value of a repeated key when that value
// is an array or an object (80-272 bytes; corpus/update/json_dupkey_leak*.json). The leak is
// inside Qt, so only allocations made under fromJson are let through; the full stacks this
// needs are slower to take, but without them no frame of Qt's parser would be seen. Both hooks
// are read by the sanitizer runtimes only.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
extern "C" const char *__lsan_default_options()
{
    return "print_suppressions=0";
}

namespace
{

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    UpdateInfoHelper helper;
    if (helper.parsetJson(bytes)) {
        const QStringList versions = helper.versions();
        FUZZ_CHECK(versions.size() == helper.getInfoMap().size(), versions.join(' '));
        FUZZ_CHECK(!versions.isEmpty() || helper.latestVersion().isEmpty(), helper.latestVersion());
        if (!versions.isEmpty())
            FUZZ_CHECK(helper.latestVersion() == versions.last(), helper.latestVersion());
        for (int i = 0; i + 1 < versions.size(); ++i)
            FUZZ_CHECK(VersionCompare::compare(versions.at(i), versions.at(i + 1)) < 0,
                       versions.at(i) + QStringLiteral(" !< ") + versions.at(i + 1));
        for (const QString &v : versions)
            FUZZ_CHECK(VersionCompare::isValid(v), v);
    } else {
        FUZZ_CHECK(helper.getInfoMap().isEmpty() && !helper.errorString().isEmpty(),
                   helper.errorString());
    }

    // Three version texts from the input lines.
    const QList<QByteArray> parts = bytes.split('\n');
    const QString a = QString::fromUtf8(parts.value(0)), b = QString::fromUtf8(parts.value(1)),
                  c = QString::fromUtf8(parts.value(2));
    const int ab = sign(VersionCompare::compare(a, b)), bc = sign(VersionCompare::compare(b, c)),
              ac = sign(VersionCompare::compare(a, c));
    FUZZ_CHECK(VersionCompare::compare(a, a) == 0, FuzzCheck::show(a));
    FUZZ_CHECK(ab == -sign(VersionCompare::compare(b, a)),
               FuzzCheck::show(a) + " / " + FuzzCheck::show(b));
    if (ab <= 0 && bc <= 0)
        FUZZ_CHECK(ac <= 0 && (ac < 0 || (ab == 0 && bc == 0)),
                   FuzzCheck::show(a) + " / " + FuzzCheck::show(b) + " / " + FuzzCheck::show(c));
    const QStringList sorted = VersionCompare::sorted({c, b, a});
    for (int i = 0; i + 1 < sorted.size(); ++i)
        FUZZ_CHECK(VersionCompare::compare(sorted.at(i), sorted.at(i + 1)) <= 0,
                   sorted.join(" | "));
    return 0;
}
