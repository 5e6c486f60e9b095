#pragma once

#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A preset file of the skin.
class UIPresetElement : public UIKindedElement<UIPresetElement, UIResElement, UIElementKind::Preset> {
public:
    // "flags" words.
    static const SkinWord kFlags[];

    UIPresetElement() = default;

    // The resource's attributes, then "flags".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The resource form, then the flags.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // Flags: a preset the user may not change.
    static constexpr uint32 kTemporary = 0x1;
    uint32 flags = 0;
};

} // namespace Quillmark
