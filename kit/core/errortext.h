#pragma once
#include <QCoreApplication>
#include <QString>

// Reasons for failed system and file operations in the kit's own Chinese words, for the
// messages users read (Qt's and the C library's texts are English and sometimes only say
// "Unknown error").
class ErrorText
{
    Q_DECLARE_TR_FUNCTIONS(ErrorText)
public:
    // The reason behind an errno value.
    static QString fromErrno(int err);
    // The reason the last file call failed (errno as that call left it); call it right after.
    static QString lastFailure();
};
