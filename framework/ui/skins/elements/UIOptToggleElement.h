#pragma once

#include "ui/skins/elements/UITextElement.h"

namespace Quillmark {

// An option toggle.
class UIOptToggleElement : public UITextElement {
public:
    static constexpr int32 kKind = 67;

    UIOptToggleElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }
};

} // namespace Quillmark
