#pragma once

#include "ui/skins/elements/texts/UITextElement.h"

namespace Quillmark {

// A text edit control.
class UIEditElement : public UITextElement {
public:
    static constexpr int32 kKind = 62;

    UIEditElement() = default;

    // The text attributes, with the edit flags of "style" added.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }
};

} // namespace Quillmark
