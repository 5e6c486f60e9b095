#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/UITextElement.h"

namespace Quillmark {

// An option menu.
class UIOptMenuElement : public UITextElement {
public:
    static constexpr int32 kKind = 66;

    UIOptMenuElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }

    int32 getDefaultJustification() const override { return 1; }

    // x, y, width, height.
    URect popupSize;
};

} // namespace Quillmark
