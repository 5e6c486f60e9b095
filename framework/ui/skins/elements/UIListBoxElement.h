#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A list box.
class UIListBoxElement : public UIViewElement {
public:
    static constexpr int32 kKind = 79;

    UIListBoxElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // The scroll view flags with the list flags.
    uint64 style = 0;
};

} // namespace Quillmark
