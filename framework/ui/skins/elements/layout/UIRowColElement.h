#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A container that lays its content out in rows or columns.
class UIRowColElement : public UIKindedElement<UIRowColElement, UIViewElement, UIElementKind::RowCol> {
public:
    // "style" flags.
    static const SkinWord kStyles[];
    // The style flag of a horizontal layout.
    static constexpr uint32 kHorizontal = 0x1;
    // The style flag that makes the layout vertical: "rowheight" counts, not "colwidth".
    static constexpr uint32 kVertical = 0x2;

    UIRowColElement() = default;

    // The common view attributes, then "style", "spacing", and "rowheight" when the style
    // is vertical, else "colwidth".
    void readAttributes(const XmlTagAttributes& list) override;
    // The spacing is written as its numbers; a spacing text is not written.
    void writeAttributes(CmArray& list) const override;
    // The view form, then reserved, style, the spacing and itemExtent.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // The spacing text evaluated, then resolveSize and the children.
    void resolve() override;

    // Carried by the binary form only; 0 in a new element.
    uint32 reserved = 0;
    uint32 style = 0;
    // "spacing" as left, top and width, height.
    UPoint spacingOrigin;
    UPoint spacingSize;
    // "rowheight" of a vertical layout, else "colwidth".
    int32 itemExtent = -1;
    // "spacing" when it was not four numbers.
    FString spacingText;

private:
    const char8* extentName() const { return (style & kVertical) ? "rowheight" : "colwidth"; }
};

} // namespace Quillmark
