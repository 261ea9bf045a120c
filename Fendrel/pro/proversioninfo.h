#pragma once
#include <QString>

// The version information of a project as the tab's form holds it.
struct ProVersionInfo {
    QString version; // dotted, e.g. "1.2.0.0"
    QString icon;    // file name in the project folder
    QString product;
    QString company;
    QString description;
    QString copyRight;
    QString language; // e.g. "0x0804"
};
