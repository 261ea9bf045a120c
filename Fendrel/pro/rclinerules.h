#pragma once
#include "itemoptions.h"

#include <QStringList>

// Line rules over a Windows resource script (.rc) held as a list of lines.
class RcLineRules
{
public:
    // Only hasValue, quoted and value are used. A quoted value is written "value\0".
    static QStringList setRcItem(const QString &key, const QStringList &lines,
                                 const ItemOptions &options);
    // "1.0.0.0" -> "1,0,0,0", the form FILEVERSION and the string values take.
    static QString commaVersion(const QString &version)
    {
        return QString(version).replace('.', ',');
    }
};
