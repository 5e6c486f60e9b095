#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A text view.
class UITextViewElement : public UIViewElement {
public:
    static constexpr int32 kKind = 71;

    UITextViewElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // The justification with the style flags.
    int32 style = 1;
    int32 maxWidth = -1;
};

} // namespace Quillmark
