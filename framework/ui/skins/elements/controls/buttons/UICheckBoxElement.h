#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A check box.
class UICheckBoxElement : public UIKindedElement<UICheckBoxElement, UIViewElement, UIElementKind::CheckBox> {
public:
    // "style" flags besides "cross".
    static const SkinWord kStyles[];
    // The style bit of the word "cross".
    static constexpr uint32 kCross = 0x1;
    // The style bits of "radio", "usefont" and "push".
    static constexpr uint32 kRadio = 0x2;
    static constexpr uint32 kUseFont = 0x4;
    static constexpr uint32 kPush = 0x8;

    UICheckBoxElement() = default;

    // The common view attributes, then "style", "bitmap" and "title-value".
    void readAttributes(const XmlTagAttributes& list) override;
    // "style" as "cross" and the flags; "title-value" only when set.
    void writeAttributes(CmArray& list) const override;
    // The view form, then style and bitmap; the title value is not carried.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString bitmap;
    FString titleValue;
};

} // namespace Quillmark
