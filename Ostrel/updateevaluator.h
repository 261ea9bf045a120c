#pragma once
#include "updateinfohelper.h"

#include <QString>
#include <QStringList>

// What a check concludes from parsed metadata, before anything is shown.
struct UpdateEvaluation {
    int result = UpdateInfoHelper::UnknownError;
    QString currentVersion;
    QString latestVersion;
    QString historyText;  // for LatestVersion
    bool ignored = false; // the latest version is the ignored one
    int packageType = UpdateInfoHelper::NoPackage;
    QString packageSize;
    QString packageUrl;
    QString packageMd5;
    QString packageSha256;
    QString packageSignature;
    qint64 packageLength = -1; // exact byte length, -1 when the document does not give it
    QString packagePassword;
    QString releaseDate;
    QStringList features; // of the latest version
};

class UpdateEvaluator
{
public:
    // Newest first: "V<version>", its feature lines and an empty line per version.
    static QString historyText(const UpdateInfoHelper &info);
    static UpdateEvaluation evaluate(const UpdateInfoHelper &info, const QString &currentVersion,
                                     const QString &ignoreVersion);
};
