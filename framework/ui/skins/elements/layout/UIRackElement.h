#pragma once

#include "ui/skins/elements/layout/UIRowColElement.h"

namespace Quillmark {

// A rack container.
class UIRackElement : public UIRowColElement {
public:
    static constexpr int32 kKind = 74;

    UIRackElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIRowColElement::isKindOf(kind); }
};

} // namespace Quillmark
