#pragma once

#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// An option toggle.
class UIOptToggleElement : public UITextElement {
public:
    static constexpr int32 kKind = 67;

    // "style" flags, added to the text flags.
    static const SkinWord kToggleStyles[];

    UIOptToggleElement() = default;

    // The text attributes, with the option toggle flags of "style" added.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }
};

} // namespace Quillmark
