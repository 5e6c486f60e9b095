#pragma once

#include <cstdint>

namespace platform {

// A module (the program or a shared library) by its loaded handle; null stands for none.
using ModuleHandle = void*;

// Kinds of module resources, numbered as the resource types they stand for.
enum ModuleResourceType : int32_t {
    kCursorResource = 1,
    kBitmapResource = 2,
    kRawDataResource = 10,
};

// One blob linked into a module. A module's table (see cmake/QmModuleResources.cmake)
// ends with a record whose data is null.
struct ModuleResourceRecord {
    int32_t type;
    // The number of a numbered resource; -1 for a named one.
    int32_t id;
    // The name of a named resource in UTF-8; null for a numbered one.
    const char* name;
    const unsigned char* data;
    const unsigned char* end;
};

// The function through which a module hands out its table, exported under this name.
using ModuleResourceTableFunction = const ModuleResourceRecord* (*)();
inline constexpr const char* kModuleResourceTableSymbol = "QmModuleResourceTable";

// The symbol by which a shared library of the platform built for programs marks itself
// (cmake/QmSharedFramework.cmake, the test programs' framework). Such a library belongs to
// the program that links it: the program, not the library, is its code's module.
inline constexpr const char* kProgramLibrarySymbol = "QmProgramLibrary";

// The module that holds the calling code: the program or the shared library this copy of
// the framework is linked into.
ModuleHandle ownModule();

// The file of that module as the loader names it; null for the program.
const char* ownModulePath();

// The resource of that type named by id (when name is null) or by name (ASCII letters
// compared without regard to case) in module's own table; null when there is none. The
// bytes stay valid while the module is loaded.
const ModuleResourceRecord* findModuleResource(ModuleHandle module, int32_t type, int32_t id,
    const char* name);

} // namespace platform
