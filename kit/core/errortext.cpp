#include "errortext.h"

#include <cerrno>

QString ErrorText::lastFailure()
{
    return fromErrno(errno);
}

QString ErrorText::fromErrno(int err)
{
    switch (err) {
    case 0:
        return tr("操作失败");
    case ENOSPC:
        return tr("磁盘空间不足");
    case EDQUOT:
        return tr("超出磁盘配额");
    case EFBIG:
        return tr("文件超出允许的大小");
    case EACCES:
    case EPERM:
        return tr("没有权限");
    case EROFS:
        return tr("文件系统为只读");
    case ENOENT:
        return tr("文件或文件夹不存在");
    case EISDIR:
        return tr("目标是一个文件夹");
    case ENOTDIR:
        return tr("路径中的某一级不是文件夹");
    case EEXIST:
        return tr("目标已存在");
    case ENOTEMPTY:
        return tr("文件夹不为空");
    case ENAMETOOLONG:
        return tr("文件名过长");
    case EXDEV:
        return tr("不在同一个文件系统上");
    case EIO:
        return tr("读写设备出错");
    case EBUSY:
    case ETXTBSY:
        return tr("文件正被占用");
    case EMFILE:
    case ENFILE:
        return tr("打开的文件过多");
    case ELOOP:
        return tr("符号链接层数过多");
    case ENOMEM:
        return tr("内存不足");
    default:
        return tr("系统错误（错误码 %1）").arg(err);
    }
}
