#pragma once

#include "ui/skins/elements/controls/values/UISliderElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A slider with two handles.
class UIRangeSliderElement : public UIKindedElement<UIRangeSliderElement, UISliderElement, UIElementKind::RangeSlider> {
public:
    // "style" flags; they replace the slider's.
    static const SkinWord kRangeStyles[];

    UIRangeSliderElement() = default;

    // The slider attributes, then "style" again with the range flags, "name2" and
    // "handle2".
    void readAttributes(const XmlTagAttributes& list) override;
    // The slider attributes with the range flag names added to "style".
    void writeAttributes(CmArray& list) const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    // The name of the second value.
    FString name2;
    FString handle2;
};

} // namespace Quillmark
