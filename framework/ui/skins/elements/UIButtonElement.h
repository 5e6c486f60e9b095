#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A button.
class UIButtonElement : public UIViewElement {
public:
    static constexpr int32 kKind = 50;

    UIButtonElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint8 defaultButton = 0;
};

} // namespace Quillmark
