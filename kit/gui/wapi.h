#pragma once
#include <QString>

// Shell registration entry points, kept under the names the programs call.
namespace WApi
{

struct FileTypeInfo {
    QString suffix;      // ".qrc"
    QString appName;     // shown name of the program
    QString actionText;  // text of the open-with entry
    QString exePath;     // program to start
    QString description; // what the program is, for the desktop's entry
};

class WinApi
{
public:
    // Registers the program as an open-with handler (never the default) for the suffix.
    [[nodiscard]] static bool AddOpenFileTypeByExe2(const FileTypeInfo &info);
};

} // namespace WApi
