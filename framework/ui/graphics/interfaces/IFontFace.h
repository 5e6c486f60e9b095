#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IFontFamily;

// A font family at a size and style.
class IFontFace : public FUnknown {
public:
    static constexpr FUID iid { 0xC018DEC2, 0xEE864889, 0x8FFCC320, 0x21156B68 };

    // The family, without an extra reference.
    virtual IFontFamily* getFamily() = 0;
    virtual tresult getMetrics(FontMetrics& metrics) = 0;
    virtual double getSize() = 0;
    // FontStyle bits.
    virtual int32 getStyle() = 0;
    // The advance width of the text.
    virtual tresult measureString(const char16* text, double& width) = 0;

protected:
    ~IFontFace() = default;
};

} // namespace Quillmark::Graphics
