#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FMemoryStream;

// One resource linked into a module (the framework's own module by default), named by
// number or by text, and read in place.
class PlatformResource {
public:
    // Any other kind is raw data.
    enum Kind : int16 { kBitmap = 0,
        kCursor = 1,
        kRawData = 2 };

    // module null: the module this copy of the framework is linked into.
    PlatformResource(int16 kind, int32 id, void* module = nullptr);
    // The caller keeps name alive while the resource is used.
    PlatformResource(int16 kind, const char16* name, void* module = nullptr);
    virtual ~PlatformResource() = default;

    // The resource's size in bytes; 0 when there is no module or no such resource.
    int32 getSize();
    // A new stream, owned by the caller, over the resource's bytes in the module's memory;
    // it must not outlive the module. Null when there is no module or no such resource.
    [[nodiscard]] FMemoryStream* load();

private:
    // The resource's bytes in the module; false when there are none.
    bool find(const unsigned char*& begin, const unsigned char*& end) const;

    int16 m_kind;
    int32 m_id;
    const char16* m_name = nullptr;
    void* m_module;
    int32 m_size = 0;
};

} // namespace Quillmark
