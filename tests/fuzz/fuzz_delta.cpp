// The delta description (DeltaInfo.xml) of an upgrade archive: every entry name is either
// refused or resolved to a path inside the upgrade folder, also where the folder holds links
// that lead out of it, back to it or to a folder inside.
#include "deltaupgrade.h"
#include "fuzzcheck.h"
#include "xmlhandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace
{

// A folder with a subfolder and links: "in" to it, "out" and "abs" leaving the folder,
// "self" back to the folder itself.
const QString &upgradeFolder()
{
    static QTemporaryDir dir;
    static const QString base = [] {
        const QString b = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/app");
        QDir().mkpath(b + QStringLiteral("/sub/deeper"));
        const auto link = [&b](const char *target, const char *name) {
            // Without its links the fixture would test less than it says.
            const QByteArray path = QFile::encodeName(b + QLatin1Char('/') + QLatin1String(name));
            FUZZ_CHECK(::symlink(target, path.constData()) == 0, QString::fromLocal8Bit(path));
        };
        link("sub", "in");
        link("..", "out");
        link("/", "abs");
        link(".", "self");
        link("sub/../..", "sneaky");
        link("missing/target", "dangling");
        return b;
    }();
    return base;
}

// Inside base: each existing prefix of the path, followed through links, stays under base.
bool staysInside(const QString &base, const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(base + QLatin1Char('/')))
        return false;
    const QStringList parts = clean.mid(base.size() + 1).split(QLatin1Char('/'));
    QString at = base;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
        at += QLatin1Char('/') + part;
        const QFileInfo info(at);
        if (!info.exists())
            break; // not there yet: created inside the last existing folder
        // A link on the way may lead back to the folder itself, the target never.
        const QString canon = info.canonicalFilePath();
        const bool last = i + 1 == parts.size();
        if (!canon.startsWith(base + QLatin1Char('/')) && (last || canon != base))
            return false;
    }
    return true;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // Qt warns about every name with a NUL ("Broken filename"); the names are the point here.
    qInstallMessageHandler(quiet);
    const QString &base = upgradeFolder();

    Xml::XmlHandle xml;
    QList<DeltaUpgrade::Entry> entries;
    if (xml.readFromData(bytes))
        entries = DeltaUpgrade::readEntries(xml);
    // The raw input as one more name, so names need not be well-formed XML to be tried.
    DeltaUpgrade::Entry raw;
    raw.fileName = QString::fromUtf8(bytes.left(512));
    entries << raw;
    for (const DeltaUpgrade::Entry &e : entries) {
        const QString resolved = DeltaUpgrade::resolveInside(base, e.fileName);
        FUZZ_CHECK(resolved.isEmpty() || staysInside(base, resolved),
                   FuzzCheck::show(e.fileName) + QStringLiteral(" -> ") +
                       FuzzCheck::show(resolved));
        const QString link = DeltaUpgrade::linkItself(base, e.fileName);
        if (!link.isEmpty()) {
            // The link itself lies in a folder inside base (it may point anywhere).
            const QString parent = QFileInfo(link).path();
            FUZZ_CHECK(QFileInfo(link).isSymLink() && (parent == base || staysInside(base, parent)),
                       FuzzCheck::show(e.fileName) + QStringLiteral(" -> ") +
                           FuzzCheck::show(link));
        }
    }
    return 0;
}
