#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// One column of a list view.
class UIColumnElement : public UIKindedElement<UIColumnElement, UIElement, UIElementKind::Column> {
public:
    UIColumnElement() = default;

    // The style's type words (the first found counts) and its flags.
    static const SkinWord kTypes[];
    static const SkinWord kFlags[];
    // The type bits of the style and the bitmap type, whose bitmap name is held in the data.
    static constexpr uint32 kTypeMask = 0xFFFF;
    static constexpr uint32 kBitmapType = 0x10;
    // The alignment without "just": left.
    static constexpr int32 kLeft = 0x1;

    // Name and data, the title, "just", "width", "minwidth", "tip", "style", "disable",
    // and "bitmap" into the data for the bitmap type.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    FString title;
    int32 width = 0;
    int32 minWidth = 0;
    FString tip;
    uint32 style = 0;
    int32 just = 0;
    uint32 disable = 0;
};

} // namespace Quillmark
