#pragma once

#include "base/core/object/Types.h"
#include "base/modules/host/IHostServiceDirectory.h"

namespace Quillmark {

class IHostCommandTable;

// True when both texts are present and equal after lowering A to Z.
bool equalsIgnoreCase(const char8* left, const char8* right);

// True when host is the application name (in any case) in a version newer than major.0.3,
// read from the part of its version text after the last blank.
bool isHostProduct(FUnknown* host, const char8* name, int32 major);

// Stores the host's display text of the command in *out; leaves *out untouched when the
// host has no command table or the category or the command is unknown.
void getHostCommandName(IHostServiceDirectory* directory, const char8* category, const char8* command,
    const char16** out);
// The same from the command table itself (null: *out untouched).
void getCommandNameOf(IHostCommandTable* table, const char8* category, const char8* command, const char16** out);

// The root object of the active project's first object list, or null when the host offers no
// project registry, no project is active or the project has no such list.
OPtr<FUnknown> getProjectObjectRoot(IHostServiceDirectory* directory);

} // namespace Quillmark
