/*
 * Renames one path over another and answers the outcome as a SystemError.
 */
#include "platform/files/FileReplace.h"

#include <cstdio>

namespace platform {

SystemError replaceFile(const char* from, const char* to)
{
    return std::rename(from, to) == 0 ? SystemError() : SystemError::last();
}

} // namespace platform
