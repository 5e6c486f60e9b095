#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A scroll bar.
class UIScrollBarElement : public UIViewElement {
public:
    static constexpr int32 kKind = 56;

    UIScrollBarElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // 0 horizontal, 1 vertical.
    int32 style = 0;
    FString bitmaps;
};

} // namespace Quillmark
