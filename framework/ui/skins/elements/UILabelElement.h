#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A label.
class UILabelElement : public UIViewElement {
public:
    static constexpr int32 kKind = 70;

    UILabelElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    int32 just = 1;
    uint32 style = 0;
};

} // namespace Quillmark
