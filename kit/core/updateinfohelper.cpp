#include "updateinfohelper.h"
#include "versioncompare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace
{
// A missing member reads as empty; a member of the wrong type fails the document.
bool readText(const QJsonObject &obj, const char *key, QString *out, QString *error)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        out->clear();
        return true;
    }
    if (!v.isString()) {
        *error = QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key));
        return false;
    }
    *out = v.toString();
    return true;
}

// An optional ISO 8601 time with its zone ("2027-01-01T20:55:00Z").
bool readTime(const QJsonObject &obj, const char *key, QDateTime *out, QString *error)
{
    QString text;
    if (!readText(obj, key, &text, error))
        return false;
    *out = QDateTime();
    if (text.isEmpty())
        return true;
    *out = QDateTime::fromString(text, Qt::ISODate);
    if (!out->isValid() || out->timeSpec() == Qt::LocalTime) {
        *error =
            QStringLiteral("\"%1\" is not an ISO 8601 time with a zone").arg(QLatin1String(key));
        return false;
    }
    return true;
}

// An optional whole number of bytes.
bool readLength(const QJsonObject &obj, const char *key, qint64 *out, QString *error)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    *out = -1;
    if (v.isUndefined() || v.isNull())
        return true;
    const double d = v.toDouble(-1);
    // Integers above 2^53 do not survive a JSON number.
    if (!v.isDouble() || d < 0 || d > 9007199254740992.0 || d != double(qint64(d))) {
        *error = QStringLiteral("\"%1\" is not a byte count").arg(QLatin1String(key));
        return false;
    }
    *out = qint64(d);
    return true;
}

bool readPackage(const QJsonObject &entry, const char *key, QString *size, QString *url,
                 QString *md5, QString *sha256, QString *signature, qint64 *length, QString *error)
{
    *length = -1;
    const QJsonValue v = entry.value(QLatin1String(key));
    size->clear();
    url->clear();
    md5->clear();
    sha256->clear();
    signature->clear();
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isObject()) {
        *error = QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key));
        return false;
    }
    const QJsonObject p = v.toObject();
    if (!readText(p, "size", size, error) || !readText(p, "url", url, error) ||
        !readText(p, "md5", md5, error) || !readText(p, "sha256", sha256, error) ||
        !readText(p, "ed25519", signature, error) || !readLength(p, "length", length, error))
        return false;
    // A package is only usable with an address and a digest to check it against.
    if (!size->isEmpty() && (url->isEmpty() || md5->isEmpty())) {
        *error = QStringLiteral("package \"%1\" lacks its url or md5").arg(QLatin1String(key));
        return false;
    }
    return true;
}
// The feature lines of a version entry, when it has any.
bool readFeatures(const QJsonObject &e, QStringList *features, QString *error)
{
    const QJsonValue value = e.value(QLatin1String("features"));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isArray()) {
        *error = QStringLiteral("\"features\" is not an array");
        return false;
    }
    for (const QJsonValue &line : value.toArray()) {
        if (!line.isString()) {
            *error = QStringLiteral("a feature line is not a string");
            return false;
        }
        *features << line.toString();
    }
    return true;
}

// One element of "versions", refused when its version is already among those read.
bool readEntry(const QJsonValue &value, const QMap<QString, UpdateInfoHelper::STUpdateInfo> &map,
               UpdateInfoHelper::STUpdateInfo *info, QString *error)
{
    if (!value.isObject()) {
        *error = QStringLiteral("a version entry is not an object");
        return false;
    }
    const QJsonObject e = value.toObject();
    if (!readText(e, "version", &info->version, error))
        return false;
    if (!VersionCompare::isValid(info->version)) {
        *error = QStringLiteral("invalid version \"%1\"").arg(info->version);
        return false;
    }
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (VersionCompare::compare(it.key(), info->version) == 0) {
            *error = QStringLiteral("version %1 listed twice").arg(info->version);
            return false;
        }
    }
    if (!readText(e, "password", &info->packagePassword, error) ||
        !readText(e, "releaseDate", &info->releaseDate, error) ||
        !readText(e, "title", &info->title, error) || !readText(e, "notes", &info->notes, error) ||
        !readFeatures(e, &info->features, error))
        return false;
    if (!readPackage(e, "upgrade", &info->upgradeSize, &info->upgradeUrl, &info->upgradeMd5,
                     &info->upgradeSha256, &info->upgradeSignature, &info->upgradeLength, error) ||
        !readPackage(e, "portable", &info->portableSize, &info->portableUrl, &info->portableMd5,
                     &info->portableSha256, &info->portableSignature, &info->portableLength,
                     error) ||
        !readPackage(e, "installer", &info->installerSize, &info->installerUrl, &info->installerMd5,
                     &info->installerSha256, &info->installerSignature, &info->installerLength,
                     error))
        return false;
    const QJsonObject upgrade = e.value(QLatin1String("upgrade")).toObject();
    if (!readText(upgrade, "from", &info->upgradeFrom, error))
        return false;
    if (!info->upgradeFrom.isEmpty() && !VersionCompare::isValid(info->upgradeFrom)) {
        *error = QStringLiteral("invalid version \"%1\" in \"from\"").arg(info->upgradeFrom);
        return false;
    }
    return true;
}

} // namespace

UpdateInfoHelper::UpdateInfoHelper(QObject *parent) : QObject(parent) {}

bool UpdateInfoHelper::parsetJson(const QByteArray &body)
{
    m_map.clear();
    m_error.clear();
    m_appName.clear();
    m_published = QDateTime();
    m_expires = QDateTime();
    auto fail = [this](const QString &why) {
        m_map.clear();
        m_appName.clear();
        m_published = QDateTime();
        m_expires = QDateTime();
        m_error = why;
        return false;
    };
    if (body.size() > MaxDocumentSize)
        return fail(QStringLiteral("document larger than %1 bytes").arg(MaxDocumentSize));
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &perr);
    if (perr.error != QJsonParseError::NoError)
        return fail(perr.errorString());
    if (!doc.isObject())
        return fail(QStringLiteral("document is not an object"));
    const QJsonValue list = doc.object().value(QLatin1String("versions"));
    if (!list.isArray())
        return fail(QStringLiteral("\"versions\" is not an array"));

    QString docError;
    QString appName;
    QDateTime published, expires;
    if (!readText(doc.object(), "appName", &appName, &docError) ||
        !readTime(doc.object(), "published", &published, &docError) ||
        !readTime(doc.object(), "expires", &expires, &docError))
        return fail(docError);

    QMap<QString, STUpdateInfo> map;
    const QJsonArray array = list.toArray();
    for (const QJsonValue &value : array) {
        STUpdateInfo info;
        QString error;
        if (!readEntry(value, map, &info, &error))
            return fail(error);
        map.insert(info.version, info);
    }
    m_map = map;
    m_appName = appName;
    m_published = published;
    m_expires = expires;
    return true;
}

QStringList UpdateInfoHelper::versions() const
{
    return VersionCompare::sorted(m_map.keys());
}

QString UpdateInfoHelper::latestVersion() const
{
    const QStringList list = versions();
    return list.isEmpty() ? QString() : list.last();
}
