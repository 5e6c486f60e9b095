#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPathAccess;

// Loads one library for code that knows only interfaces, and hands out its handle and
// exported functions. The class id that creates a loader is this interface's id.
class ILibraryLoader : public FUnknown {
public:
    static constexpr FUID iid { 0x77A13DE6, 0x5D2A4653, 0x9C0E58C1, 0xE1102A6A };

    // kResultOk when the library at path is now held; kResultFalse when it did not load;
    // kResultFailed when a library is held already (it stays).
    virtual tresult load(IPathAccess* path) = 0;
    // Null while no library is held.
    virtual void* getModuleHandle() = 0;
    virtual void* getProcAddress(const char8* name) = 0;

protected:
    ~ILibraryLoader() = default;
};

} // namespace Quillmark
