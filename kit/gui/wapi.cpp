#include "wapi.h"
#include "platform.h"

namespace WApi
{

bool WinApi::AddOpenFileTypeByExe2(const FileTypeInfo &info)
{
    return Platform::registerOpenWith(
        {info.suffix, info.appName, info.actionText, info.exePath, info.description});
}

} // namespace WApi
