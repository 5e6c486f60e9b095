#include "platform/FileReplace.h"

#include <cerrno>
#include <cstdio>

namespace platform {

int replaceFile(const char* from, const char* to)
{
    return std::rename(from, to) == 0 ? 0 : errno;
}

} // namespace platform
