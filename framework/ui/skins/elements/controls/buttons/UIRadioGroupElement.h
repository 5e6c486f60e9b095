#pragma once

#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A row or column of radio buttons.
class UIRadioGroupElement : public UIKindedElement<UIRadioGroupElement, UIRowColElement, UIElementKind::RadioGroup> {
public:
    // The style bit of the word "respectValue", added to the row and column style.
    static constexpr uint32 kRespectValue = 0x80000;

    UIRadioGroupElement() = default;

    // The row and column attributes, then "respectValue" of "style", "bitmaps" and
    // "itemheight".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The row and column form, then the bitmaps; the item height is not carried.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString bitmaps;
    int32 itemHeight = -1;
};

} // namespace Quillmark
