#pragma once

#include "ui/graphics/types/UColor.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named colour of the scheme.
class UIColorElement : public UIElement {
public:
    static constexpr int32 kKind = 22;

    UIColorElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // Opaque black until read.
    UColor value;
    uint32 group = 0;
};

} // namespace Quillmark
