#pragma once
#include "updateinfohelper.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the updater trusts: the publisher's public keys built into it, and the rules a signed
// metadata document must pass before anything in it is used.
class UpdateTrust
{
    Q_DECLARE_TR_FUNCTIONS(UpdateTrust)
public:
    // The keys this build was made with (cmake -DVESK_UPDATE_PUBLIC_KEYS="k1;k2"); empty for
    // an unkeyed build, which checks packages against their MD5 only.
    static QStringList builtInKeys();
    // Base64 keys from a text: separated by blanks, commas, semicolons or lines.
    static QStringList parseKeys(const QString &text);

    // Where the detached signature of a metadata document lies: its address with ".sig"
    // added to the path (a query stays as it is).
    static QUrl signatureUrl(const QUrl &metadata);
    // True when one line of signatureText is a valid ed25519 signature of the exact bytes of
    // document by one of keys.
    [[nodiscard]] static bool signatureValid(const QByteArray &document,
                                             const QByteArray &signatureText,
                                             const QStringList &keys);

    // The rules for a signed document once parsed; empty when it passes, else the reason.
    // It must name appName, carry a published time not older than lastPublished (when valid),
    // not have expired at now, and give every package its exact length and SHA-256.
    static QString checkDocument(const UpdateInfoHelper &info, const QString &appName,
                                 const QDateTime &lastPublished, const QDateTime &now);

    // Settings key under which the newest verified published time of an application is kept.
    static QString publishedKey(const QString &appName);
};
