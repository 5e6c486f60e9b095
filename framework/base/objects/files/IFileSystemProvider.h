#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IByteStream;
class IPluginFileSystem;

// The kind of container file a provider serves, as the provider fills it into a cleared
// record: a four-character type code, the extension and a description, 8-bit and
// zero-terminated.
struct PluginFileTypeRecord {
    int32 code;
    char8 extension[8];
    char8 description[68];
};

static_assert(sizeof(PluginFileTypeRecord) == 80);

// What a host plug-in class of category "VirtualFileSystem" offers: file systems over
// container files.
class IFileSystemProvider : public FUnknown {
public:
    static constexpr FUID iid { 0x296329B0, 0xCE4E4634, 0xB7CF71B3, 0x8C1E9FCF };

    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
    virtual tresult getFileType(PluginFileTypeRecord* record) = 0;
    // kResultOk when the provider supports the capability ("CanRead", "CanWrite",
    // "CanIterate").
    virtual tresult canDo(const char8* capability) = 0;
    // A file system over the container with one reference for the caller, or null.
    [[nodiscard]] virtual IPluginFileSystem* createFileSystem(IByteStream* container) = 0;
};

} // namespace Quillmark
