#include "updatetrust.h"
#include "packagesignature.h"

#include <QRegularExpression>

#ifndef VESK_UPDATE_PUBLIC_KEYS
#define VESK_UPDATE_PUBLIC_KEYS ""
#endif

QStringList UpdateTrust::parseKeys(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
}

QStringList UpdateTrust::builtInKeys()
{
    return parseKeys(QString::fromLatin1(VESK_UPDATE_PUBLIC_KEYS));
}

QUrl UpdateTrust::signatureUrl(const QUrl &metadata)
{
    QUrl url = metadata;
    url.setPath(metadata.path(QUrl::FullyDecoded) + QStringLiteral(".sig"), QUrl::DecodedMode);
    url.setFragment(QString());
    return url;
}

bool UpdateTrust::signatureValid(const QByteArray &document, const QByteArray &signatureText,
                                 const QStringList &keys)
{
    const QList<QByteArray> lines = signatureText.split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray sig = line.trimmed();
        if (sig.isEmpty())
            continue;
        for (const QString &key : keys) {
            if (PackageSignature::verifyData(document, sig, key.toLatin1()))
                return true;
        }
    }
    return false;
}

QString UpdateTrust::checkDocument(const UpdateInfoHelper &info, const QString &appName,
                                   const QDateTime &lastPublished, const QDateTime &now)
{
    if (info.appName().isEmpty())
        return tr("更新信息没有注明所属的应用程序");
    if (info.appName() != appName)
        return tr("更新信息属于其他应用程序：%1").arg(info.appName());
    if (!info.published().isValid())
        return tr("更新信息没有发布时间");
    if (lastPublished.isValid() && info.published() < lastPublished)
        return tr("更新信息早于已验证过的版本（发布于 %1，已验证过 %2 发布的）")
            .arg(info.published().toUTC().toString(Qt::ISODate),
                 lastPublished.toUTC().toString(Qt::ISODate));
    if (info.expires().isValid() && info.expires() <= now)
        return tr("更新信息已于 %1 过期").arg(info.expires().toUTC().toString(Qt::ISODate));
    const auto map = info.getInfoMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const UpdateInfoHelper::STUpdateInfo &r = it.value();
        const struct {
            const QString &size;
            const QString &sha256;
            qint64 length;
        } packages[] = {{r.upgradeSize, r.upgradeSha256, r.upgradeLength},
                        {r.portableSize, r.portableSha256, r.portableLength},
                        {r.installerSize, r.installerSha256, r.installerLength}};
        for (const auto &p : packages) {
            if (!p.size.isEmpty() && (p.length < 0 || p.sha256.trimmed().size() != 64))
                return tr("更新信息中版本 %1 的文件缺少长度或 SHA-256").arg(r.version);
        }
    }
    return QString();
}

QString UpdateTrust::publishedKey(const QString &appName)
{
    return QStringLiteral("updatePublished_") + appName;
}
