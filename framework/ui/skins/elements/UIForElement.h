#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A loop over a range. The name holds the loop variable.
class UIForElement : public UIElement {
public:
    static constexpr int32 kKind = 42;

    UIForElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // From (x) and to (y).
    UPoint range;
    UPoint offset;
    FString condition;
    int32 step = 1;
    uint32 style = 0;
};

} // namespace Quillmark
