#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UColor;
class UFont;

// A skin element as a colour scheme reads and writes it: the skin's "scheme" element and
// its "color", "size" and "font" children. The skin layer implements it over its own
// element classes; the scheme borrows every element it is handed.
class ISchemeElement {
public:
    // Element kinds of the skin.
    static constexpr int32 kScheme = 21;
    static constexpr int32 kColor = 22;
    static constexpr int32 kSize = 23;
    static constexpr int32 kFont = 37;

    virtual int32 getKind() = 0;
    // Never null.
    virtual const char8* getName() = 0;

    // The children in document order; a child is borrowed, null outside 0 .. count - 1.
    virtual int32 countChildren() = 0;
    virtual ISchemeElement* getChild(int32 index) = 0;

    // A "color" element's "value".
    virtual const UColor& getColorValue() = 0;
    // A "color" element's "group" text, keywords joined with "|"; null when it has none.
    virtual const char8* getGroupKeywords() = 0;
    // A "size" element's integer "value".
    virtual int32 getSizeValue() = 0;
    // The font a "font" element describes by its own attributes or an enclosing font;
    // false, and font unchanged, when it describes none.
    virtual bool readFont(UFont& font) = 0;

    // Removes every child of the kind; answers the number removed.
    virtual int32 removeChildrenOfKind(int32 kind) = 0;
    // Append a new child of the name: a "color" element of the colour (group 0), a "size"
    // element of the value, a "font" element holding a copy of the font.
    virtual void addColorElement(const char8* name, const UColor& color) = 0;
    virtual void addSizeElement(const char8* name, int32 value) = 0;
    virtual void addFontElement(const char8* name, const UFont& font) = 0;

protected:
    ~ISchemeElement() = default;
};

} // namespace Quillmark
