#include "platform/process/ModuleResource.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>

namespace platform {

namespace {

// The link map of the object that holds address; null when none does.
const link_map* objectAt(const void* address)
{
    Dl_info info;
    link_map* map = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
        return nullptr;
    return map;
}

// The module's own table. dlsym also searches the module's dependencies, whose tables
// belong to them, so a table found in another object is not the module's.
const ModuleResourceRecord* tableOf(ModuleHandle module)
{
    auto function = reinterpret_cast<ModuleResourceTableFunction>(
        dlsym(module, kModuleResourceTableSymbol));
    if (!function)
        return nullptr;
    link_map* moduleMap = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &moduleMap) != 0)
        return nullptr;
    if (objectAt(reinterpret_cast<const void*>(function)) != moduleMap)
        return nullptr;
    return function();
}

bool matches(const ModuleResourceRecord& record, int32_t type, int32_t id, const char* name)
{
    if (record.type != type)
        return false;
    if (!name)
        return !record.name && record.id == id;
    return record.name && strcasecmp(record.name, name) == 0;
}

// True when the loaded object of map is a shared library of the platform built for
// programs, which carries the marker symbol itself (not through a library it loads).
bool isProgramLibrary(const link_map* map)
{
    void* handle = dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    const void* marker = dlsym(handle, kProgramLibrarySymbol);
    dlclose(handle);
    return marker && objectAt(marker) == map;
}

} // namespace

const char* ownModulePath()
{
    static const char* const path = []() -> const char* {
        const link_map* map = objectAt(reinterpret_cast<const void*>(&ownModulePath));
        // The program's map has an empty name.
        if (!map || !map->l_name[0] || isProgramLibrary(map))
            return nullptr;
        return map->l_name;
    }();
    return path;
}

ModuleHandle ownModule()
{
    static const ModuleHandle module = [] {
        // dlopen of null answers the program.
        ModuleHandle handle = dlopen(ownModulePath(), RTLD_LAZY | RTLD_NOLOAD);
        // This code runs inside the module, which stays loaded while it does; the handle
        // needs no reference of its own.
        if (handle)
            dlclose(handle);
        return handle;
    }();
    return module;
}

const ModuleResourceRecord* findModuleResource(ModuleHandle module, int32_t type, int32_t id,
    const char* name)
{
    if (!module)
        return nullptr;
    const ModuleResourceRecord* record = tableOf(module);
    for (; record && record->data; ++record) {
        if (matches(*record, type, id, name))
            return record;
    }
    return nullptr;
}

} // namespace platform
