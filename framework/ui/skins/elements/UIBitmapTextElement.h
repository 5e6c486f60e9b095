#pragma once

#include "ui/skins/elements/UITextElement.h"

namespace Quillmark {

// A text drawn with a bitmap font.
class UIBitmapTextElement : public UITextElement {
public:
    static constexpr int32 kKind = 68;

    UIBitmapTextElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }

    FString bitmapFont;
};

} // namespace Quillmark
