#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A container that aligns its content.
class UIAlignElement : public UIKindedElement<UIAlignElement, UIViewElement, UIElementKind::Align> {
public:
    // "style" flags.
    static const SkinWord kStyles[];
    // Centred both ways: the style without a known flag.
    static constexpr uint32 kCentered = 0x3;

    UIAlignElement() = default;

    // The common view attributes, then "group" and "style".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then group and style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = kCentered;
    FString group;
};

} // namespace Quillmark
