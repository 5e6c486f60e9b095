#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"
#include "ui/graphics/text/UBitmapFont.h"

#include <array>
#include <functional>

namespace Quillmark {

// The bitmap fonts of a control's four looks. A missing pressed font is the normal one, a
// missing rollover font the pressed one, and a missing disabled font the rollover one. The
// set holds a reference to each font, so that the control may outlive the skin that made
// them.
class BitmapFontSet {
public:
    enum Look : int32 { kNormal,
        kPressed,
        kRollover,
        kDisabled,
        kLookCount };

    // The names of the properties that name the fonts of the looks, in look order.
    static constexpr const char8* kPropertyNames[kLookCount] = { "fontNormal", "fontPressed", "fontRollover",
        "fontDisabled" };

    // Answers the font a property of the control's property collection names, or null.
    using FontOfProperty = std::function<UBitmapFont*(const char8* propertyName)>;

    // Takes the font of each look's property, then fills the missing looks.
    void readFonts(const FontOfProperty& fontOf);
    // Borrowed; null when not even the normal font is set.
    UBitmapFont* get(Look look) const { return m_fonts[size_t(look)].get(); }

private:
    std::array<IPtr<UBitmapFont>, kLookCount> m_fonts;
};

} // namespace Quillmark
