#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IScriptObject;
struct FScriptArgs;

// One property or method of a script class: the id the engine passes back for it.
struct FScriptMemberInfo {
    // The id of the placeholder entry that a class without properties or methods lists.
    static constexpr int32 kPlaceholderId = 128;

    int32 id;
    const char8* name;
    // Methods; 0 for properties.
    int32 argumentCount;
    const char8* description;
};

// The static description of a script class that the engine is given.
struct FScriptClassInfo {
    static constexpr int32 kNameSize = 32;
    // A new object's interface with one reference, or null.
    using CreateFunction = IScriptObject* (*)(const FScriptArgs& args);

    // First, so that callers compare the class name through the description.
    char8 name[kNameSize];
    CreateFunction create;
    int32 propertyCount;
    const FScriptMemberInfo* properties;
    int32 methodCount;
    const FScriptMemberInfo* methods;
};

} // namespace Quillmark
