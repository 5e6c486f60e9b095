#pragma once

#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/LogFont.h"

namespace Quillmark::Graphics {

// The platform part of a font face; a face answers this id and IFontFace's with the same
// interface.
class IPlatformFontFace : public IFontFace {
public:
    static constexpr FUID iid { 0x4B1A3298, 0x9DB342A3, 0x91372758, 0x8D100194 };

    virtual tresult getLogFont(LogFont& logFont) = 0;

protected:
    ~IPlatformFontFace() = default;
};

} // namespace Quillmark::Graphics
