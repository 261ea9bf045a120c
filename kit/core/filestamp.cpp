#include "filestamp.h"
#include "posixfiles.h"

FileStamp FileStamp::of(const QString &path)
{
    const PosixFiles::Status st = PosixFiles::status(path);
    FileStamp s;
    if (st.kind == PosixFiles::Kind::Missing)
        return s;
    s.exists = true;
    s.size = st.size;
    s.mtimeSec = st.mtimeSec;
    s.mtimeNsec = st.mtimeNsec;
    s.device = st.device;
    s.inode = st.inode;
    return s;
}
