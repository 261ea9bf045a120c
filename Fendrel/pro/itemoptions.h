#pragma once
#include <QString>

// How setProItem / setRcItem change one item.
struct ItemOptions {
    bool hasValue = false;        // false: the item is commented out (or created commented)
    bool quoted = false;          // value written inside double quotes
    bool appendIfMissing = false; // extend the existing line instead of replacing it
    bool valueOnly = false;       // the new line is the value without the key
    QString value;

    static ItemOptions make(const QString &value, bool quoted = false)
    {
        ItemOptions o;
        o.value = value;
        o.hasValue = !value.isEmpty();
        o.quoted = quoted;
        return o;
    }
};
