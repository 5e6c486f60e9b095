#pragma once

#include "ui/skins/elements/texts/UIEditElement.h"

namespace Quillmark {

// A value edit box.
class UIValueBoxElement : public UIEditElement {
public:
    static constexpr int32 kKind = 63;

    UIValueBoxElement() = default;

    // The edit attributes, with the value box flags of "style" added.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIEditElement::isKindOf(kind); }
};

} // namespace Quillmark
