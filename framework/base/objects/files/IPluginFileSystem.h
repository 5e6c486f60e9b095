#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IByteStream;
class IPathAccess;
class IPluginFileIterator;

// The inside of a container file as a plug-in serves it. Paths are inside the container;
// modes are the framework's open-mode bits 1 to 8. Every operation answers kResultOk on
// success; streams come with one reference for the caller.
class IPluginFileSystem : public FUnknown {
public:
    static constexpr FUID iid { 0x580F5811, 0x648843E0, 0xA50BF5CE, 0x77D70402 };

    virtual tresult openRead(IPathAccess* path, int32 mode, IByteStream** stream) = 0;
    virtual tresult exists(IPathAccess* path, int32 reserved) = 0;
    virtual tresult getSize(IPathAccess* path, int64* size) = 0;
    // A new listing with one reference for the caller, or null.
    [[nodiscard]] virtual IPluginFileIterator* newIterator(int8 flags, IPathAccess* folder) = 0;
    virtual tresult openWrite(IPathAccess* path, int32 mode, IByteStream** stream) = 0;
    virtual tresult deleteFile(IPathAccess* path) = 0;
    virtual tresult rename(IPathAccess* path, const char16* newName) = 0;
    virtual tresult move(IPathAccess* path, IPathAccess* destination) = 0;
    virtual tresult createFolder(IPathAccess* path) = 0;
};

} // namespace Quillmark
