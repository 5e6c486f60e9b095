#pragma once

#include "ui/skins/elements/controls/generic/UIControlElement.h"

namespace Quillmark {

// A key command memo; keeps, writes and streams its attributes as a control does, but
// needs no class.
class UIKeyCommandMemoElement : public UIControlElement {
public:
    static constexpr int32 kKind = 97;

    UIKeyCommandMemoElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIControlElement::isKindOf(kind); }
};

} // namespace Quillmark
