#pragma once

#include "ui/skins/elements/lists/UIListBoxElement.h"

namespace Quillmark {

// A matrix.
class UIMatrixElement : public UIListBoxElement {
public:
    static constexpr int32 kKind = 89;

    UIMatrixElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIListBoxElement::isKindOf(kind); }
};

} // namespace Quillmark
