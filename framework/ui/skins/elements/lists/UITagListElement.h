#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named list of tag items.
class UITagListElement : public UIElement {
public:
    static constexpr int32 kKind = 105;

    UITagListElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
