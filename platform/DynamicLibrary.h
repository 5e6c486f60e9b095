#pragma once

#include <string>

namespace platform {

// A loaded shared library; null stands for none.
using LibraryHandle = void*;

// Loads the library at path (UTF-8; a name without a slash goes through the system's
// search order) with its symbols kept to itself, so that libraries each carrying their
// own copy of the framework do not bind to one another. Null when it cannot be loaded.
LibraryHandle openLibrary(const std::string& path);

// The address of the exported symbol, or null when the library does not export it.
void* librarySymbol(LibraryHandle library, const char* name);

// Drops the reference openLibrary took; the system unmaps the library with its last one.
void closeLibrary(LibraryHandle library);

} // namespace platform
