#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A rendering of a template: its view drawn into a bitmap, cut, scaled and shown with alpha.
class UIRenderElement : public UIKindedElement<UIRenderElement, UIViewElement, UIElementKind::Render> {
public:
    UIRenderElement() = default;

    // The common view attributes, then "template", "scale", "alpha" and "clip".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The kind has no binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }

    FString templateName;
    // Percent.
    int32 scale = 100;
    // The low 16 bits of "alpha".
    uint16 alpha = 255;
    // "clip" as x, y and width, height.
    UPoint clipOrigin;
    UPoint clipSize;
};

} // namespace Quillmark
