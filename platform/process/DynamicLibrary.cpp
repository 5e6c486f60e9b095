#include "platform/process/DynamicLibrary.h"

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

bool keepLibraryLoaded(const std::string& name)
{
    // The flag stays with the library; the reference this open took is dropped again.
    LibraryHandle library = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

} // namespace platform
