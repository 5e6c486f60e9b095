#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IImageEncoder;

// One image format that a back end decodes or encodes.
class IImageCodec : public FUnknown {
public:
    static constexpr FUID iid { 0x9B513816, 0x77D24A45, 0x861B3D9B, 0xC0314180 };

    // The format's description.
    virtual const char16* getName() = 0;
    virtual int32 countExtensions() = 0;
    // A file extension without "*.", lower case; null outside 0 to count - 1.
    virtual const char16* getExtension(int32 index) = 0;
    // Held free in the table of operations; answers 0.
    virtual int32 reserved() = 0;
    virtual bool canDecode() = 0;
    virtual bool canEncode() = 0;
    // An encoder with one reference for the caller; null when the format is not written.
    [[nodiscard]] virtual IImageEncoder* createEncoder() = 0;

protected:
    ~IImageCodec() = default;
};

} // namespace Quillmark::Graphics
