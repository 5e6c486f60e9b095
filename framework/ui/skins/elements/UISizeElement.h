#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named metric of the scheme.
class UISizeElement : public UIElement {
public:
    static constexpr int32 kKind = 23;

    UISizeElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    int32 value = 0;
};

} // namespace Quillmark
