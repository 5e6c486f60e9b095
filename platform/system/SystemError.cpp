/*
 * Sorts errno values into the kinds callers act on and keeps the raw code beside the kind for its
 * text. Codes pass through one table, where only 0 maps to None, so kind() and failed() agree.
 */
#include "platform/system/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

ErrorKind kindOf(int code)
{
    switch (code) {
    case 0:
        return ErrorKind::None;
    case ENOENT:
        return ErrorKind::NotFound;
    case EEXIST:
        return ErrorKind::Exists;
    case EACCES:
    case EPERM:
        return ErrorKind::AccessDenied;
    case EROFS:
        return ErrorKind::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return ErrorKind::DiskFull;
    case EIO:
    case ENXIO:
    case ENODEV:
        return ErrorKind::Device;
    case ENAMETOOLONG:
    case EILSEQ:
        return ErrorKind::InvalidName;
    case EXDEV:
        return ErrorKind::OtherFileSystem;
    case EINTR:
    case ECONNABORTED:
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        return ErrorKind::Transient;
    // Still a failure: EINVAL, for example, becomes Other with its code kept.
    default:
        return ErrorKind::Other;
    }
}

} // namespace

SystemError SystemError::fromCode(int code)
{
    return SystemError(kindOf(code), code);
}

SystemError SystemError::last()
{
    // Later calls may overwrite errno, so ask right after the failure, before any cleanup.
    return fromCode(errno);
}

std::string SystemError::text() const
{
    return errorText(m_code);
}

std::string errorText(int code)
{
    // The returned std::string copies the text before this buffer goes away.
    char buffer[256];
    // The GNU form answers a pointer to the text, in the buffer or static.
    return ::strerror_r(code, buffer, sizeof(buffer));
}

} // namespace platform
