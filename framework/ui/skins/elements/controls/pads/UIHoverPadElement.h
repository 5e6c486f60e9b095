#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A hover pad: shows and hides its content with delays while the mouse is over it.
class UIHoverPadElement : public UIKindedElement<UIHoverPadElement, UIViewElement, UIElementKind::HoverPad> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIHoverPadElement() = default;

    // The common view attributes, then "style", "show-delay", "hide-delay" and "setting".
    void readAttributes(const XmlTagAttributes& list) override;
    // The common view attributes, the style words appended to "style", then the integers.
    void writeAttributes(CmArray& list) const override;
    // The view form, then style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    int32 showDelay = -1;
    int32 hideDelay = -1;
    int32 setting = 1;
};

} // namespace Quillmark
