#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A container that lays its content out in rows or columns.
class UIRowColElement : public UIViewElement {
public:
    static constexpr int32 kKind = 73;

    UIRowColElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // The spacing text evaluated, then resolveSize and the children.
    void resolve() override;

    uint32 style = 0;
    // "spacing" as left, top and width, height.
    UPoint spacingOrigin;
    UPoint spacingSize;
    // "rowheight" of a vertical layout, else "colwidth".
    int32 itemExtent = -1;
    // "spacing" when it was not four numbers.
    FString spacingText;
};

} // namespace Quillmark
