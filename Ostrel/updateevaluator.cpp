#include "updateevaluator.h"
#include "versioncompare.h"

QString UpdateEvaluator::historyText(const UpdateInfoHelper &info)
{
    const auto map = info.getInfoMap();
    QStringList blocks;
    for (const QString &version : info.versions()) {
        QStringList block;
        block << QStringLiteral("V") + version;
        block << map.value(version).features;
        block << QStringLiteral("\n");
        blocks.prepend(block.join(QLatin1Char('\n')));
    }
    return blocks.join(QLatin1Char('\n'));
}

UpdateEvaluation UpdateEvaluator::evaluate(const UpdateInfoHelper &info,
                                           const QString &currentVersion,
                                           const QString &ignoreVersion)
{
    UpdateEvaluation e;
    e.currentVersion = currentVersion;
    const QStringList versions = info.versions();
    if (versions.isEmpty()) {
        e.result = UpdateInfoHelper::UnknownError;
        return e;
    }
    e.latestVersion = versions.last();
    if (!VersionCompare::isNewer(e.latestVersion, currentVersion)) {
        e.result = UpdateInfoHelper::LatestVersion;
        e.historyText = historyText(info);
        return e;
    }
    e.ignored = !ignoreVersion.isEmpty() && ignoreVersion == e.latestVersion;
    e.result = e.ignored ? UpdateInfoHelper::IgnoredVersion : UpdateInfoHelper::NewVersion;

    int currentPos = -1;
    for (int i = 0; i < versions.size(); ++i) {
        if (VersionCompare::compare(versions.at(i), currentVersion) == 0) {
            currentPos = i;
            break;
        }
    }
    const int latestPos = versions.size() - 1;
    const UpdateInfoHelper::STUpdateInfo rec = info.getInfoMap().value(e.latestVersion);
    e.packagePassword = rec.packagePassword;
    e.releaseDate = rec.releaseDate;
    e.features = rec.features;
    // The upgrade archive holds only the changes from the version right before it; when it
    // names the version it applies to, that must be the installed one.
    const bool upgradeFits = rec.upgradeFrom.isEmpty()
                                 ? latestPos - currentPos == 1
                                 : VersionCompare::compare(rec.upgradeFrom, currentVersion) == 0;
    if (upgradeFits && !rec.upgradeSize.isEmpty()) {
        e.packageType = UpdateInfoHelper::UpgradePackage;
        e.packageSize = rec.upgradeSize;
        e.packageUrl = rec.upgradeUrl;
        e.packageMd5 = rec.upgradeMd5;
        e.packageSha256 = rec.upgradeSha256;
        e.packageSignature = rec.upgradeSignature;
        e.packageLength = rec.upgradeLength;
    } else if (!rec.portableSize.isEmpty()) {
        e.packageType = UpdateInfoHelper::PortablePackage;
        e.packageSize = rec.portableSize;
        e.packageUrl = rec.portableUrl;
        e.packageMd5 = rec.portableMd5;
        e.packageSha256 = rec.portableSha256;
        e.packageSignature = rec.portableSignature;
        e.packageLength = rec.portableLength;
    } else if (!rec.installerSize.isEmpty()) {
        e.packageType = UpdateInfoHelper::InstallerPackage;
        e.packageSize = rec.installerSize;
        e.packageUrl = rec.installerUrl;
        e.packageMd5 = rec.installerMd5;
        e.packageSha256 = rec.installerSha256;
        e.packageSignature = rec.installerSignature;
        e.packageLength = rec.installerLength;
    }
    return e;
}
