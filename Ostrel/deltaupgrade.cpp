#include "deltaupgrade.h"
#include "q7zip.h"
#include "qglobalpath.h"
#include "xmlhandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QList<DeltaUpgrade::Entry> DeltaUpgrade::readEntries(const Xml::XmlHandle &xml)
{
    QList<Entry> entries;
    Xml::XmlHandle::AttList atts{{QStringLiteral("state"), QString()},
                                 {QStringLiteral("isFile"), QString()},
                                 {QStringLiteral("fileName"), QString()}};
    const QDomNodeList children = xml.getRootEle().childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomElement element = children.at(i).toElement();
        if (element.isNull())
            continue;
        Xml::XmlHandle::getEleAttValue(element, atts);
        Entry entry;
        for (const auto &pair : atts) {
            if (pair.first == QLatin1String("state") && entry.state.isNull())
                entry.state = pair.second;
            else if (pair.first == QLatin1String("isFile") && entry.isFile.isNull())
                entry.isFile = pair.second;
            else if (pair.first == QLatin1String("fileName") && entry.fileName.isNull())
                entry.fileName = pair.second;
        }
        entries << entry;
    }
    return entries;
}

QString DeltaUpgrade::joinPath(const QString &folder, const QString &fileName)
{
    if (fileName.startsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

QString DeltaUpgrade::resolveInside(const QString &base, const QString &fileName)
{
    QString rel = fileName;
    if (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (!Q7Zip::isSafeEntryPath(rel) || rel.contains(QLatin1Char('\\')))
        return QString();
    const QString clean = QDir::cleanPath(rel);
    if (clean.isEmpty() || clean == QLatin1String("."))
        return QString();
    const QString baseCanon = QFileInfo(base).canonicalFilePath();
    if (baseCanon.isEmpty())
        return QString();
    const QString joined = joinPath(base, fileName);
    // The deepest part of the path that exists decides where it really leads.
    QString probe = QDir::cleanPath(joined);
    while (!QFileInfo::exists(probe) && !QFileInfo(probe).isSymLink()) {
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            return QString();
        probe = parent;
    }
    const QString canon = QFileInfo(probe).canonicalFilePath();
    if (canon.isEmpty())
        return QString();
    if (canon != baseCanon && !canon.startsWith(baseCanon + QLatin1Char('/')))
        return QString();
    if (canon == baseCanon && probe != QDir::cleanPath(base))
        return QString(); // a link back to the folder itself
    return joined;
}

DeltaUpgrade::Report DeltaUpgrade::apply(const QList<Entry> &entries, const QString &extractDir,
                                         const QString &upgradeDir,
                                         const std::function<void(int)> &progress)
{
    Report report;
    report.total = entries.size();
    const int n = entries.size();
    for (int j = 0; j < n; ++j) {
        const Entry &e = entries.at(j);
        if (progress)
            progress(j * 100 / n);
        const bool isFile = e.isFile == QLatin1String("1");
        if (e.state == QLatin1String("add") || e.state == QLatin1String("mod")) {
            const QString dst = resolveInside(upgradeDir, e.fileName);
            const QString src = isFile ? resolveInside(extractDir, e.fileName) : QString();
            if (dst.isEmpty() || (isFile && src.isEmpty())) {
                report.refused << e.fileName;
                continue;
            }
            const bool ok =
                isFile ? QGlobalPath::CopyOneFile(src, dst) : QGlobalPath::MakePath(dst);
            if (ok)
                ++report.applied;
            else
                report.failed << e.fileName;
        } else if (e.state == QLatin1String("del")) {
            const QString dst = resolveInside(upgradeDir, e.fileName);
            if (dst.isEmpty()) {
                report.refused << e.fileName;
                continue;
            }
            // Removing what is already gone is not an error.
            if (isFile)
                QFile::remove(dst);
            else if (QFileInfo(dst).isSymLink())
                QFile::remove(dst);
            else
                QGlobalPath::RemoveQDir(dst);
            ++report.applied;
        } else {
            ++report.skippedUnknown;
        }
    }
    return report;
}
