#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A part of another bitmap.
class UISectionElement : public UIKindedElement<UISectionElement, UIBitmapElement, UIElementKind::Section> {
public:
    UISectionElement() = default;

    // The bitmap's attributes, then "rect" (left, top, right, bottom), or when that is
    // missing or unreadable "size" (x, y, width, height).
    void readAttributes(const XmlTagAttributes& list) override;
    // The part as "rect".
    void writeAttributes(CmArray& list) const override;
    // The bitmap form, then the part.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    bool isValid() const override;

    URect part;
};

} // namespace Quillmark
