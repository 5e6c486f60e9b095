#pragma once

#include "ui/skins/elements/texts/UITextElement.h"

namespace Quillmark {

// An edit box for rational values.
class UIRationalBoxElement : public UITextElement {
public:
    static constexpr int32 kKind = 64;

    UIRationalBoxElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }
};

} // namespace Quillmark
