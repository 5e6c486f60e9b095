#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A radio button drawn with a bitmap.
class UIBitmapRadioButtonElement : public UIViewElement {
public:
    static constexpr int32 kKind = 81;

    UIBitmapRadioButtonElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }
};

} // namespace Quillmark
