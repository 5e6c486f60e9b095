#include "platform/ModuleResource.h"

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

} // namespace

ModuleHandle ownModule()
{
    static const ModuleHandle module = [] {
        const link_map* map = objectAt(reinterpret_cast<const void*>(&ownModule));
        // The program's map has an empty name; dlopen of null answers the program.
        const char* path = map && map->l_name[0] ? map->l_name : nullptr;
        ModuleHandle handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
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
