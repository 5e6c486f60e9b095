#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A font: named in the scheme, or the font of the views built inside a template.
class UIFontElement : public UIElement {
public:
    static constexpr int32 kKind = 37;

    UIFontElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString face;
    int32 size = 12;
    uint32 style = 0;
    // 1 opaque.
    int32 mode = 0;
    FString color;
};

} // namespace Quillmark
