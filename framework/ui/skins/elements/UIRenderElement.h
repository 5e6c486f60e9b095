#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A rendering of a template.
class UIRenderElement : public UIViewElement {
public:
    static constexpr int32 kKind = 99;

    UIRenderElement() = default;

    bool isValid() const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString templateName;
    int32 scale = 100;
    int16 alpha = 255;
    // Set to 0 on every read.
    int32 readState = 0;
    // "clip" as x, y and width, height.
    UPoint clipOrigin;
    UPoint clipSize;
};

} // namespace Quillmark
