#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IFontFace;

class IFontFamily : public FUnknown {
public:
    static constexpr FUID iid { 0x488E03BA, 0x56324AC8, 0xBA431EE0, 0x721D2632 };

    virtual const char16* getName() = 0;
    // size in pixels; style holds FontStyle bits.
    [[nodiscard]] virtual IFontFace* createFontFace(double size, int32 style) = 0;

protected:
    ~IFontFamily() = default;
};

} // namespace Quillmark::Graphics
