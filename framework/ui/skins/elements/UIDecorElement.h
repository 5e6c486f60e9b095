#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A decoration.
class UIDecorElement : public UIViewElement {
public:
    static constexpr int32 kKind = 77;

    UIDecorElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // One named drawing kind.
    int32 style = 0;
    FString bgColor;
};

} // namespace Quillmark
