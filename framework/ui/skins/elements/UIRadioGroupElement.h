#pragma once

#include "ui/skins/elements/UIRowColElement.h"

namespace Quillmark {

// A row or column of radio buttons.
class UIRadioGroupElement : public UIRowColElement {
public:
    static constexpr int32 kKind = 55;

    UIRadioGroupElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIRowColElement::isKindOf(kind); }

    FString bitmaps;
    int32 itemHeight = -1;
};

} // namespace Quillmark
