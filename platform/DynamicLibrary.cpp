#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

LibraryHandle openLibrary(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* librarySymbol(LibraryHandle library, const char* name)
{
    if (!library || !name)
        return nullptr;
    return dlsym(library, name);
}

void closeLibrary(LibraryHandle library)
{
    if (library)
        dlclose(library);
}

} // namespace platform
