#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A radio button.
class UIRadioButtonElement : public UIViewElement {
public:
    static constexpr int32 kKind = 54;

    UIRadioButtonElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }
};

} // namespace Quillmark
