#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The definitions section: named integers.
class UIDefinitionsElement : public UIElement {
public:
    static constexpr int32 kKind = 29;

    UIDefinitionsElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
