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

// Keeps a library that is loaded already (named by path or soname, as for openLibrary)
// mapped until the process ends, whoever drops the last reference to it: for a library
// whose process-wide state must outlive the module that loaded it. Takes no reference and
// loads nothing; false when the library is not loaded.
bool keepLibraryLoaded(const std::string& name);

} // namespace platform
