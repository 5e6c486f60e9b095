#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// Builds its content with the sub-controller of its name.
class UIControllerElement : public UIElement {
public:
    static constexpr int32 kKind = 39;

    UIControllerElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
