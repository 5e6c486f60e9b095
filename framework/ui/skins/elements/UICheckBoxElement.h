#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A check box.
class UICheckBoxElement : public UIViewElement {
public:
    static constexpr int32 kKind = 53;

    UICheckBoxElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString bitmap;
    FString titleValue;
};

} // namespace Quillmark
