#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A layout frame; its views are laid out when built.
class UIFrameElement : public UIKindedElement<UIFrameElement, UIElement, UIElementKind::Frame> {
public:
    UIFrameElement() = default;

    // The layout direction flags that reading clears from "style".
    static constexpr uint32 kDirections = 0x3;

    // Name and data, "width", "height" (unchanged when missing), "margin", "spacing"
    // (the default scheme's margin when missing), "attach", "style" (the row-column flags
    // without the directions) and the title.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, then width, height, margin, spacing and style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    int32 width = 0;
    int32 height = 0;
    int32 margin = 0;
    int32 spacing = 0;
    uint32 attach = 0;
    // The layout flags without horizontal and vertical.
    uint32 style = 0;
    FString title;
};

} // namespace Quillmark
